#include "wordlist/textimport.h"

#include "lang/stringids.h"
#include "nls/nls.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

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
    EXPECT_EQ(r.lines, static_cast<int>(r.rows.size()) + r.skipped);
    EXPECT_EQ(r.MessageCount(), r.lines + 1);
}

} // namespace

TEST(ImportFields, RowsOfTheFieldRules)
{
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
        const CImportResult r = ImportWordListText(c.file, kGerman);
        EXPECT_EQ(r.status, EImportStatus::eImported) << c.name;
        EXPECT_EQ(Show(r.rows), Show(c.rows)) << c.name;
        EXPECT_EQ(r.skipped, 0) << c.name;
        ExpectConsistent(r);
    }
}

TEST(ImportHeader, ColumnsStatusAndFinalMessage)
{
    EImportStatus status = EImportStatus::eImported;
    CImportColumns cols = ReadImportHeader("\"Description\";\"Word\"\r\n\"clue\";\"cat\"", status);
    EXPECT_EQ(status, EImportStatus::eImported);
    EXPECT_EQ(cols.description, 0);
    EXPECT_EQ(cols.word, 1);
    EXPECT_EQ(cols.puzzleword, -1);

    // Names count only with their double quotes.
    EXPECT_FALSE(ReadImportHeader("Word;Puzzleword;Description\n\"cat\"\n", status).Any());
    EXPECT_EQ(status, EImportStatus::eNoColumns);
    // Only the first line is the header.
    ReadImportHeader("\"Words\"\n\"Word\"\n", status);
    EXPECT_EQ(status, EImportStatus::eNoColumns);
    ReadImportHeader("\"Word\";\"Puzzleword\";\"Description\"", status);
    EXPECT_EQ(status, EImportStatus::eNoLineEnd);
    ReadImportHeader("", status);
    EXPECT_EQ(status, EImportStatus::eNoLineEnd);

    const CImportResult none = ImportWordListText("Word;Description\n\"cat\";\"pet\"\n", kEnglish);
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
}

TEST(ImportEncoding, Utf8IsConvertedToTheCodePageOfTheLanguage)
{
    // "Bär";"bär";"Großes Tier" in UTF-8, with and without byte-order mark.
    const std::string body = "\"B\xC3\xA4r\";\"b\xC3\xA4r\";\"Gro\xC3\x9F"
                             "es Tier\"\r\n";
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")})
    {
        const CImportResult r = ImportWordListText(bom + kHeader + body, kGerman);
        EXPECT_TRUE(r.utf8);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].word, "B\xE4r");
        EXPECT_EQ(r.rows[0].puzzleword, "B\xC4R");
        EXPECT_EQ(r.rows[0].description, "Gro\xDF"
                                         "es Tier");
    }
    // A byte-order mark before a header that names Word first still finds it at field 0.
    const CImportResult bomAscii = ImportWordListText("\xEF\xBB\xBF\"Word\"\n\"cat\"\n", kEnglish);
    EXPECT_TRUE(bomAscii.utf8);
    ASSERT_EQ(bomAscii.rows.size(), 1u);
    EXPECT_EQ(bomAscii.rows[0].word, "cat");

    // The same bytes read as 8-bit text when they are not UTF-8.
    const CImportResult ansi =
        ImportWordListText(kHeader + "\"B\xE4r\";\"b\xE4r\";\"\"\r\n", kGerman);
    EXPECT_FALSE(ansi.utf8);
    ASSERT_EQ(ansi.rows.size(), 1u);
    EXPECT_EQ(ansi.rows[0].word, "B\xE4r");
    EXPECT_EQ(ansi.rows[0].puzzleword, "B\xC4R");

    // Plain ASCII is the same either way.
    EXPECT_FALSE(ImportWordListText(kHeader + "\"cat\";\"\";\"\"\n", kGerman).utf8);
}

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
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.lines, 5);
    EXPECT_EQ(Show(r.rows),
              Show({{"K\xE4se", "", "Aus Milch"}, {"M\xFChle", "", "Mahlt"}, {"Ende", "", ""}}));
    ExpectConsistent(r);

    // The same file for Russian (windows-1251) holds every Cyrillic row and
    // skips the German ones instead.
    const CImportResult ru = ImportWordListText(file, kRussian);
    EXPECT_EQ(ru.skipped, 2);
    EXPECT_EQ(Show(ru.rows),
              Show({{"\xC6\xF3\xEA", "", "Beetle"}, {"ok", "", "\xE4\xE0"}, {"Ende", "", ""}}));

    // A byte-order mark announces UTF-8: a line that is not UTF-8 is skipped.
    const CImportResult bad = ImportWordListText(
        "\xEF\xBB\xBF" + kHeader + "\"B\xE4r\";\"\";\"\"\r\n\"cat\";\"\";\"\"\r\n", kGerman);
    EXPECT_EQ(bad.skipped, 1);
    EXPECT_EQ(Show(bad.rows), Show({{"cat", "", ""}}));
}

TEST(ImportEncoding, DoubleByteCodePagesKeepTheirFields)
{
    // Chinese text in GBK: field separators survive the conversion.
    const std::string file = kHeader +
                             "\"\xE4\xB8\xAD\xE6\x96\x87\";\"\xE4\xB8\xAD\";\"\xE8\xAF\xAD;\"\r\n"
                             "\"a\";\"b\";\"\xE6\x96\x87\"\r\n";
    const CImportResult r = ImportWordListText(file, kChinese);
    ASSERT_EQ(r.rows.size(), 2u);
    std::string back;
    ASSERT_TRUE(NlsToUtf8(r.rows[0].word, 936, back));
    EXPECT_EQ(back, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(r.rows[0].description, ""); // a ';' inside quotes splits the field
    ASSERT_TRUE(NlsToUtf8(r.rows[1].description, 936, back));
    EXPECT_EQ(back, "\xE6\x96\x87");
}

TEST(ImportProgress, ReportsEveryLineOfTheTotal)
{
    std::vector<std::pair<int, int>> calls;
    const CImportResult r =
        ImportWordListText(kHeader + "\"a\"\n\xD0\x96\n\"b\"", kEnglish,
                           [&](int done, int total) { calls.emplace_back(done, total); });
    EXPECT_EQ(r.skipped, 1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.front(), std::make_pair(1, 3));
    EXPECT_EQ(calls.back(), std::make_pair(3, 3));
}

// Damaged and random input: no crash, consistent counts, every prefix of a
// real file readable.
TEST(ImportRobustness, GarbageAndTruncationNeverBreakTheReader)
{
    const std::string sample = "\xEF\xBB\xBF" + kHeader +
                               "\"K\xC3\xA4se\";\"k\xC3\xA4se\";\"Aus \"Milch\"\"\r\n" +
                               "\"\xD0\x96\";\"x\";\"y\"\n\"a;b\";\"c\";\n;;;;\n\"";
    for (std::size_t n = 0; n <= sample.size(); ++n)
    {
        const CImportResult r = ImportWordListText(std::string_view(sample).substr(0, n), kGerman);
        ExpectConsistent(r);
    }
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round)
    {
        std::string bytes(static_cast<std::size_t>(rng() % 2000), '\0');
        for (char& c : bytes)
        {
            // Mostly the bytes that steer the reader, some of anything.
            static const char kSteer[] = "\"\";;\r\n\n\xC3\xA4\xD0\x96";
            c = rng() % 2 ? kSteer[rng() % (sizeof kSteer - 1)] : static_cast<char>(rng());
        }
        if (round % 3 == 0)
            bytes.insert(0, kHeader);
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
    const CImportResult atLimit =
        ImportWordListText(header + std::string(kMaxImportLines, '\n'), kEnglish);
    EXPECT_EQ(atLimit.status, EImportStatus::eImported);
    EXPECT_EQ(atLimit.lines, kMaxImportLines);

    // One more line, also when the last one has no line end.
    const CImportResult lines =
        ImportWordListText(header + std::string(kMaxImportLines, '\n') + "x", kEnglish);
    EXPECT_EQ(lines.status, EImportStatus::eTooLarge);
    EXPECT_TRUE(lines.rows.empty());

    std::string big = header + "\"w\"";
    big.resize(kMaxImportBytes + 1, 'x');
    const CImportResult bytes = ImportWordListText(big, kEnglish);
    EXPECT_EQ(bytes.status, EImportStatus::eTooLarge);
    EXPECT_EQ(bytes.lines, 0);
}

// The rule of every import: a file is refused only when nothing can be read
// from it, and then, where the header or the size shows it, before the rows
// are read; lines that cannot be taken are left out and reported by their
// number.
TEST(ImportVerdict, OnlyAFileNothingCanBeReadFromIsRefused)
{
    std::string huge = "\"Word\"\n";
    huge.resize(kMaxImportBytes + 1, 'x');
    const std::vector<int> limits = {64, kMaxImportLines};
    const struct
    {
        const char* name;
        std::string file;
        unsigned message;
        std::vector<int> values;
        std::size_t rows;
        bool refused;
        bool refusedByHeader;
    } cases[] = {
        {"every line taken", kHeader + "\"cat\";\"\";\"\"\r\n", 0, {}, 1, false, false},
        {"a line the code page cannot hold",
         kHeader + "\"K\xC3\xA4se\";\"\";\"\"\r\n\"\xD0\x96\";\"\";\"\"\r\n\"cat\";\"\";\"\"",
         eStrImportSkipped,
         {1},
         2,
         false,
         false},
        {"no line can be taken",
         kHeader + "\"\xD0\x96\";\"\";\"\"\r\n\"\xD0\xB4\";\"\";\"\"\r\n",
         eStrImportSkipped,
         {2},
         0,
         false,
         false},
        {"no line end", "\"Word\";\"Description\"", eStrImportNoLineEnd, {}, 0, true, true},
        {"no column names",
         "Word;Description\n\"cat\";\"pet\"\n",
         eStrImportNoColumns,
         {},
         0,
         true,
         true},
        {"too many bytes", huge, eStrImportTooLarge, limits, 0, true, true},
        {"too many lines", "\"Word\"\n" + std::string(kMaxImportLines + 1, '\n'),
         eStrImportTooLarge, limits, 0, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CImportResult r = ImportWordListText(c.file, kGerman);
        const CImportVerdict v = ImportVerdict(r.status, r.skipped);
        EXPECT_EQ(v.m_refused, c.refused);
        EXPECT_EQ(v.m_message, c.message);
        EXPECT_EQ(v.m_values, c.values);
        EXPECT_EQ(r.rows.size(), c.rows);

        EImportStatus status = EImportStatus::eImported;
        ReadImportHeader(c.file, status);
        const CImportVerdict early = ImportVerdict(status, 0);
        EXPECT_EQ(early.m_refused, c.refusedByHeader);
        EXPECT_EQ(early.m_message, c.refusedByHeader ? c.message : 0u);
    }
}
