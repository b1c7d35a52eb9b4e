// The shipped sample data: the word lists import cleanly, mix their word
// lengths, and the character table parses and derives the puzzle words the
// lists carry.
#include "dict/chartable.h"
#include "nls/nls.h"
#include "wordlist/derive.h"
#include "wordlist/textimport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t LcidOf(int code)
{
    const CNLanguage* language = NlsLanguageByCode(code);
    return language ? language->lcid : kNlsNoLocale;
}

// Derives with the shipped table's section of a language; word is UTF-8.
std::string DeriveUtf8(const CCharTable& table, int code, const std::string& word)
{
    const std::uint32_t lcid = LcidOf(code);
    const unsigned codePage = NlsCodePageOfLcid(lcid);
    std::string bytes, result;
    EXPECT_TRUE(NlsFromUtf8(word, codePage, bytes)) << word;
    std::vector<unsigned char> from, to;
    table.ByteLists(code, from, to);
    EXPECT_EQ(from.size(), to.size());
    EXPECT_TRUE(NlsToUtf8(DerivePuzzleword(bytes, from, to, lcid), codePage, result));
    return result;
}

void CheckList(const std::string& file, int code, std::size_t minRows, const CCharTable& table)
{
    const CImportResult r = ImportWordListText(ReadFile(file), LcidOf(code));
    ASSERT_EQ(r.status, EImportStatus::eImported) << file;
    EXPECT_TRUE(r.HasPuzzlewordColumn());
    EXPECT_EQ(r.skipped, 0);
    EXPECT_GE(r.rows.size(), minRows) << file;
    std::set<std::string> words;
    std::set<std::size_t> lengths;
    std::vector<unsigned char> from, to;
    table.ByteLists(code, from, to);
    for (const CImportRow& row : r.rows)
    {
        EXPECT_TRUE(words.insert(row.word).second) << "twice: " << row.word;
        EXPECT_FALSE(row.description.empty()) << row.word;
        // The list's puzzle word is the one the character table derives.
        EXPECT_EQ(row.puzzleword, DerivePuzzleword(row.word, from, to, LcidOf(code))) << row.word;
        lengths.insert(row.puzzleword.size());
    }
    for (std::size_t n = 3; n <= 12; ++n)
        EXPECT_TRUE(lengths.count(n)) << file << " has no puzzle word of length " << n;

    // The generator takes words in list order, so a list sorted by length
    // would build puzzles of its shortest words: lengths change from row to
    // row, and every stretch of the list mixes many of them.
    const std::size_t window = 40;
    for (std::size_t start = 0; start + window <= r.rows.size(); start += window / 2)
    {
        std::set<std::size_t> seen;
        for (std::size_t i = start; i < start + window; ++i)
            seen.insert(r.rows[i].puzzleword.size());
        EXPECT_GE(seen.size(), 5u) << file << ": rows " << start << "..." << start + window;
    }
}

} // namespace

class SampleData : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_table.Load(CRUCINET_DATA_DIR "/Crucinet.ch")); }
    CCharTable m_table;
};

TEST_F(SampleData, CharacterTableSectionsAndDerivations)
{
    const std::vector<int> sections = {0,  1,  3,  4,  5,  6,  7,  8,  9, 14,
                                       15, 16, 17, 18, 19, 20, 21, 24, 25};
    EXPECT_EQ(m_table.SectionCodes(), sections);
    const struct
    {
        int code;
        const char* word;
        const char* puzzle;
    } cases[] = {
        {1, "\xC3\x96l \xC3\x84", "OELAE"}, // Öl Ä
        {1,
         "Stra\xC3\x9F"
         "e",
         "STRASSE"}, // Straße
        {1,
         "M\xC3\xBCller-L\xC3\xBC"
         "denscheidt",
         "MUELLERLUEDENSCHEIDT"},
        {2, "rock 'n' roll", "ROCKNROLL"},
        {3, "C\xC5\x93ur \xC3\xA0 c\xC5\x93ur", "COEURACOEUR"}, // Cœur à cœur
        {4,
         "Espa\xC3\xB1"
         "a",
         "ESPA\xC3\x91"
         "A"}, // España keeps its Ñ
        {14,
         "I\xC4\x9F"
         "d\xC4\xB1r",
         "IGDIR"}, // Iğdır
        {14, "istanbul", "ISTANBUL"},
        {16,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "LODZ"}, // Łódź
        {18,
         "\xC5\x98"
         "e\xC5\xA1"
         "en\xC3\xAD",
         "RESENI"}, // Řešení
        {9, "\xCE\xB8\xCE\xAC\xCE\xBB\xCE\xB1\xCF\x83\xCF\x83\xCE\xB1",
         "\xCE\x98\xCE\x91\xCE\x9B\xCE\x91\xCE\xA3\xCE\xA3\xCE\x91"}, // θάλασσα
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeriveUtf8(m_table, c.code, c.word), c.puzzle) << c.code << " " << c.word;
}

TEST_F(SampleData, EnglishList)
{
    CheckList(CRUCINET_DATA_DIR "/words-en.txt", 2, 300, m_table);
}

TEST_F(SampleData, GermanListIsUtf8WithUmlauts)
{
    const std::string bytes = ReadFile(CRUCINET_DATA_DIR "/words-de.txt");
    for (const char* letter :
         {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x84", "\xC3\x96", "\xC3\x9C", "\xC3\x9F"})
        EXPECT_NE(bytes.find(letter), std::string::npos) << letter;
    EXPECT_TRUE(ImportWordListText(bytes, LcidOf(1)).utf8);
    CheckList(CRUCINET_DATA_DIR "/words-de.txt", 1, 250, m_table);
}
