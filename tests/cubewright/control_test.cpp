// Stop, time limits, pause and the answers of Create to unusable input.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "checker.h"
#include "source.h"

namespace
{
using namespace std::chrono_literals;

// Leaves out the callback first and the crossword second. The count of 0 shows that Create refuses
// before it asks for a word.
TEST(Control, NothingToWorkWithAnswersNull)
{
    TestSource source;
    source.SetWords(FixtureWords());
    CCNCubewright noCallBack;
    CCW cw;
    EXPECT_EQ(noCallBack.Create(&cw), nullptr);
    CCNCubewright noCrossword;
    noCrossword.SetDocCallBack(&source);
    EXPECT_EQ(noCrossword.Create(nullptr), nullptr);
    EXPECT_EQ(source.nextWordCalls, 0);
}

TEST(Control, ImpossibleSettingsAnswerNull)
{
    struct Bad
    {
        CNPoint size;
        int type;
    };
    // Each row has one bad setting: a side of 0, of 51 or of -3, then the type eTypeNone and a
    // value that is no type at all. The type is kept as int for the sake of that last row.
    const Bad bads[] = {{CNPoint(0, 10, 1), eTypeClassic},
                        {CNPoint(10, 51, 1), eTypeClassic},
                        {CNPoint(10, 10, -3), eTypeKreuz},
                        {CNPoint(10, 10, 1), eTypeNone},
                        {CNPoint(10, 10, 1), -1}};
    for (const Bad& b : bads)
    {
        TestSource source;
        source.SetWords(FixtureWords());
        source.size = b.size;
        source.type = static_cast<TCNType>(b.type);
        Generated g = Generate(source);
        EXPECT_EQ(g.result, nullptr);
        EXPECT_EQ(source.nextWordCalls, 0);
    }
}

TEST(Control, StopBeforePreparationAnswersNull)
{
    // Each flag is tried alone, to show that either one is enough. It is set before Create is
    // called, so the run ends before the word array exists.
    for (bool cancel : {false, true})
    {
        TestSource source;
        source.SetWords(FixtureWords());
        (cancel ? source.cancel : source.stop) = true;
        CCW cw;
        CCNCubewright generator;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        EXPECT_EQ(generator.Create(&cw), nullptr);
        EXPECT_EQ(source.nextWordCalls, 0);
        EXPECT_EQ(cw.m_pWordsArray, nullptr) << "nothing was prepared";
        // Tells this null from the one in KeepGoingFalseAbortsAsOutOfMemory, where Memory() is
        // true.
        EXPECT_FALSE(generator.Memory());
    }
}

TEST(Control, EmptyWordListGivesAnEmptyCrossword)
{
    for (TCNType type : {eTypeClassic, eTypeKreuz})
    {
        TestSource source;
        source.type = type;
        Generated g = Generate(source);
        // No words is a valid input, unlike the settings above: the answer is a crossword, only an
        // empty one. The word search is not padded either, so all 225 cells stay free.
        ASSERT_NE(g.result, nullptr);
        EXPECT_EQ(g.result->WordsCount(), 0);
        EXPECT_EQ(g.result->m_dumpWordsCount, 0);
        EXPECT_EQ(source.nextWordCalls, 0);
        EXPECT_EQ(g.result->GetCountOfFreePos(), 15 * 15);
    }
}

TEST(Control, WordsThatFitNowhereEndTheSearch)
{
    // Random mode draws cells for the first word again and again; with no
    // word short enough, or no room at all, it must still come to an end.
    struct Room
    {
        TCNType type;
        CNPoint size;
    };
    const Room rooms[] = {{eTypeClassic, CNPoint(5, 5, 1)},
                          {eTypeClassic, CNPoint(1, 1, 1)},
                          {eTypeKreuz, CNPoint(1, 1, 1)},
                          {eTypeZahlen, CNPoint(2, 3, 5)}};
    for (const Room& r : rooms)
        for (bool sequential : {false, true})
        {
            TestSource source;
            // The shortest word has 8 letters, while no line in the rooms below is longer than 5
            // cells, so nothing can ever be placed.
            source.SetWords({"ELEPHANTS", "GIRAFFES", "BUFFALOES"});
            source.type = r.type;
            source.size = r.size;
            source.sequential = sequential;
            Generated g = Generate(source);
            ASSERT_NE(g.result, nullptr);
            EXPECT_EQ(g.result->WordsCount(), 0);
        }
}

TEST(Control, OneWordRunsInTheStartDirectionAndIsNotFinishedFurther)
{
    // The longest side sets the first direction; a word search starts
    // diagonally. A single word is neither sorted nor revealed nor padded.
    struct Start
    {
        TCNType type;
        CNPoint size;
        EWordOrientation3D first;
    };
    // The first two rows show how the longest side decides: 10 x 10 starts down, 12 x 10 to the
    // right. The cube, with three equal sides, starts in depth.
    const Start starts[] = {
        {eTypeClassic, CNPoint(10, 10, 1), eOrDown},
        {eTypeFillIn, CNPoint(12, 10, 1), eOrRight},
        {eTypeZahlen, CNPoint(5, 5, 5), eOrDepth},
        {eTypeKreuz, CNPoint(5, 5, 1), eOrLeftDown},
    };
    for (const Start& st : starts)
    {
        TestSource source;
        source.SetWords({"CAT"});
        source.type = st.type;
        source.size = st.size;
        // Fixes the course of the search, so that the first direction can be predicted.
        source.sequential = true;
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        ASSERT_EQ(g.result->WordsCount(), 1);
        EXPECT_EQ(g.result->GetWordOrientation(0), st.first);
        EXPECT_EQ(g.result->m_helpWordIndex, -1);
        EXPECT_EQ(g.result->m_dumpWordsCount, 0);
        EXPECT_EQ(g.result->m_pMarkArray, nullptr);
        // Proves that no fillers were added: the word search of 5 x 5 x 1 keeps 25 - 3 = 22 free
        // cells, where a padded one would have 0.
        EXPECT_EQ(g.result->GetCountOfFreePos(), st.size.x * st.size.y * st.size.z - 3);
        EXPECT_NE(g.result->GetLetterFromArray(g.result->GetWordBegin(0)), nullptr);
    }
}

TEST(Control, UpdateTimeCountsDownBothLimits)
{
    struct Tick
    {
        int limit, bigLimit, elapsed;
        int leftAfter, bigLeftAfter;
        int words; // placed by the run that is told the time
    };
    // In the first row 3 - 5 stops at 0 and the second limit keeps its 10. In the second row both
    // fall by 5, to 5 and 15. In the third the first falls to 5, and 4 - 5 stops at 0.
    const Tick ticks[] = {
        {3, 10, 5, 0, 10, 1},  // first limit expires, second counter untouched
        {10, 20, 5, 5, 15, 0}, // both count down, the search goes on
        {10, 4, 5, 5, 0, 1},   // second limit expires
    };
    for (const Tick& t : ticks)
    {
        TestSource source;
        source.SetWords(FixtureWords());
        source.timeLimit = t.limit;
        source.bigTimeLimit = t.bigLimit;
        CCNCubewright generator;
        int left = -1, bigLeft = -1;
        // The time is reported from inside the first word request, when the run has begun and its
        // limits are loaded. Both counters are read there at once, before the search can go on.
        source.onNextWord = [&](long call)
        {
            if (call != 1)
                return;
            generator.UpdateTime(t.elapsed);
            left = generator.GetEstimatedTime();
            bigLeft = generator.GetEstimatedBigTime();
        };
        CCW cw;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        CCW* result = generator.Create(&cw);
        ASSERT_EQ(result, &cw);
        EXPECT_EQ(left, t.leftAfter);
        EXPECT_EQ(bigLeft, t.bigLeftAfter);
        if (t.words > 0)
        {
            // An expired limit doesn't drop the word being requested: it is still placed, and then
            // the search ends with exactly one.
            EXPECT_EQ(cw.WordsCount(), t.words);
        }
        else
        {
            EXPECT_GT(cw.WordsCount(), 1);
        }
    }
}

TEST(Control, TimeIsNotCountedWhilePausedOrNotRunning)
{
    CCNCubewright generator;
    TestSource source;
    generator.SetDocCallBack(&source);
    generator.SetPause(true);
    generator.UpdateTime(7);
    EXPECT_EQ(generator.GetEstimatedTime(), 0);
    EXPECT_EQ(generator.GetEstimatedBigTime(), 0);
    // Lifted first, so that the second UpdateTime is held back by the source not running and not
    // by the pause.
    generator.SetPause(false);
    source.running = false;
    generator.UpdateTime(7);
    EXPECT_EQ(generator.GetEstimatedTime(), 0);
}

TEST(Control, TimeExpiryFromAnotherThreadEndsASequentialSearch)
{
    TestSource source;
    source.SetWords(FixtureWords());
    source.sequential = true;
    source.size = CNPoint(9, 9, 3);
    // Two ticks of the loop below use this up, after about 100 ms. The second limit is large so
    // that it can't be the one that ends the search.
    source.timeLimit = 2;
    source.bigTimeLimit = 100;
    CCNCubewright generator;
    generator.SetPlacementPause(0);
    generator.SetDocCallBack(&source);
    CCW cw;
    CCW* result = nullptr;
    // Set after result is written, and atomic because both threads use it. The result itself is
    // read only after the join.
    std::atomic<bool> done{false};
    std::thread worker(
        [&]
        {
            result = generator.Create(&cw);
            done = true;
        });
    // The timer of the user interface: one "second" every 50 ms.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(50ms);
        generator.UpdateTime(1);
    }
    // Without this the join would wait for ever if the time limit had no effect.
    if (!done)
        source.stop = true; // keep the test from hanging; the check below fails
    worker.join();
    EXPECT_FALSE(source.stop) << "the time limit did not end the search";
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(generator.GetEstimatedTime(), 0);
    EXPECT_GT(generator.GetEstimatedBigTime(), 0);
    EXPECT_TRUE(CheckCrossword(*result, source));
    // Create may answer a separate crossword, which then belongs to the caller; cw itself is a
    // local and must not be deleted.
    if (result != &cw)
        delete result;
}

TEST(Control, PauseAndResumeFromAnotherThread)
{
    TestSource source;
    source.SetWords(FixtureWords());
    source.size = CNPoint(25, 25, 1);
    CCNCubewright generator;
    generator.SetPlacementPause(0);
    generator.SetDocCallBack(&source);

    // Hold the worker inside its 30th word request until the pause is set.
    std::mutex mutex;
    std::condition_variable cv;
    bool reached = false, released = false;
    // Makes the moment of the pause certain: the worker waits in its request until the pause is
    // set, so it can't finish beforehand.
    source.onNextWord = [&](long call)
    {
        if (call != 30)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        reached = true;
        cv.notify_all();
        // Waiting gives up the mutex, which lets the test thread in. The condition guards against
        // waking without a release.
        cv.wait(lock, [&] { return released; });
    };

    CCW cw;
    CCW* result = nullptr;
    std::thread worker([&] { result = generator.Create(&cw); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, 20s, [&] { return reached; }));
        // Set before the release, so the worker finds the generator paused as soon as its request
        // returns.
        generator.SetPause(true);
        released = true;
        cv.notify_all();
    }
    // While paused the worker only polls KeepGoing and asks for no words.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The worker may still be finishing the released request, so the counts to compare are taken
    // only after 200 polls or 10 seconds.
    while (source.keepGoingCalls < 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    const long wordsAsked = source.nextWordCalls;
    const long polls = source.keepGoingCalls;
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(generator.IsPause());
    // Over 100 ms the word requests must stand still while the polls go on, which shows a worker
    // that is waiting and not one that has ended.
    EXPECT_EQ(source.nextWordCalls, wordsAsked);
    EXPECT_GT(source.keepGoingCalls, polls);
    generator.UpdateTime(50); // not counted while paused
    // Had the 50 been counted, 250 would be left.
    EXPECT_EQ(generator.GetEstimatedTime(), 300);

    generator.SetPause(false);
    worker.join();
    EXPECT_GT(source.nextWordCalls, wordsAsked);
    ASSERT_EQ(result, &cw);
    EXPECT_TRUE(CheckCrossword(cw, source));
}

TEST(Control, StopWhilePausedEndsTheRun)
{
    TestSource source;
    source.SetWords(FixtureWords());
    CCNCubewright generator;
    generator.SetPlacementPause(0);
    generator.SetDocCallBack(&source);
    // Paused before Create starts, so the worker waits before its first word request. The stop
    // must be noticed inside that wait, or the join would never return.
    generator.SetPause(true);
    CCW cw;
    std::thread worker([&] { generator.Create(&cw); });
    std::this_thread::sleep_for(50ms);
    source.stop = true;
    worker.join();
    EXPECT_EQ(source.nextWordCalls, 0);
}

TEST(Control, KeepGoingFalseAbortsAsOutOfMemory)
{
    struct Refusing : TestSource
    {
        // Answers true 19 times and false from the 20th call on, so the run has started before it
        // is refused.
        bool KeepGoing() override { return ++keepGoingCalls < 20; }
    } source;
    source.SetWords(FixtureWords());
    CCNCubewright generator;
    generator.SetPlacementPause(0);
    generator.SetDocCallBack(&source);
    CCW cw;
    EXPECT_EQ(generator.Create(&cw), nullptr);
    // Create answers null after a stop too; this flag is what tells the two apart.
    EXPECT_TRUE(generator.Memory());
}

TEST(Control, PlacementPauseDefaultsToTenMilliseconds)
{
    CCNCubewright generator;
    EXPECT_EQ(generator.GetPlacementPause(), 10);
    // A negative pause becomes 0 and is not refused.
    generator.SetPlacementPause(-5);
    EXPECT_EQ(generator.GetPlacementPause(), 0);

    // With the pause on, each placed word costs at least that long.
    TestSource source;
    source.SetWords({"CAT", "TEA", "ACE", "EAT", "TAC"});
    source.size = CNPoint(7, 7, 1);
    CCW cw;
    generator.SetPlacementPause(20);
    generator.SetDocCallBack(&source);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(generator.Create(&cw), &cw);
    const auto spent = std::chrono::steady_clock::now() - start;
    // The bound grows with the words in the result: 5 words need at least 100 ms. Just a lower
    // bound is tested, since the search itself takes time as well.
    EXPECT_GE(spent, cw.WordsCount() * 20ms);
}
} // namespace
