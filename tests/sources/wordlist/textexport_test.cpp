/*
 * Checks that exported word lists can be read back by the import and that the export names the
 * exact field it cannot write. Rows go through the Export helper into a string, which the round
 * trip feeds to ImportWordListText. The last test drives the import alone, through its progress
 * callback, its cancel flag and the number of the first skipped line.
 */
#include "wordlist/textexport.h"
#include "wordlist/textimport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t kEnglish = 1033;
constexpr std::uint32_t kGerman = 1031;
constexpr std::uint32_t kRussian = 1049;

// Lets the exporter pull its rows one by one by index, as it would from a larger store. The text
// is returned whatever the status, so a test that cares has to pass result.
std::string Export(const std::vector<CImportRow>& rows, unsigned cp, unsigned tcp,
                   CExportResult* result = nullptr)
{
    std::string out;
    const CExportResult r = ExportWordListText(
        static_cast<int>(rows.size()),
        [&](int i, CImportRow& row) { row = rows[static_cast<size_t>(i)]; }, cp, tcp, out);
    if (result != nullptr)
        *result = r;
    return out;
}

} // namespace

// What is saved reads back row for row, in the code page it came from.
TEST(ExportWordList, RoundTripsThroughTheImport)
{
    struct CCase
    {
        const char* name;
        std::uint32_t lcid;
        unsigned cp;
        std::vector<CImportRow> rows;
    };
    // The puzzle words are already upper case because the import upper-cases that column; a
    // lower-case one would not come back equal. Literals are split after \xDF since a hex escape
    // would swallow the following e.
    const std::vector<CCase> cases = {
        {"ASCII", kEnglish, 1252, {{"cat", "CAT", "A pet"}, {"dog", "DOG", "Barks"}}},
        {"empty fields and blank rows", kEnglish, 1252, {{"", "", ""}, {"cat", "", "x y"}}},
        {"German in windows-1252",
         kGerman,
         1252,
         {{"\xD6l", "OEL", "Schmierstoff f\xFCr Motoren"},
          {"Stra\xDF"
           "e",
           "STRASSE", ""}}},
        {"Russian in windows-1251",
         kRussian,
         1251,
         {{"\xEA\xEE\xF2", "\xCA\xCE\xD2", "\xEA\xEE\xF2"}}},
    };
    for (const CCase& c : cases)
    {
        CExportResult written;
        const std::string file = Export(c.rows, c.cp, c.cp, &written);
        ASSERT_EQ(written.status, EExportStatus::eWritten) << c.name;
        // The lcid must belong to the code page used for writing, 1031 to 1252 and 1049 to 1251,
        // or the bytes come back different.
        const CImportResult back = ImportWordListText(file, c.lcid);
        ASSERT_EQ(back.status, EImportStatus::eImported) << c.name;
        EXPECT_TRUE(back.HasPuzzlewordColumn()) << c.name;
        EXPECT_EQ(back.skipped, 0) << c.name;
        ASSERT_EQ(back.rows.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            EXPECT_EQ(back.rows[i].word, c.rows[i].word) << c.name << " row " << i;
            EXPECT_EQ(back.rows[i].puzzleword, c.rows[i].puzzleword) << c.name << " row " << i;
            EXPECT_EQ(back.rows[i].description, c.rows[i].description) << c.name << " row " << i;
        }
    }
}

// A field the format cannot carry is refused with its row and column, and
// nothing of the file is offered as written.
TEST(ExportWordList, RefusesFieldsTheFormatCannotCarry)
{
    struct CCase
    {
        const char* name;
        CImportRow bad;
        // Columns count from 0 (word, puzzle word, description), while rows count from 1.
        int column;
        EExportStatus status;
        unsigned codePage = 1252;
    };
    const std::vector<CCase> cases = {
        {"double quote", {"say \"hi\"", "", ""}, 0, EExportStatus::eBadCharacter},
        {"semicolon", {"cat", "", "a; b"}, 2, EExportStatus::eBadCharacter},
        {"line feed", {"cat", "CAT", "two\nlines"}, 2, EExportStatus::eBadCharacter},
        {"carriage return", {"cat", "C\rAT", ""}, 1, EExportStatus::eBadCharacter},
        {"byte without a character",
         {"\xE1\xD2", "", ""},
         0,
         EExportStatus::eNotConvertible,
         1253}, // a hole of windows-1253
    };
    for (const CCase& c : cases)
    {
        CExportResult r;
        // The bad row stands between two good ones, so the reported row must be 2 and not the
        // first or the last.
        Export({{"ok", "OK", "fine"}, c.bad, {"after", "", ""}}, c.codePage, c.codePage, &r);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.row, 2) << c.name;
        EXPECT_EQ(r.column, c.column) << c.name;
    }
}

TEST(ImportWordList, CancelStopsAndFirstSkippedLineIsNamed)
{
    std::string file = "\"Word\";\"Description\"\r\n";
    for (int i = 0; i < 2000; ++i)
        file += "\"w" + std::to_string(i) + "\";\"d\"\r\n";

    std::atomic<bool> cancel{false};
    int seen = 0;
    const CImportResult stopped = ImportWordListText(
        file, kEnglish,
        [&](int done, int)
        {
            seen = done;
            // The flag is raised from inside the callback, during the run, as a user's cancel
            // would be.
            if (done == 10)
                cancel = true;
        },
        &cancel);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.rows.size(), 2000u);
    // The last progress value equals the line count of the stopped result, so no line is counted
    // without being reported.
    EXPECT_EQ(seen, stopped.lines);

    // The flag is still set from the first run and has to be cleared before it is passed again.
    cancel = false;
    const CImportResult whole = ImportWordListText(file, kEnglish, {}, &cancel);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.rows.size(), 2000u);

    // UTF-8 with a Cyrillic word on line 4 of the file, read as German (windows-1252)
    const std::string utf8 = "\"Word\"\n\"K\xC3\xA4se\"\n\"Br\xC3\xB6t\"\n\"\xD0\xBA\xD0\xBE\"\n"
                             "\"\xD0\xBA\"\n";
    const CImportResult skipped = ImportWordListText(utf8, kGerman);
    EXPECT_EQ(skipped.skipped, 2);
    EXPECT_EQ(skipped.firstSkippedLine, 4);
    // Zero stands for no skipped line, which works because line numbers start at 1.
    EXPECT_EQ(ImportWordListText(file, kEnglish).firstSkippedLine, 0);
}
