// The best-of-tries mode: valid crosswords of every type it builds, the same
// crossword for the same seed and tries, never a worse one for more tries,
// Stop answering the best so far, the preview following the best, and the
// search word it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "checker.h"
#include "construct.h"
#include "source.h"

namespace
{
using namespace std::chrono_literals;

// The figures the mode ranks by, read from a finished crossword.
struct Rank
{
    bool search = false;
    int words = 0;
    int crossings = 0;
    int filled = 0;

    auto Key() const { return std::make_tuple(search, words, crossings, filled); }
};

Rank RankOf(CCW& cw)
{
    Rank r;
    r.search = cw.m_search;
    r.words = cw.WordsCount();
    const int X = cw.GetCWSizeX(), Y = cw.GetCWSizeY(), Z = cw.GetCWSizeZ();
    std::vector<int> cover(static_cast<std::size_t>(X * Y * Z), 0);
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        CNPoint b;
        EWordOrientation3D o = eOrNone;
        int len = 0;
        cw.GetItemInfo(&b, &o, &len, i);
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(o, &dx, &dy, &dz);
        for (int k = 0; k < len; ++k)
            ++cover[static_cast<std::size_t>(b.x + k * dx +
                                             X * (b.y + k * dy + Y * (b.z + k * dz)))];
    }
    for (int c : cover)
    {
        r.crossings += c >= 2 ? 1 : 0;
        r.filled += c >= 1 ? 1 : 0;
    }
    return r;
}

// The mode with a number of fresh constructions and of repair steps after
// them (less than 0: none after a number of tries, else until stopped).
std::function<void(CCNCubewright&)> Best(int tries, int steps = -1)
{
    return [tries, steps](CCNCubewright& g)
    {
        g.SetSearchMode(CCNCubewright::eSearchBestOfTries);
        g.SetTries(tries);
        g.SetSteps(steps);
    };
}

struct Case
{
    TCNType type;
    CNPoint size;
    int minWords; // what a sound construction reaches from the fixture list
};

TEST(BestOfTries, EveryCrosswordItBuildsIsSound)
{
    const Case cases[] = {
        {eTypeClassic, CNPoint(15, 15, 1), 30}, {eTypeClassic, CNPoint(6, 6, 6), 20},
        {eTypeClassic, CNPoint(20, 7, 1), 20},  {eTypeClassic, CNPoint(1, 12, 1), 1},
        {eTypeZahlen, CNPoint(15, 15, 1), 30},  {eTypeZahlen, CNPoint(5, 6, 7), 20},
        {eTypeFillIn, CNPoint(12, 12, 1), 15},  {eTypeFillIn, CNPoint(9, 4, 8), 20},
        {eTypeKreuz, CNPoint(12, 12, 1), 30},   {eTypeKreuz, CNPoint(5, 4, 6), 30},
        {eTypeKreuz, CNPoint(9, 1, 1), 2},
    };
    for (const Case& c : cases)
        for (unsigned seed : {1u, 2u})
        {
            SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.size.x) + "x" +
                         std::to_string(c.size.y) + "x" + std::to_string(c.size.z) + ", seed " +
                         std::to_string(seed));
            TestSource source(seed);
            source.SetWords(FixtureWords());
            source.type = c.type;
            source.size = c.size;
            Generated g = Generate(source, Best(8, 52));
            ASSERT_NE(g.result, nullptr);
            // The crossword handed in becomes the result; no snapshot.
            EXPECT_EQ(g.result, g.input.get());
            EXPECT_GE(g.result->WordsCount(), c.minWords);
            EXPECT_TRUE(CheckCrossword(*g.result, source));
            // Every word has its clue.
            for (int i = 0; i < g.result->WordsCount(); ++i)
            {
                unsigned char* text = nullptr;
                EXPECT_GT(g.result->GetWordDescription(i, &text), 0);
            }
            // The preview shows exactly the words of the result.
            std::vector<std::string> expected;
            for (int i = 0; i < g.result->WordsCount(); ++i)
                expected.push_back(PreviewBuffer(*g.result, i));
            std::vector<std::string> shown = g.previewWords;
            std::sort(expected.begin(), expected.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expected);
        }
}

TEST(BestOfTries, BeatsTheRandomSearch)
{
    // Not a speed figure: the same list and box, a fixed number of tries.
    for (CNPoint size : {CNPoint(15, 15, 1), CNPoint(7, 7, 7)})
    {
        int random = 0, best = 0;
        for (unsigned seed : {1u, 2u, 3u})
        {
            TestSource a(seed), b(seed);
            a.SetWords(FixtureWords());
            b.SetWords(FixtureWords());
            a.size = b.size = size;
            Generated ga = Generate(a);
            Generated gb = Generate(b, Best(8, 192));
            ASSERT_NE(ga.result, nullptr);
            ASSERT_NE(gb.result, nullptr);
            random += ga.result->WordsCount();
            best += gb.result->WordsCount();
        }
        EXPECT_GT(best, random * 5 / 4) << size.x << "x" << size.y << "x" << size.z;
    }
}

TEST(BestOfTries, SameSeedTriesAndStepsGiveTheSameCrossword)
{
    for (TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
    {
        std::string first;
        for (int run = 0; run < 2; ++run)
        {
            TestSource source(77);
            source.SetWords(FixtureWords());
            source.type = type;
            source.size = CNPoint(11, 9, 3);
            Generated g = Generate(source, Best(6, 60));
            ASSERT_NE(g.result, nullptr);
            const std::string bytes = ArchiveBytes(*g.result);
            if (run == 0)
                first = bytes;
            else
                EXPECT_EQ(bytes, first) << "type " << type;
        }
    }
}

TEST(BestOfTries, MoreTriesOrStepsNeverRankLower)
{
    for (bool search : {false, true})
    {
        Rank previous;
        for (int tries = 1; tries <= 12; ++tries)
        {
            TestSource source(5);
            source.SetWords(FixtureWords());
            source.size = CNPoint(13, 13, 1);
            source.useSearchWord = search;
            source.searchWord = "QUIZ";
            Generated g = Generate(source, Best(tries));
            ASSERT_NE(g.result, nullptr);
            const Rank r = RankOf(*g.result);
            EXPECT_GE(r.Key(), previous.Key()) << tries << " tries";
            previous = r;
        }
        // The repairs go on from the best so far: a later best never ranks
        // below an earlier one, and they do find better ones.
        const Rank fresh = previous;
        for (int steps = 10; steps <= 300; steps += 10)
        {
            TestSource source(5);
            source.SetWords(FixtureWords());
            source.size = CNPoint(13, 13, 1);
            source.useSearchWord = search;
            source.searchWord = "QUIZ";
            Generated g = Generate(source, Best(12, steps));
            ASSERT_NE(g.result, nullptr);
            const Rank r = RankOf(*g.result);
            EXPECT_GE(r.Key(), previous.Key()) << steps << " steps";
            previous = r;
        }
        EXPECT_GT(previous.Key(), fresh.Key());
    }
}

TEST(BestOfTries, StopAnswersTheBestSoFar)
{
    // Stopped once a number of tries and repair steps are done, the run
    // answers what the same numbers give: among the first constructions,
    // and during the repairs that follow them.
    struct StopCase
    {
        TCNType type;
        int tries, steps;
    };
    for (const StopCase& c : {StopCase{eTypeClassic, 3, -1}, StopCase{eTypeClassic, 8, 22},
                              StopCase{eTypeKreuz, 8, 22}})
    {
        const int done = c.tries + std::max(c.steps, 0);
        TestSource fixed(8);
        fixed.SetWords(FixtureWords());
        fixed.type = c.type;
        fixed.size = CNPoint(12, 12, 1);
        Generated counted = Generate(fixed, Best(c.tries, c.steps));
        ASSERT_NE(counted.result, nullptr);

        TestSource source(8);
        source.SetWords(FixtureWords());
        source.type = c.type;
        source.size = CNPoint(12, 12, 1);
        CCNCubewright* running = nullptr;
        source.onStopPoll = [&] { return running != nullptr && running->GetTriesDone() >= done; };
        Generated stopped = Generate(source,
                                     [&](CCNCubewright& g)
                                     {
                                         Best(0)(g);
                                         running = &g;
                                     });
        ASSERT_NE(stopped.result, nullptr);
        EXPECT_TRUE(CheckCrossword(*stopped.result, source));
        EXPECT_EQ(ArchiveBytes(*stopped.result), ArchiveBytes(*counted.result))
            << c.type << " after " << done;
    }

    // Stopped from another thread while it runs without a limit.
    TestSource open(4);
    open.SetWords(FixtureWords());
    std::thread stopper(
        [&]
        {
            std::this_thread::sleep_for(100ms);
            open.stop = true;
        });
    Generated g = Generate(open, Best(0));
    stopper.join();
    ASSERT_NE(g.result, nullptr);
    EXPECT_GE(g.result->WordsCount(), 20);
    EXPECT_TRUE(CheckCrossword(*g.result, open));
}

TEST(BestOfTries, ReadingTheListDoesNotCountAgainstTheOwnClock)
{
    // A source that takes longer to hand over its words than the whole
    // limit (a busy machine): the constructions still get their time.
    for (TCNType type : {eTypeClassic, eTypeKreuz})
    {
        TestSource source(12);
        source.SetWords(FixtureWords());
        source.type = type;
        source.onNextWord = [](long) { std::this_thread::sleep_for(1ms); };
        CCW cw;
        CCNCubewright generator;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        Best(0)(generator);
        generator.SetSearchTime(0.2);
        ASSERT_EQ(generator.Create(&cw), &cw);
        EXPECT_GE(cw.WordsCount(), 20) << type;
        EXPECT_TRUE(CheckCrossword(cw, source));
        EXPECT_GE(generator.GetTriesDone(), 1);
    }
}

TEST(BestOfTries, OwnClockEndsTheRunAndPausesDoNotCount)
{
    for (bool sequential : {false, true})
    {
        TestSource source(6);
        source.SetWords(FixtureWords());
        source.sequential = sequential;
        // The best mode for the random search, the sequential search alone:
        // both would run for the host's five minutes without the own clock.
        Generated g = Generate(source,
                               [&](CCNCubewright& gen)
                               {
                                   if (!sequential)
                                       Best(0)(gen);
                                   gen.SetSearchTime(0.2);
                               });
        ASSERT_NE(g.result, nullptr);
        EXPECT_TRUE(CheckCrossword(*g.result, source));
    }

    // Paused from the start for longer than the limit: the tries run once
    // the pause ends.
    TestSource source(8);
    source.SetWords(FixtureWords());
    CCNCubewright* running = nullptr;
    std::thread resumer;
    Generated g = Generate(source,
                           [&](CCNCubewright& gen)
                           {
                               Best(0)(gen);
                               gen.SetSearchTime(0.3);
                               gen.SetPause(true);
                               running = &gen;
                               resumer = std::thread(
                                   [&running]
                                   {
                                       std::this_thread::sleep_for(500ms);
                                       running->SetPause(false);
                                   });
                           });
    resumer.join();
    ASSERT_NE(g.result, nullptr);
    EXPECT_GT(g.result->WordsCount(), 10);
}

TEST(BestOfTries, PullsTheWordListOnce)
{
    TestSource source(2);
    source.SetWords(FixtureWords());
    Generated g = Generate(source, Best(30));
    ASSERT_NE(g.result, nullptr);
    EXPECT_LE(source.nextWordCalls, source.GetWordCount() + 1);
}

TEST(BestOfTries, KeepsOrDropsTheSearchWord)
{
    struct SearchCase
    {
        const char* word;
        bool kept;
    };
    for (const SearchCase& c :
         {SearchCase{"STONE", true}, SearchCase{"AAAAAAAAAAAA", true}, SearchCase{"S#T", false}})
        for (TCNType type : {eTypeClassic, eTypeFillIn})
        {
            SCOPED_TRACE(c.word);
            TestSource source(9);
            source.SetWords(FixtureWords());
            source.type = type;
            source.useSearchWord = true;
            source.searchWord = c.word;
            Generated g = Generate(source, Best(8, 12));
            ASSERT_NE(g.result, nullptr);
            EXPECT_EQ(g.result->m_search, c.kept);
            EXPECT_EQ(source.droppedCalls, c.kept ? 0 : 1);
            EXPECT_TRUE(CheckCrossword(*g.result, source));
        }
}

TEST(BestOfTries, WordSearchTakesMoreWordsAndFewerFillers)
{
    // Against the random search on the same list and box: at least as many
    // words, and no more cells left to filler letters.
    for (CNPoint size : {CNPoint(15, 15, 1), CNPoint(6, 6, 6)})
    {
        TestSource a(3), b(3);
        a.SetWords(FixtureWords());
        b.SetWords(FixtureWords());
        a.type = b.type = eTypeKreuz;
        a.size = b.size = size;
        Generated random = Generate(a);
        Generated best = Generate(b, Best(4, 40));
        ASSERT_NE(random.result, nullptr);
        ASSERT_NE(best.result, nullptr);
        EXPECT_TRUE(CheckCrossword(*best.result, b));
        const Rank r = RankOf(*random.result), m = RankOf(*best.result);
        EXPECT_GE(m.words, r.words) << size.z;
        EXPECT_GE(m.filled, r.filled) << size.z;
        EXPECT_EQ(best.result->m_dumpWordsCount, size.x * size.y * size.z - m.filled);
        // Two words never run along the same line through one cell.
        const int X = size.x, Y = size.y;
        std::map<std::pair<int, int>, int> lineUse; // (cell, line) -> words
        for (int i = 0; i < best.result->WordsCount(); ++i)
        {
            CNPoint p;
            EWordOrientation3D o = eOrNone;
            int len = 0;
            best.result->GetItemInfo(&p, &o, &len, i);
            int d[3] = {};
            CNDirectionVector(o, &d[0], &d[1], &d[2]);
            const int first = d[0] != 0 ? d[0] : d[1] != 0 ? d[1] : d[2];
            const int line = (first * d[0] + 1) * 9 + (first * d[1] + 1) * 3 + first * d[2] + 1;
            for (int k = 0; k < len; ++k)
            {
                const int cell = p.x + k * d[0] + X * (p.y + k * d[1] + Y * (p.z + k * d[2]));
                const int words = ++lineUse[std::make_pair(cell, line)];
                EXPECT_EQ(words, 1) << "word " << i << " letter " << k;
            }
        }
    }
}

TEST(BestOfTries, NothingToPlaceEndsAtOnce)
{
    // An empty list, and a box no word fits: one try shows it, and the run
    // does not wait for its time limit.
    for (CNPoint size : {CNPoint(15, 15, 1), CNPoint(1, 1, 1)})
    {
        TestSource source;
        source.SetWords(size.x > 1 ? std::vector<std::string>() : FixtureWords());
        source.size = size;
        CCW cw;
        CCNCubewright generator;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        Best(0)(generator);
        generator.SetSearchTime(60);
        ASSERT_EQ(generator.Create(&cw), &cw);
        EXPECT_EQ(cw.WordsCount(), 0);
        EXPECT_EQ(generator.GetTriesDone(), 1);
    }
}

// --- the pieces of the mode

TEST(BestOfTriesRanking, KeepsTheSearchWordThenWordsCrossingsFilled)
{
    const auto make = [](bool kept, int words, int crossings, int filled)
    {
        cw::CTry t;
        t.searchKept = kept;
        t.words.resize(static_cast<std::size_t>(words));
        t.crossings = crossings;
        t.filled = filled;
        return t;
    };
    EXPECT_TRUE(cw::Outranks(make(true, 5, 0, 0), make(false, 50, 60, 90), true));
    EXPECT_FALSE(cw::Outranks(make(true, 5, 0, 0), make(false, 50, 60, 90), false));
    EXPECT_TRUE(cw::Outranks(make(false, 6, 0, 0), make(false, 5, 60, 90), false));
    EXPECT_TRUE(cw::Outranks(make(false, 5, 7, 0), make(false, 5, 6, 90), false));
    EXPECT_TRUE(cw::Outranks(make(false, 5, 6, 91), make(false, 5, 6, 90), false));
    // equals: the earlier stays
    EXPECT_FALSE(cw::Outranks(make(true, 5, 6, 90), make(true, 5, 6, 90), true));
    // a word search: words, then cells covered (fewer fillers), then crossings
    cw::CTry more = make(false, 5, 6, 91), crossed = make(false, 5, 9, 90);
    more.anyDirection = crossed.anyDirection = true;
    EXPECT_TRUE(cw::Outranks(more, crossed, false));
    EXPECT_FALSE(cw::Outranks(crossed, more, false));
}

TEST(BestOfTriesRanking, SearchLettersGoToDifferentCellsAndWords)
{
    // AB across, BC down from the B: the one B cell may carry only one
    // letter, so "BB" cannot be spelled, "BC" and "AC" can.
    cw::CWordTable table(5);
    const unsigned char ab[] = "AB";
    const unsigned char bc[] = "BC";
    table.Add(ab, 2);
    table.Add(bc, 2);
    table.Build();
    cw::CTry t;
    t.words = {cw::CPlacement{0, 0, 0}, cw::CPlacement{1, 1, 1}}; // in a 5x5x1 box
    for (const auto& [word, kept] :
         {std::pair<std::string, bool>{"BB", false}, {"BC", true}, {"AC", true}, {"ABC", false}})
    {
        cw::MarkSearchWord(table, 5, 5, 1, word, &t);
        EXPECT_EQ(t.searchKept, kept) << word;
        if (!kept)
            continue;
        // each letter once, on a cell of its word that holds it
        std::vector<int> seen;
        for (std::size_t j = 0; j < t.words.size(); ++j)
        {
            if (t.markInSearch[j] < 0)
                continue;
            seen.push_back(t.markInSearch[j]);
            const unsigned char letter = table.Text(t.words[j].word)[t.markInWord[j]];
            EXPECT_EQ(letter, static_cast<unsigned char>(word[std::size_t(t.markInSearch[j])]));
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{0, 1})) << word;
        // "BC": the B of AB and the C of BC, never the shared B twice
        EXPECT_FALSE(t.markInWord[0] == 1 && t.markInWord[1] == 0) << word;
    }
}

TEST(BestOfTriesRebuild, ClearingAWindowNeverLeavesLettersSideBySide)
{
    // In an 8x8 box: XAB across row 3; PQA down column 1 ending on its A;
    // BCD down column 2 starting on its B; a ring PEFG / GHIJK / DLK joins
    // the two downs. A and B sit side by side, kept apart as parts of XAB.
    cw::CWordTable table(8);
    for (const char* w : {"XAB", "PQA", "BCD", "PEFG", "GHIJK", "DLK"})
        table.Add(reinterpret_cast<const unsigned char*>(w), static_cast<int>(std::strlen(w)));
    table.Build();
    const auto cell = [](int x, int y) { return x + 8 * y; };
    cw::CTry from;
    from.words = {{0, cell(0, 3), 0}, {1, cell(1, 1), 1}, {2, cell(2, 3), 1},
                  {3, cell(1, 1), 0}, {4, cell(4, 1), 1}, {5, cell(2, 5), 0}};
    cw::CConstruction construction(table, 8, 8, 1);
    struct Window
    {
        int x, y;
        std::vector<uint8_t> keep;
    };
    const Window windows[] = {
        // X alone is cleared: XAB stays, or A and B would read as a word
        {0, 3, {1, 1, 1, 1, 1, 1}},
        // F alone: PEFG goes, the rest stays joined through XAB
        {3, 1, {1, 1, 1, 0, 1, 1}},
        // L alone: DLK goes, the rest stays joined
        {3, 5, {1, 1, 1, 1, 1, 0}},
        // an empty cell: everything stays
        {6, 6, {1, 1, 1, 1, 1, 1}},
    };
    for (const Window& w : windows)
    {
        const int lo[3] = {w.x, w.y, 0};
        EXPECT_EQ(construction.KeepOutside(from, lo, lo), w.keep) << w.x << "," << w.y;
    }
    // A window over HIJ: GHIJK goes, the rest stays joined.
    const int lo[3] = {4, 2, 0}, hi[3] = {4, 4, 0};
    EXPECT_EQ(construction.KeepOutside(from, lo, hi), (std::vector<uint8_t>{1, 1, 1, 1, 0, 1}));
    // A window over XAB and PQA: what is left splits in two; the bigger stays.
    const int lo2[3] = {0, 1, 0}, hi2[3] = {1, 3, 0};
    EXPECT_EQ(construction.KeepOutside(from, lo2, hi2), (std::vector<uint8_t>{0, 0, 1, 0, 1, 1}));
}

TEST(BestOfTriesRanking, TrySeedsDoNotDependOnLaterTries)
{
    std::vector<uint64_t> seeds;
    for (uint64_t k = 0; k < 1000; ++k)
        seeds.push_back(cw::TrySeed(42, k));
    EXPECT_EQ(cw::TrySeed(42, 7), seeds[7]);
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());
    EXPECT_NE(cw::TrySeed(43, 0), cw::TrySeed(42, 0));
}
} // namespace
