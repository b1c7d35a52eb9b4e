/*
 * Checks the word list import from raw bytes to rows. DetectImportForm looks at the first lines
 * for a header, a form and an encoding; ImportWordListText then reads the rows, converts them to
 * the code page of the given locale and counts what it leaves out; ImportVerdict turns either
 * result into messages and a refusal. Tables of small files pin the rules for each form, and later
 * tests cover encodings, progress, random bytes, size limits and the verdict.
 */
#include "wordlist/textimport.h"

#include "lang/stringids.h"
#include "nls/nls.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// The locale decides the target code page: windows-1252 for English and German, windows-1251 for
// Russian and code page 936 for Chinese.
constexpr std::uint32_t kEnglish = 1033;
constexpr std::uint32_t kGerman = 1031;
constexpr std::uint32_t kRussian = 1049;
constexpr std::uint32_t kChinese = 2052;

struct CRowCase
{
    const char* name;
    std::string file;
    std::vector<CImportRow> rows;
};

// Joins all rows into one string, so that a single comparison covers number, order and content,
// and a failure prints both lists in full.
std::string Show(const std::vector<CImportRow>& rows)
{
    std::string s;
    for (const CImportRow& r : rows)
        s += "[" + r.word + "|" + r.puzzleword + "|" + r.description + "]";
    return s;
}

const std::string kHeader = "\"Word\";\"Puzzleword\";\"Description\"\r\n";

// Every well-formed result keeps its counts consistent.
void ExpectConsistent(const CImportResult& r)
{
    // Each counted line ends in exactly one of three ways: as a row, skipped because the code page
    // cannot hold it, or left out as a misfit of another form.
    EXPECT_EQ(r.lines, static_cast<int>(r.rows.size()) + r.skipped + r.misfits);
    // The number shown to the user also counts the header line, which lines leaves out.
    EXPECT_EQ(r.MessageCount(), r.lines + (r.HasHeader() ? 1 : 0));
    EXPECT_EQ(r.misfits > 0, r.firstMisfitLine > 0);
}

} // namespace

// With a header, the file follows strict rules: fields are split at every semicolon, a value
// counts only when its field both starts and ends with a double quote, and blank lines become
// empty rows. Only the puzzle word is upper-cased.
TEST(ImportFields, RowsOfTheFieldRules)
{
    // Because the split ignores quotes, \"a;b\";\"ab\";\"x;y\" falls into five fields: \"a, b\",
    // \"ab\", \"x and y\". The first two lack a quote on one side and are empty, so ab lands in
    // the description. The NUL case passes its length of 15, as the literal would otherwise end at
    // the NUL.
    const std::vector<CRowCase> cases = {
        {"CR LF lines",
         kHeader + "\"cat\";\"cat\";\"A pet\"\r\n\"dog\";\"dog\";\"Barks\"\r\n",
         {{"cat", "CAT", "A pet"}, {"dog", "DOG", "Barks"}}},
        {"LF-only lines keep the last field",
         kHeader + "\"cat\";\"cat\";\"A pet\"\n\"dog\";\"\";\"Barks\"\n",
         {{"cat", "CAT", "A pet"}, {"dog", "", "Barks"}}},
        {"last line without line end",
         kHeader + "\"cat\";\"cat\";\"A pet\"\r\n\"dog\";\"dog\";\"Barks\"",
         {{"cat", "CAT", "A pet"}, {"dog", "DOG", "Barks"}}},
        {"last line ending in a lone CR",
         kHeader + "\"dog\";\"dog\";\"Barks\"\r",
         {{"dog", "DOG", "Barks"}}},
        {"unquoted fields are empty", kHeader + "cat;\"cat\";A pet\r\n", {{"", "CAT", ""}}},
        {"half-quoted fields are empty", kHeader + "\"cat;\"cat\";\"A pet\r\n", {{"", "CAT", ""}}},
        {"a quote alone is an empty value", kHeader + "\";\";\"\r\n", {{"", "", ""}}},
        {"semicolon inside quotes separates",
         kHeader + "\"a;b\";\"ab\";\"x;y\"\r\n",
         {{"", "", "ab"}}},
        {"blank line adds an empty row",
         kHeader + "\"cat\";\"cat\";\"A pet\"\r\n\r\n\n\"dog\";\"dog\";\"Barks\"\r\n",
         {{"cat", "CAT", "A pet"}, {"", "", ""}, {"", "", ""}, {"dog", "DOG", "Barks"}}},
        {"missing fields are empty",
         kHeader + "\"cat\"\r\n\"dog\";\"dog\"\r\n",
         {{"cat", "", ""}, {"dog", "DOG", ""}}},
        {"extra fields are ignored",
         kHeader + "\"cat\";\"cat\";\"A pet\";\"more\"\r\n",
         {{"cat", "CAT", "A pet"}}},
        {"empty field between separators",
         kHeader + "\"cat\";;\"A pet\"\r\n",
         {{"cat", "", "A pet"}}},
        {"no unquoting or trimming inside",
         kHeader + "\" c\"\"at \";\"x\";\"\"\"\"\r\n",
         {{" c\"\"at ", "X", "\"\""}}},
        {"a NUL ends a value",
         kHeader + std::string("\"ca\0t\";\"x\";\"y\"\n", 15),
         {{"ca", "X", "y"}}},
        {"header columns in another order",
         "\"Description\";\"Word\"\r\n\"clue\";\"cat\"\r\n",
         {{"cat", "", "clue"}}},
        {"header names in any letter case",
         "\"WORD\";\"puzzleWORD\"\n\"cat\";\"cat\"\n",
         {{"cat", "CAT", ""}}},
        {"one column only",
         "x;y;\"Description\"\n;;\"A pet\"\n\"no\";\"no\";\"Barks\"\n",
         {{"", "", "A pet"}, {"", "", "Barks"}}},
        {"header only", kHeader, {}},
        {"puzzle words upper-cased with the locale",
         kHeader + "\"Stra\xDF"
                   "e\";\"stra\xDF"
                   "e\";\"\"\r\n",
         {{"Stra\xDF"
           "e",
           "STRASSE", ""}}},
    };
    for (const CRowCase& c : cases)
    {
        // The umlauts and sharp s in this table are single bytes that are not valid UTF-8, so
        // these files are read as windows-1252.
        const CImportResult r = ImportWordListText(c.file, kGerman);
        EXPECT_EQ(r.status, EImportStatus::eImported) << c.name;
        EXPECT_EQ(Show(r.rows), Show(c.rows)) << c.name;
        EXPECT_EQ(r.skipped, 0) << c.name;
        ExpectConsistent(r);
    }
}

TEST(ImportHeader, ColumnsStatusAndFinalMessage)
{
    // Only the first line needs a line end; the last one may lack it.
    CImportForm found = DetectImportForm("\"Description\";\"Word\"\r\n\"clue\";\"cat\"");
    EXPECT_EQ(found.status, EImportStatus::eImported);
    EXPECT_EQ(found.form, EImportForm::eHeader);
    // Columns are field positions counted from 0, and -1 marks a column the header does not name.
    EXPECT_EQ(found.columns.description, 0);
    EXPECT_EQ(found.columns.word, 1);
    EXPECT_EQ(found.columns.puzzleword, -1);

    // Names count only with their double quotes: without them the first
    // line is a word and its description, which the next line must follow.
    found = DetectImportForm("Word;Puzzleword;Description\n\"cat\"\n");
    EXPECT_FALSE(found.columns.Any());
    EXPECT_EQ(found.status, EImportStatus::eNoForm);
    // The line that breaks the form comes first, then the line that set it, both counted from 1.
    EXPECT_EQ(found.line, 2);
    EXPECT_EQ(found.otherLine, 1);
    // Only the first line is the header.
    EXPECT_EQ(DetectImportForm("\"Words\"\n\"Word\"\n").status, EImportStatus::eNoColumns);
    EXPECT_EQ(DetectImportForm("\"Word\";\"Puzzleword\";\"Description\"").status,
              EImportStatus::eNoLineEnd);
    EXPECT_EQ(DetectImportForm("").status, EImportStatus::eNoLineEnd);
    // A name counts as a field of its own only, so a CSV line that quotes
    // it is no header of the import format.
    EXPECT_EQ(DetectImportForm("\"Word\",\"Description\"\ncat,pet\n").form, EImportForm::eCsv);

    // Quoted fields make the first line a header, but none of them is a known column name, so the
    // file is refused and not read as a headerless list.
    const CImportResult none =
        ImportWordListText("\"Wort\";\"Hinweis\"\n\"cat\";\"pet\"\n", kEnglish);
    EXPECT_EQ(none.status, EImportStatus::eNoColumns);
    EXPECT_TRUE(none.rows.empty());

    // A header and three data lines: the message counts 4; without a
    // puzzle-word column the caller asks about deriving them.
    const CImportResult three =
        ImportWordListText("\"Description\";\"Word\"\r\n\"clue\";\"cat\"\r\n"
                           "\"x\";\"y\"\r\n\"z\";\"w\"",
                           kEnglish);
    EXPECT_EQ(three.lines, 3);
    EXPECT_EQ(three.MessageCount(), 4);
    EXPECT_FALSE(three.HasPuzzlewordColumn());
    EXPECT_TRUE(
        ImportWordListText(kHeader + "\"a\";\"a\";\"b\"\n", kEnglish).HasPuzzlewordColumn());
    // Without a header every line read is counted, the blank ones not.
    const CImportResult plain = ImportWordListText("cat\n\ndog\n", kEnglish);
    // The blank line is not counted and there is no header to add, which leaves cat and dog.
    EXPECT_EQ(plain.MessageCount(), 2);
    EXPECT_FALSE(plain.HasPuzzlewordColumn());
}

// Files without a header line: the form the first lines agree on, the rows
// it gives, the lines left out and the files refused.
TEST(ImportForms, TheFirstLinesChooseTheForm)
{
    // The three encodings detection can report. 8-bit is the case in which neither the utf8 nor
    // the ascii flag is set.
    enum EBytes
    {
        eAscii,
        eUtf8,
        e8Bit
    };
    struct CFormCase
    {
        const char* name;
        std::string file;
        std::uint32_t lcid;
        EImportStatus status;
        EImportForm form;
        EBytes bytes;
        std::vector<CImportRow> rows;
        int skipped = 0;
        int misfits = 0;
        // One field serves two results: it is compared with formLine when the form is refused and
        // with firstMisfitLine in the other cases.
        int line = 0;      // the first misfit, or the line that breaks the form
        int otherLine = 0; // the line whose form it breaks
    };
    const auto ok = EImportStatus::eImported;
    const auto noForm = EImportStatus::eNoForm;
    std::string twenty;
    // Twenty lines is the stretch that decides the form. A differing line within it refuses the
    // file, and one after it is merely left out.
    for (int i = 0; i < 20; ++i)
        twenty += "w" + std::to_string(i) + "\n";
    std::vector<CImportRow> twentyRows;
    for (int i = 0; i < 20; ++i)
        twentyRows.push_back({"w" + std::to_string(i), "", ""});
    std::vector<CImportRow> twentyOneRows = twentyRows;
    twentyOneRows.push_back({"last", "", ""});

    // Without a header the quotes work differently: a quoted field may hold the separator, and a
    // doubled quote inside stands for one. In the semicolon form an unquoted description runs to
    // the line end, so \"cat;a pet; furry\" keeps its second semicolon, while CSV refuses a third
    // field. A description quoted only in part, such as \"To be\" or not, keeps its quotes.
    // Refusals name two lines when two forms clash, and otherLine stays 0 when a line fits no form
    // at all.
    const std::vector<CFormCase> cases = {
        // the forms
        {"one word per line, blank lines skipped",
         "cat\r\ndog\n\n  \nsea lion",
         kEnglish,
         ok,
         EImportForm::ePlain,
         eAscii,
         {{"cat", "", ""}, {"dog", "", ""}, {"sea lion", "", ""}}},
        {"word TAB description, separators and quotes inside",
         "cat\ta pet; furry, \"small\"\r\ndog\t\"barks\"\r\nox\t\r\n",
         kEnglish,
         ok,
         EImportForm::eTab,
         eAscii,
         {{"cat", "", "a pet; furry, \"small\""}, {"dog", "", "barks"}, {"ox", "", ""}}},
        {"word;description, the description runs to the line end",
         "cat;a pet; furry\n dog ; barks, loudly \n\"a;b\";\"x;y\"\nsay;\"the \"\"word\"\"\"\n"
         "Hamlet;\"To be\" or not\n",
         kEnglish,
         ok,
         EImportForm::eSemicolon,
         eAscii,
         {{"cat", "", "a pet; furry"},
          {"dog", "", "barks, loudly"},
          {"a;b", "", "x;y"},
          {"say", "", "the \"word\""},
          {"Hamlet", "", "\"To be\" or not"}}},
        {"two-column CSV with quoted commas",
         "cat,\"a pet, furry\"\r\ndog,barks; loudly\r\n\"ice, cream\" , \"cold\"\"\"\r\nox,\r\n",
         kEnglish,
         ok,
         EImportForm::eCsv,
         eAscii,
         {{"cat", "", "a pet, furry"},
          {"dog", "", "barks; loudly"},
          {"ice, cream", "", "cold\""},
          {"ox", "", ""}}},
        // header-like first lines are rows
        {"a plain list whose first word is Word",
         "Word\ncat\n",
         kEnglish,
         ok,
         EImportForm::ePlain,
         eAscii,
         {{"Word", "", ""}, {"cat", "", ""}}},
        {"an unquoted header is a row",
         "Word;Description\ncat;pet\n",
         kEnglish,
         ok,
         EImportForm::eSemicolon,
         eAscii,
         {{"Word", "", "Description"}, {"cat", "", "pet"}}},
        {"a quoted CSV header is a row",
         "\"Word\",\"Description\"\ncat,pet\n",
         kEnglish,
         ok,
         EImportForm::eCsv,
         eAscii,
         {{"Word", "", "Description"}, {"cat", "", "pet"}}},
        // bytes
        {"UTF-8 into windows-1252",
         "K\xC3\xA4se\tAus Milch\nM\xC3\xBChle\tmahlt\n",
         kGerman,
         ok,
         EImportForm::eTab,
         eUtf8,
         {{"K\xE4se", "", "Aus Milch"}, {"M\xFChle", "", "mahlt"}}},
        {"UTF-8 with a byte-order mark, CSV",
         "\xEF\xBB\xBF"
         "B\xC3\xA4r,\"gro\xC3\x9F, braun\"\n",
         kGerman,
         ok,
         EImportForm::eCsv,
         eUtf8,
         {{"B\xE4r", "", "gro\xDF, braun"}}},
        {"UTF-8 into windows-1251",
         "\xD0\xBA\xD0\xBE\xD1\x82;\xD0\xB7\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C\n",
         kRussian,
         ok,
         EImportForm::eSemicolon,
         eUtf8,
         {{"\xEA\xEE\xF2", "", "\xE7\xE2\xE5\xF0\xFC"}}},
        {"8-bit windows-1252",
         "K\xE4se\nStra\xDF"
         "e\n",
         kGerman,
         ok,
         EImportForm::ePlain,
         e8Bit,
         {{"K\xE4se", "", ""},
          {"Stra\xDF"
           "e",
           "", ""}}},
        {"a line the code page cannot hold is left out",
         "K\xC3\xA4se\n\xD0\x96\xD1\x83\xD0\xBA\nEnde\n",
         kGerman,
         ok,
         EImportForm::ePlain,
         eUtf8,
         {{"K\xE4se", "", ""}, {"Ende", "", ""}},
         1},
        // lines after the first twenty
        {"a later line of another form is left out", twenty + "cat;pet\n\"open\nlast\n", kEnglish,
         ok, EImportForm::ePlain, eAscii, twentyOneRows, 0, 2, 21},
        {"a file of blank lines reads nothing",
         "\n \n\t\r\n",
         kEnglish,
         ok,
         EImportForm::ePlain,
         eAscii,
         {}},
        // refusals
        {"the first lines disagree",
         "cat\ndog;barks\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         2,
         1},
        {"blank lines count in the line numbers",
         "\n\ncat,pet\n\ndog\tbarks\n",
         kEnglish,
         noForm,
         EImportForm::eCsv,
         eAscii,
         {},
         0,
         0,
         5,
         3},
        {"the twentieth line still decides",
         twenty.substr(0, twenty.rfind("w19")) + "w19;x\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         20,
         1},
        {"a quote left open",
         "cat\n\"dog\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         2},
        {"a third CSV field",
         "a,b,c\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         1},
        {"a description without its word",
         ";pet\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         1},
        {"a NUL byte",
         std::string("ca\0t\n", 5),
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         1},
        {"a quoted word followed by text",
         "\"cat\" pet\n",
         kEnglish,
         noForm,
         EImportForm::ePlain,
         eAscii,
         {},
         0,
         0,
         1},
        {"a first line of quoted fields is a header",
         "\"cat\";\"pet\"\ndog;barks\n",
         kEnglish,
         EImportStatus::eNoColumns,
         EImportForm::eHeader,
         eAscii,
         {}},
        {"no line end",
         "cat,pet",
         kEnglish,
         EImportStatus::eNoLineEnd,
         EImportForm::eHeader,
         eAscii,
         {}},
    };
    for (const CFormCase& c : cases)
    {
        // Adds the case name to every failure below, including those raised inside
        // ExpectConsistent.
        SCOPED_TRACE(c.name);
        const CImportResult r = ImportWordListText(c.file, c.lcid);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(Show(r.rows), Show(c.rows));
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_EQ(r.misfits, c.misfits);
        // Breaking the form stops the import, so the lines are reported through formLine and
        // otherLine and not as misfits.
        if (c.status == noForm)
        {
            EXPECT_EQ(r.formLine, c.line);
            EXPECT_EQ(r.otherLine, c.otherLine);
        }
        else
            EXPECT_EQ(r.firstMisfitLine, c.line);
        // For files refused over their columns or a missing line end, the form and bytes given in
        // the table are not compared.
        if (c.status == ok)
        {
            EXPECT_EQ(r.form, c.form);
            ExpectConsistent(r);
        }

        // The first lines alone tell the same, before any row is read.
        const CImportForm found = DetectImportForm(c.file);
        // Detection alone must reach the same status as the full import, so a caller can refuse a
        // file before reading its rows.
        EXPECT_EQ(found.status, c.status);
        if (c.status == ok || c.status == noForm)
        {
            EXPECT_EQ(found.form, c.form);
            // Pure ASCII does not count as UTF-8. The two flags are compared separately because
            // 8-bit text has both off.
            EXPECT_EQ(found.utf8, c.bytes == eUtf8);
            EXPECT_EQ(found.ascii, c.bytes == eAscii);
        }
    }
}

TEST(ImportEncoding, Utf8IsConvertedToTheCodePageOfTheLanguage)
{
    // "Bär";"bär";"Großes Tier" in UTF-8, with and without byte-order mark.
    const std::string body = "\"B\xC3\xA4r\";\"b\xC3\xA4r\";\"Gro\xC3\x9F"
                             "es Tier\"\r\n";
    // The byte-order mark must change nothing in the rows; without it the encoding is recognised
    // from the bytes alone.
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")})
    {
        const CImportResult r = ImportWordListText(bom + kHeader + body, kGerman);
        EXPECT_TRUE(r.utf8);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].word, "B\xE4r");
        // The small ä is byte 0xE4 in windows-1252 and its capital is 0xC4, so upper-casing works
        // on the converted text.
        EXPECT_EQ(r.rows[0].puzzleword, "B\xC4R");
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // e of es would be one.
        EXPECT_EQ(r.rows[0].description, "Gro\xDF"
                                         "es Tier");
    }
    // A byte-order mark before a header that names Word first still finds it at field 0.
    const CImportResult bomAscii = ImportWordListText("\xEF\xBB\xBF\"Word\"\n\"cat\"\n", kEnglish);
    // The mark alone settles the encoding: the rest is ASCII, which without the mark would give
    // false.
    EXPECT_TRUE(bomAscii.utf8);
    ASSERT_EQ(bomAscii.rows.size(), 1u);
    EXPECT_EQ(bomAscii.rows[0].word, "cat");

    // The same bytes read as 8-bit text when they are not UTF-8.
    const CImportResult ansi =
        ImportWordListText(kHeader + "\"B\xE4r\";\"b\xE4r\";\"\"\r\n", kGerman);
    // 0xE4 opens a three-byte sequence in UTF-8 and the letter r cannot continue it, so the whole
    // file is read as 8-bit text.
    EXPECT_FALSE(ansi.utf8);
    ASSERT_EQ(ansi.rows.size(), 1u);
    EXPECT_EQ(ansi.rows[0].word, "B\xE4r");
    EXPECT_EQ(ansi.rows[0].puzzleword, "B\xC4R");

    // Plain ASCII is the same either way.
    EXPECT_FALSE(ImportWordListText(kHeader + "\"cat\";\"\";\"\"\n", kGerman).utf8);
}

// Conversion fails per line, not per file: a line with one field that does not fit is dropped
// whole and counted, and the lines around it are kept.
TEST(ImportEncoding, RowsTheCodePageCannotHoldAreSkippedAndCounted)
{
    // Cyrillic rows in a German (windows-1252) import.
    const std::string file = kHeader + "\"K\xC3\xA4se\";\"\";\"Aus Milch\"\r\n"
                                       "\"\xD0\x96\xD1\x83\xD0\xBA\";\"\";\"Beetle\"\r\n"
                                       "\"M\xC3\xBChle\";\"\";\"Mahlt\"\r\n"
                                       "\"ok\";\"\";\"\xD0\xB4\xD0\xB0\"\r\n"
                                       "\"Ende\";\"\";\"\"";
    const CImportResult r = ImportWordListText(file, kGerman);
    EXPECT_TRUE(r.utf8);
    // The second skipped line has the plain word ok; only its description is Cyrillic. Keeping the
    // row with an empty description would lose text without a trace.
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.lines, 5);
    EXPECT_EQ(Show(r.rows),
              Show({{"K\xE4se", "", "Aus Milch"}, {"M\xFChle", "", "Mahlt"}, {"Ende", "", ""}}));
    ExpectConsistent(r);

    // The same file for Russian (windows-1251) holds every Cyrillic row and
    // skips the German ones instead.
    const CImportResult ru = ImportWordListText(file, kRussian);
    // Here Käse and Mühle fall out, as windows-1251 has neither ä nor ü.
    EXPECT_EQ(ru.skipped, 2);
    EXPECT_EQ(Show(ru.rows),
              Show({{"\xC6\xF3\xEA", "", "Beetle"}, {"ok", "", "\xE4\xE0"}, {"Ende", "", ""}}));

    // A byte-order mark announces UTF-8: a line that is not UTF-8 is skipped.
    const CImportResult bad = ImportWordListText(
        "\xEF\xBB\xBF" + kHeader + "\"B\xE4r\";\"\";\"\"\r\n\"cat\";\"\";\"\"\r\n", kGerman);
    // The mark rules out a fall-back to 8-bit text, so the lone 0xE4 costs its line instead of
    // changing how the file is read.
    EXPECT_EQ(bad.skipped, 1);
    EXPECT_EQ(Show(bad.rows), Show({{"cat", "", ""}}));
}

// In GBK the second byte of a character starts at 0x40, above both the semicolon (0x3B) and the
// double quote (0x22), so a converted character cannot be mistaken for a separator.
TEST(ImportEncoding, DoubleByteCodePagesKeepTheirFields)
{
    // Chinese text in GBK: field separators survive the conversion.
    const std::string file = kHeader +
                             "\"\xE4\xB8\xAD\xE6\x96\x87\";\"\xE4\xB8\xAD\";\"\xE8\xAF\xAD;\"\r\n"
                             "\"a\";\"b\";\"\xE6\x96\x87\"\r\n";
    const CImportResult r = ImportWordListText(file, kChinese);
    ASSERT_EQ(r.rows.size(), 2u);
    std::string back;
    // The row holds GBK bytes; converting them back to UTF-8 lets the test compare with the text
    // it put in.
    ASSERT_TRUE(NlsToUtf8(r.rows[0].word, 936, back));
    EXPECT_EQ(back, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(r.rows[0].description, ""); // a ';' inside quotes splits the field
    ASSERT_TRUE(NlsToUtf8(r.rows[1].description, 936, back));
    EXPECT_EQ(back, "\xE6\x96\x87");
}

// The total is known from the first call and leaves out the header: three data lines, the last
// without a line end, give calls from (1, 3) to (3, 3).
TEST(ImportProgress, ReportsEveryLineOfTheTotal)
{
    std::vector<std::pair<int, int>> calls;
    const CImportResult r =
        ImportWordListText(kHeader + "\"a\"\n\xD0\x96\n\"b\"", kEnglish,
                           [&](int done, int total) { calls.emplace_back(done, total); });
    // The Cyrillic letter is not quoted, so its field would be empty anyway, yet the line is
    // skipped because it cannot be converted. It still gets its progress call.
    EXPECT_EQ(r.skipped, 1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.front(), std::make_pair(1, 3));
    EXPECT_EQ(calls.back(), std::make_pair(3, 3));
}

// Damaged and random input: no crash, consistent counts, every prefix of a
// real file readable.
TEST(ImportRobustness, GarbageAndTruncationNeverBreakTheReader)
{
    // The sample packs the awkward spots together: the mark, two-byte letters, quotes inside a
    // value, a split field, a line of bare separators and an open quote at the end. Cutting it at
    // every length also cuts inside the mark, the header and each letter.
    const std::string sample = "\xEF\xBB\xBF" + kHeader +
                               "\"K\xC3\xA4se\";\"k\xC3\xA4se\";\"Aus \"Milch\"\"\r\n" +
                               "\"\xD0\x96\";\"x\";\"y\"\n\"a;b\";\"c\";\n;;;;\n\"";
    for (std::size_t n = 0; n <= sample.size(); ++n)
    {
        // The view is cut without copying, and n may equal the full size, so the uncut sample is
        // read as well.
        const CImportResult r = ImportWordListText(std::string_view(sample).substr(0, n), kGerman);
        ExpectConsistent(r);
    }
    // The fixed seed makes every run produce the same bytes, so a failing round can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round)
    {
        std::string bytes(static_cast<std::size_t>(rng() % 2000), '\0');
        for (char& c : bytes)
        {
            // Mostly the bytes that steer the reader, some of anything.
            static const char kSteer[] = "\"\";;\r\n\n\xC3\xA4\xD0\x96";
            // One is taken off the size to leave out the NUL that ends the literal. NUL bytes can
            // still come from the random half.
            c = rng() % 2 ? kSteer[rng() % (sizeof kSteer - 1)] : static_cast<char>(rng());
        }
        // Random bytes seldom form a valid header, so every third round gets one and reaches the
        // row reader; the other rounds exercise form detection.
        if (round % 3 == 0)
            bytes.insert(0, kHeader);
        // The list mixes a single-byte code page, two double-byte ones (1041 is Japanese) and two
        // values that name no particular language.
        for (const std::uint32_t lcid : {kGerman, kChinese, 1041u, kNlsNoLocale, 0u})
        {
            const CImportResult r = ImportWordListText(bytes, lcid);
            ExpectConsistent(r);
        }
    }
}

TEST(ImportRobustness, OversizedFilesAreRefusedBeforeAnyWork)
{
    const std::string header = "\"Word\"\n";
    // The limit applies to data lines: the header comes on top of it, and each blank line counts
    // because it becomes an empty row.
    const CImportResult atLimit =
        ImportWordListText(header + std::string(kMaxImportLines, '\n'), kEnglish);
    EXPECT_EQ(atLimit.status, EImportStatus::eImported);
    EXPECT_EQ(atLimit.lines, kMaxImportLines);

    // One more line, also when the last one has no line end.
    const CImportResult lines =
        ImportWordListText(header + std::string(kMaxImportLines, '\n') + "x", kEnglish);
    // Going over the limit discards everything; no part of the rows is handed out.
    EXPECT_EQ(lines.status, EImportStatus::eTooLarge);
    EXPECT_TRUE(lines.rows.empty());

    std::string big = header + "\"w\"";
    // One byte over the limit is enough, although the file has only two lines and a valid header.
    big.resize(kMaxImportBytes + 1, 'x');
    const CImportResult bytes = ImportWordListText(big, kEnglish);
    EXPECT_EQ(bytes.status, EImportStatus::eTooLarge);
    // The size is checked before any line is counted.
    EXPECT_EQ(bytes.lines, 0);
}

// The rule of every import: a file is refused only when nothing can be read
// from it, and then, where the first lines or the size show it, before the
// rows are read; lines that cannot be taken are left out and reported by
// their number.
TEST(ImportVerdict, OnlyAFileNothingCanBeReadFromIsRefused)
{
    // The header is valid, so only the size can be the reason for refusing this file.
    std::string huge = "\"Word\"\n";
    huge.resize(kMaxImportBytes + 1, 'x');
    std::string mixed;
    for (int i = 0; i < 20; ++i)
        mixed += "w" + std::to_string(i) + ",clue\n";
    mixed += "K\xC3\xA4se,Milch\nplain\n\xD0\x96,x\nend,e\n";
    const std::vector<int> limits = {64, kMaxImportLines};
    const struct
    {
        const char* name;
        std::string file;
        std::vector<CImportMessage> messages;
        std::size_t rows;
        // Having no rows is not the same as being refused: when every line is skipped the import
        // still succeeds with 0 rows and a message that counts them.
        bool refused;
        // Differs from refused only for files with too many lines, which detection lets pass and
        // the full import then refuses.
        bool refusedEarly;
    } cases[] = {
        {"every line taken", kHeader + "\"cat\";\"\";\"\"\r\n", {}, 1, false, false},
        {"a line the code page cannot hold",
         kHeader + "\"K\xC3\xA4se\";\"\";\"\"\r\n\"\xD0\x96\";\"\";\"\"\r\n\"cat\";\"\";\"\"",
         {{eStrImportSkipped, {1}}},
         2,
         false,
         false},
        {"no line can be taken",
         kHeader + "\"\xD0\x96\";\"\";\"\"\r\n\"\xD0\xB4\";\"\";\"\"\r\n",
         {{eStrImportSkipped, {2}}},
         0,
         false,
         false},
        {"lines of another form and lines the code page cannot hold",
         mixed,
         {{eStrImportSkipped, {1}}, {eStrImportMisfits, {1, 22}}},
         22,
         false,
         false},
        {"no line end", "\"Word\";\"Description\"", {{eStrImportNoLineEnd, {}}}, 0, true, true},
        {"no column names",
         "\"Wort\";\"Beschreibung\"\n\"cat\";\"pet\"\n",
         {{eStrImportNoColumns, {}}},
         0,
         true,
         true},
        {"the first lines disagree",
         "cat,pet\ndog\n",
         {{eStrImportFormsDiffer, {2, 1}}},
         0,
         true,
         true},
        {"a line of no form", "cat\na,b,c\n", {{eStrImportNoForm, {2}}}, 0, true, true},
        {"too many bytes", huge, {{eStrImportTooLarge, limits}}, 0, true, true},
        {"too many lines",
         "\"Word\"\n" + std::string(kMaxImportLines + 1, '\n'),
         {{eStrImportTooLarge, limits}},
         0,
         true,
         false},
        {"too many lines without a header",
         std::string(kMaxImportLines + 1, '\n'),
         {{eStrImportTooLarge, limits}},
         0,
         true,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CImportResult r = ImportWordListText(c.file, kGerman);
        const CImportVerdict v = ImportVerdict(r);
        EXPECT_EQ(v.m_refused, c.refused);
        EXPECT_EQ(v.m_messages, c.messages);
        EXPECT_EQ(r.rows.size(), c.rows);

        const CImportVerdict early = ImportVerdict(DetectImportForm(c.file));
        EXPECT_EQ(early.m_refused, c.refusedEarly);
        // The early verdict either gives the final messages or stays silent. Skipped lines and
        // misfits are known only after the rows are read, so it does not announce them.
        EXPECT_EQ(early.m_messages, c.refusedEarly ? c.messages : std::vector<CImportMessage>());
    }
}
