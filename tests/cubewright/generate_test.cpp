// Whole generations of every type, flat and 3-D, random and sequential, each
// checked against the properties of a finished crossword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker.h"
#include "source.h"

namespace
{
// One parameter set for the whole-generation test: AllCases builds the list, the test copies type,
// size and mode into a fresh TestSource, and type, name and mode together form the test's name.
struct Case
{
    const char* name;
    TCNType type;
    CNPoint size;
    bool sequential;
    int minWords; // a sound generator reaches at least this many
};

// eTypeKreuz comes out of the default branch, as would a type added later; two types under one
// name would give duplicate test names, which GoogleTest refuses.
const char* TypeName(TCNType t)
{
    switch (t)
    {
    case eTypeClassic:
        return "Classic";
    case eTypeZahlen:
        return "Zahlen";
    case eTypeFillIn:
        return "FillIn";
    default:
        return "Kreuz";
    }
}

std::vector<Case> AllCases()
{
    // Four types times two modes times three sizes gives 24 cases. The last number in a row is the
    // minimum word count: 10 for the 15 by 15 grid, 8 for the other two.
    std::vector<Case> cases;
    for (TCNType t : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
        for (bool seq : {false, true})
        {
            cases.push_back({"Flat", t, CNPoint(15, 15, 1), seq, 10});
            cases.push_back({"Cube", t, CNPoint(6, 6, 6), seq, 8});
            cases.push_back({"Wide", t, CNPoint(20, 7, 1), seq, 8});
        }
    return cases;
}

// Holds no state; GoogleTest needs a class to carry the parameter. Its instantiated suite is
// called AllTypes/Generation, so the plain TEST(Generation, ...) cases below may use the same name
// with another fixture class.
class Generation : public testing::TestWithParam<Case>
{
};

TEST_P(Generation, FinishedCrosswordHasEveryProperty)
{
    const Case& c = GetParam();
    for (unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestSource source(seed);
        source.SetWords(FixtureWords());
        source.type = c.type;
        source.size = c.size;
        // The limit counts GetNextWord calls, not time, so the stopping point doesn't depend on
        // the speed of the machine. Random mode gets -1, which IsStopRequested takes as no limit.
        source.sequential = c.sequential;
        // The backtracking search runs until stopped.
        source.stopAfterCalls = !c.sequential ? -1 : c.type == eTypeKreuz ? 20000 : 1500;
        Generated g = Generate(source);
        // Must stay an ASSERT: the checks after it dereference result. A failure here also leaves
        // the remaining seeds unrun.
        ASSERT_NE(g.result, nullptr);
        EXPECT_GE(g.result->WordsCount(), c.minWords);
        EXPECT_TRUE(CheckCrossword(*g.result, source));
        // The preview saw every word placed and removed in the crossword
        // handed in.
        EXPECT_EQ(g.newWord - g.removeWord, g.input->WordsCount());
        if (!c.sequential)
        {
            EXPECT_EQ(g.removeWord, 0);
        }
        // A snapshot has to beat the crossword handed in; one with the same number of words fails.
        // Runs that end without a snapshot skip the check.
        if (c.sequential && g.snapshot)
        {
            EXPECT_GT(g.snapshot->WordsCount(), g.input->WordsCount());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, Generation, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& param)
                         {
                             const Case& c = param.param;
                             return std::string(TypeName(c.type)) + c.name +
                                    (c.sequential ? "Sequential" : "Random");
                         });

// Both runs start from a fresh source with seed 42, so random generator, cursor and call count
// begin alike and the archive bytes must match. The first run only stores its bytes; the second is
// compared with them.
TEST(Generation, SameAnswersGiveTheSameCrossword)
{
    for (bool sequential : {false, true})
    {
        std::string first;
        for (int run = 0; run < 2; ++run)
        {
            TestSource source(42);
            source.SetWords(FixtureWords());
            source.sequential = sequential;
            source.stopAfterCalls = sequential ? 800 : -1;
            Generated g = Generate(source);
            ASSERT_NE(g.result, nullptr);
            const std::string bytes = ArchiveBytes(*g.result);
            if (run == 0)
                first = bytes;
            else
                EXPECT_EQ(bytes, first) << (sequential ? "sequential" : "random");
        }
    }
}

TEST(Generation, SearchWordIsSpelledByMarkedCells)
{
    for (TCNType type : {eTypeClassic, eTypeFillIn})
        for (bool sequential : {false, true})
        {
            TestSource source(5);
            source.SetWords(FixtureWords());
            source.type = type;
            source.sequential = sequential;
            source.stopAfterCalls = sequential ? 1500 : -1;
            source.useSearchWord = true;
            source.searchWord = "STONE";
            Generated g = Generate(source);
            ASSERT_NE(g.result, nullptr);
            EXPECT_TRUE(g.result->m_search);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(g.result->m_searchWord.m_pData)),
                      "STONE");
            EXPECT_EQ(source.droppedCalls, 0);
            EXPECT_TRUE(CheckCrossword(*g.result, source));
        }
}

TEST(Generation, SearchWordThatCannotBeCarriedIsDropped)
{
    // Random mode drops the search word as soon as a step cannot carry its
    // letter; sequential mode only once every placement of the words that
    // carry it was tried, or when it ends with fewer words than letters.
    struct Drop
    {
        const char* why;
        bool sequential;
        std::string searchWord;
        std::size_t words; // of the fixture list
        CNPoint size;
    };
    // The sequential S#T row gets only 12 words and a 9 by 9 grid because the search must exhaust
    // its placements before it drops the word. Thirty letters need thirty words, one letter each,
    // which 20 words cannot supply.
    const Drop drops[] = {
        {"letter in no word", false, "S#T", 400, CNPoint(15, 15, 1)},
        {"letter in no word", true, "S#T", 12, CNPoint(9, 9, 1)},
        {"longer than the words can carry", false, std::string(30, 'E'), 20, CNPoint(15, 15, 1)},
        {"longer than the words can carry", true, std::string(30, 'E'), 20, CNPoint(15, 15, 1)},
    };
    for (const Drop& d : drops)
    {
        SCOPED_TRACE(std::string(d.why) + (d.sequential ? ", sequential" : ", random"));
        TestSource source(9);
        std::vector<std::string> words = FixtureWords();
        // Keeps the first d.words entries. A count above the size of the fixture list would make
        // resize append empty words.
        words.resize(d.words);
        source.SetWords(words);
        source.size = d.size;
        source.sequential = d.sequential;
        source.stopAfterCalls = d.sequential ? 100000 : -1;
        source.useSearchWord = true;
        source.searchWord = d.searchWord;
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        EXPECT_FALSE(g.result->m_search);
        EXPECT_EQ(g.result->m_searchWord.m_pData, nullptr);
        EXPECT_EQ(g.result->m_searchWord.m_nLength, 0);
        EXPECT_EQ(source.droppedCalls, 1);
        EXPECT_GE(g.result->WordsCount(), 5);
        EXPECT_TRUE(CheckCrossword(*g.result, source));
    }
}

// Digests of the archive records of fixed cases. A change here means the
// generator builds different crosswords from the same answers: make sure
// that is intended before recording the new values.
TEST(Generation, BenchSignature)
{
    struct Signed
    {
        TCNType type;
        CNPoint size;
        bool sequential;
        const char* searchWord;
        const char* digest;
    };
    const Signed cases[] = {
        {eTypeClassic, CNPoint(15, 15, 1), false, "", "4796469ff7252362"},
        {eTypeClassic, CNPoint(7, 7, 7), true, "", "6174ffab36f41bc2"},
        {eTypeZahlen, CNPoint(12, 12, 2), false, "", "bf5365c69248cd93"},
        {eTypeFillIn, CNPoint(13, 11, 1), true, "RAIN", "f4c2ed8c2363ab6d"},
        {eTypeKreuz, CNPoint(10, 10, 1), false, "", "52eba38aea0af8bb"},
        {eTypeKreuz, CNPoint(5, 5, 5), true, "", "490b83a44ff4e9fa"},
    };
    std::string all;
    for (const Signed& s : cases)
    {
        TestSource source(2024);
        source.SetWords(FixtureWords());
        source.type = s.type;
        source.size = s.size;
        source.sequential = s.sequential;
        // Seed, word list and this limit feed the digests as much as the table rows do; changing
        // one of them can change the expected values with the generator untouched.
        source.stopAfterCalls = s.sequential ? 1000 : -1;
        source.useSearchWord = s.searchWord[0] != 0;
        source.searchWord = s.searchWord;
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        const std::string digest = Digest(ArchiveBytes(*g.result));
        all += digest + " ";
        // EXPECT lets the loop go on after a mismatch, so the signature property still lists the
        // digests of the later cases, in table order.
        EXPECT_EQ(digest, s.digest)
            << TypeName(s.type) << " " << s.size.x << "x" << s.size.y << "x" << s.size.z;
    }
    RecordProperty("signature", all);
}
} // namespace
