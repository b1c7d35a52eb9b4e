// The word selection on a small dictionary with themes: the origin question,
// theme filter and theme adds, random words, the count box, find as you
// type, translation links and the random search word.
#include "fixture.h"
#include "mapprofile.h"

#include "dict/services.h"
#include "wordsel/wordselection.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// Runs the word selection against two dictionaries written afresh for each test: a German one with
// seven headwords and two themes, and a second one with thirty numbered words. SetUp writes the
// files, has the services scan them and selects the German one. The tests then call the selection
// and read the outcome from a fake list. Selection, services and list live as long as the test, so
// origin, theme filter and rows carry over from one check to the next. Word numbers count from 1
// in table order: Ast is 1, Öl is 6, Zebra is 7.
struct CRow
{
    std::string word, puzzleword, description;
    bool operator==(const CRow& o) const
    {
        return word == o.word && puzzleword == o.puzzleword && description == o.description;
    }
};

// Records what the selection sends to its list, so a test sees not just the rows but also how
// often it was asked and how far the progress went.
class CFakeList final : public CWordListSink
{
public:
    // Counts the question whatever the answer and leaves the rows alone: after a Yes the list is
    // emptied only if the selection itself calls ClearWordList.
    bool AskEmptyWordList() override
    {
        ++m_questions;
        return m_answerYes;
    }
    void ClearWordList() override { m_rows.clear(); }
    void AddWord(const std::string& w, const std::string& p, const std::string& d) override
    {
        m_rows.push_back({w, p, d});
    }
    void BeginProgress(std::uint32_t total) override { m_total = total; }
    void StepProgress(std::uint32_t done) override { m_lastStep = done; }

    std::vector<CRow> m_rows;
    int m_questions = 0;
    bool m_answerYes = true;
    std::uint32_t m_total = 0, m_lastStep = 0;
};

class WordSelection : public ::testing::Test
{
protected:
    // The files and the KeyFiles setting must exist before ScanCatalog, and the dictionary can be
    // selected only by the index that the scan gave it. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        dictc::CWriterOptions options;
        options.storedId = 0x0102; // German to English
        options.wordsPerBlock = 3;
        WriteTestDictionary(m_dir.File("de"),
                            {{"Ast", {{"n", "branch"}}},
                             {"Baum", {{"n:", "tree, beam"}, {"v", "rear up"}}},
                             {"Hund", {{"", "dog"}}},
                             {"Katze", {{"n", "cat; puss"}}},
                             {"Maus", {{"", "mouse"}}},
                             {"\xD6l", {{"", "oil"}}}, // Öl
                             {"Zebra", {{"", "zebra"}, {"adj", "striped"}}}},
                            options);
        // The numbers are word numbers: Tiere holds Hund, Katze, Maus and Zebra, Pflanzen holds
        // Ast and Baum. Tiere is written first although ThemeNames lists it second, which shows
        // that the names come back sorted.
        WriteTestThemes(m_dir.File("de"), {{"Tiere", {3, 4, 5, 7}}, {"Pflanzen", {1, 2}}}, options);
        WriteTestDictionary(m_dir.File("en"), NumberedWords(30), {});
        // Replaces byte 214 (0xD6, the Ö) by bytes 79 and 69, O and E; this is how Öl becomes the
        // puzzle word OEL.
        WriteText(m_dir.File("Crucinet.ch"), "[1]\n214=79,69\n");
        m_profile.m_strings["Settings/KeyFiles"] = m_dir.Path();
        m_services.ScanCatalog();
        ASSERT_EQ(m_services.CatalogCount(), 2);
        // The order of the scan is not taken for granted. With two entries the German file is 0 or
        // 1, and the tests reach the other one as 1 - m_de.
        m_de = m_services.Catalog().KeyPath(0).find("/de.key") != std::string::npos ? 0 : 1;
        ASSERT_TRUE(m_services.SelectDictionary(m_de));
    }

    // Members are constructed from top to bottom: the services need the profile and the directory,
    // the selection needs the services. Keep this order.
    CTempDir m_dir;
    CMapProfile m_profile;
    CDictionaryServices m_services{m_profile, m_dir.Path()};
    CWordSelection m_selection{m_services, 1234u};
    CFakeList m_list;
    int m_de = 0;
};

TEST_F(WordSelection, OriginQuestionBeforeAddingAnotherDictionarysWords)
{
    EXPECT_EQ(m_selection.Origin(), -1);
    ASSERT_TRUE(m_selection.AddWordNumber(m_list, 6));
    EXPECT_EQ(m_selection.Origin(), m_de); // the first add records the dictionary
    EXPECT_EQ(m_list.m_rows.back(), (CRow{"\xD6l", "OEL", "oil"}));
    EXPECT_EQ(m_list.m_questions, 0);

    // The origin still names the first dictionary while the other one is now selected; this
    // mismatch makes the next add ask.
    ASSERT_TRUE(m_services.SelectDictionary(1 - m_de));
    m_list.m_answerYes = false;
    EXPECT_FALSE(m_selection.AddWordNumber(m_list, 1)); // No: nothing changes
    EXPECT_EQ(m_list.m_questions, 1);
    EXPECT_EQ(m_list.m_rows.size(), 1u);
    EXPECT_EQ(m_selection.Origin(), m_de);

    m_list.m_answerYes = true;
    EXPECT_TRUE(m_selection.AddWordNumber(m_list, 1)); // Yes: emptied, then added
    EXPECT_EQ(m_list.m_questions, 2);
    // Without the clearing there would be two rows, Öl and w00000.
    ASSERT_EQ(m_list.m_rows.size(), 1u);
    EXPECT_EQ(m_list.m_rows[0].word, "w00000");
    EXPECT_EQ(m_selection.Origin(), 1 - m_de);
    EXPECT_FALSE(m_selection.AddDictionaryWord(m_list, "", "empty words are not added"));
}

TEST_F(WordSelection, ThemesFilterAndAdd)
{
    const std::vector<std::string> names = m_selection.ThemeNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Pflanzen (2)", "Tiere (4)"}));
    m_selection.SelectTheme(2);
    EXPECT_EQ(m_services.WordCount(), 4u);
    EXPECT_EQ(m_services.WordAt(0), "Hund");
    m_selection.SelectTheme(1);
    EXPECT_EQ(m_services.WordAt(1), "Baum");

    // a different origin: asked once for the whole add
    m_selection.SetOrigin(1 - m_de);
    // Themes are added in the order given, 2 before 1, so the rows are Hund, Katze, Maus, Zebra,
    // Ast, Baum. The question comes although the list is still empty: the origin decides, not the
    // rows.
    EXPECT_EQ(m_selection.AddThemes(m_list, {2, 1}, true), 6u);
    EXPECT_EQ(m_list.m_questions, 1);
    ASSERT_EQ(m_list.m_rows.size(), 6u);
    EXPECT_EQ(m_list.m_rows[0], (CRow{"Hund", "HUND", "dog"}));
    EXPECT_EQ(m_list.m_rows[3], (CRow{"Zebra", "ZEBRA", "zebra; striped"}));
    // The first entry is split at its comma and the second entry follows, all parts joined by ";
    // ".
    EXPECT_EQ(m_list.m_rows[5], (CRow{"Baum", "BAUM", "tree; beam; rear up"}));
    EXPECT_EQ(m_list.m_total, 6u);
    EXPECT_EQ(m_list.m_lastStep, 6u);

    // the double click: no question even for another origin
    m_selection.SetOrigin(1 - m_de);
    EXPECT_EQ(m_selection.AddThemes(m_list, {1}, false), 2u);
    EXPECT_EQ(m_list.m_questions, 1);
    EXPECT_EQ(m_selection.AddThemes(m_list, {}, true), 0u);
}

TEST_F(WordSelection, RandomWordsAreDistinctAndBounded)
{
    EXPECT_EQ(m_selection.AddRandomWords(m_list, 5), 5u);
    std::set<std::string> words;
    // The set drops repeats, so it reaches the returned count only if no word was drawn twice.
    for (const CRow& r : m_list.m_rows)
        words.insert(r.word);
    EXPECT_EQ(words.size(), 5u);
    m_list.m_rows.clear();
    // more than the dictionary holds: every word once
    EXPECT_EQ(m_selection.AddRandomWords(m_list, 1000), 7u);
    words.clear();
    for (const CRow& r : m_list.m_rows)
        words.insert(r.word);
    EXPECT_EQ(words.size(), 7u);
    EXPECT_EQ(m_list.m_total, 7u);

    // the theme filter does not limit the draw
    m_selection.SelectTheme(1);
    m_list.m_rows.clear();
    // Pflanzen has just two words, yet all seven are added.
    EXPECT_EQ(m_selection.AddRandomWords(m_list, 7), 7u);

    dict::CRandomWords a(99u), b(99u);
    const std::vector<std::uint32_t> draw = a.Draw(100000, 2000);
    EXPECT_EQ(draw, b.Draw(100000, 2000)); // a fixed seed repeats
    EXPECT_EQ(std::set<std::uint32_t>(draw.begin(), draw.end()).size(), 2000u);
    EXPECT_TRUE(std::all_of(draw.begin(), draw.end(),
                            [](std::uint32_t w) { return w >= 1 && w <= 100000; }));
    EXPECT_NE(draw, a.Draw(100000, 2000)); // the engine is not reseeded between draws
    EXPECT_TRUE(a.Draw(0, 5).empty());
}

TEST_F(WordSelection, CountBox)
{
    // Leading digits are read up to the first other character, so "7x" gives 7 and text without a
    // number gives 1. The result is held between 1 and 100000, even for twenty digits that fit no
    // 64-bit integer.
    struct
    {
        const char* text;
        int count;
    } const cases[] = {{"0", 1},           {"", 1},
                       {"abc", 1},         {"42", 42},
                       {"100000", 100000}, {"250000", 100000},
                       {"7x", 7},          {"99999999999999999999", 100000}};
    for (const auto& c : cases)
        EXPECT_EQ(CWordSelection::CountOfText(c.text), c.count) << c.text;
    m_selection.SetRandomWordCount(-5);
    EXPECT_EQ(m_selection.RandomWordCount(), 1);
    m_selection.SetRandomWordCount(100001);
    EXPECT_EQ(m_selection.RandomWordCount(), 100000);
}

TEST_F(WordSelection, FindAsYouTypeIgnoresTheThemeFilter)
{
    m_selection.SelectTheme(1); // the headword list shows every word all the same
    // The answer is the number of the first headword not less than the typed text, ignoring case,
    // or 0 if there is none.
    EXPECT_EQ(m_selection.FindAsYouType("ka"), 4u);
    EXPECT_EQ(m_selection.FindAsYouType("oel"), 6u);   // Öl compares as "ol": not less
    EXPECT_EQ(m_selection.FindAsYouType("Zebra"), 7u); // the last headword
    EXPECT_EQ(m_selection.FindAsYouType("Zz"), 0u);    // past the last: nothing
    EXPECT_EQ(m_selection.FindAsYouType("a"), 1u);
}

TEST_F(WordSelection, TranslationLinks)
{
    auto link = [](const char* target) { return dict::ParsePageLink(target); };
    // word 2 (Baum) is selected
    EXPECT_TRUE(m_selection.InsertTranslation(m_list, 2, link("inserttranslation:0")));
    EXPECT_EQ(m_list.m_rows.back(), (CRow{"Baum", "BAUM", "tree; beam; rear up"}));
    // Word 7 is Zebra and its second entry is "striped", but the headword of the row is still the
    // selected Baum.
    EXPECT_TRUE(m_selection.InsertTranslation(m_list, 2, link("inserttranslation:7:2")));
    EXPECT_EQ(m_list.m_rows.back(), (CRow{"Baum", "BAUM", "striped"})); // without "(adj)"
    EXPECT_TRUE(m_selection.InsertTranslation(m_list, 2, link("inserttranslation:2:0")));
    EXPECT_EQ(m_list.m_rows.back().description, "tree, beam");
    // Baum has two entries, not three; the dictionary ends at word 7; and word 0 means that no
    // headword is selected. The row count below shows that the refused links added nothing.
    EXPECT_FALSE(m_selection.InsertTranslation(m_list, 2, link("inserttranslation:2:3")));
    EXPECT_FALSE(m_selection.InsertTranslation(m_list, 2, link("inserttranslation:99:1")));
    EXPECT_FALSE(m_selection.InsertTranslation(m_list, 0, link("inserttranslation:0")));
    EXPECT_EQ(m_list.m_rows.size(), 3u);
}

TEST_F(WordSelection, RandomSearchWordScansForFourLetters)
{
    // every puzzle word but ÖL (OEL, 3) and AST (3) has at least four letters
    for (int i = 0; i < 20; ++i)
    {
        const std::string word = m_selection.RandomSearchWord();
        EXPECT_GE(word.size(), 4u) << word;
    }
    // only short words outside the filter: the last word examined
    m_services.SetFilter({2, 3, 4, 5, 7});
    // The filter holds the five longer words, and the answers come from the two outside it, Ast
    // and Öl. Neither has four letters, so the scan ends without a match and still returns a word.
    std::set<std::string> answers;
    for (int i = 0; i < 40; ++i)
        answers.insert(m_selection.RandomSearchWord());
    EXPECT_TRUE(answers.count("AST") || answers.count("OEL"));
    for (const std::string& a : answers)
        EXPECT_TRUE(a == "AST" || a == "OEL") << a;

    m_services.CloseDictionary();
    EXPECT_EQ(m_selection.RandomSearchWord(), "");
    // With the dictionary closed the space is still dropped and ASCII letters are raised, but byte
    // 0xD6 stays as it is.
    EXPECT_EQ(MakeDictionaryPuzzleword(m_services, "\xD6l a"), "\xD6LA"); // no table, no locale
}

} // namespace
