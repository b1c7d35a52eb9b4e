// Whole generation runs through the real engine on a worker thread, driven
// by the headless host as the main frame drives them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "fixtures.h"
#include "wordlist/textimport.h"

namespace
{

// The order of the members matters: doc is built from host and settings, so it is declared last
// and destroyed first, while both still exist.
struct CRun
{
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc{host, &settings};

    CRun(TCNType type, int x, int y, int z, bool sequential, uint32_t seed)
    {
        // The host is built before the document, so it can only be told of it here.
        host.SetDocument(&doc);
        host.m_options.m_placementPauseMs = 0;
        host.m_options.m_seed = seed;
        GenerationSettings& s = settings.m_generation;
        s.m_type = type;
        s.m_sizeX = x;
        s.m_sizeY = y;
        s.m_sizeZ = z;
        s.m_sequential = sequential;
        // a sequential search backtracks until its time is up
        s.m_timeLimit = s.m_bigTimeLimit = sequential ? 2 : 20;
        // The word also serves as its own puzzle word, and each word gets a clue, so the
        // crosswords made here have descriptions to save.
        for (const std::string& w : GenerationWords())
            doc.WordList().Append(w, w, "clue of " + w);
    }

    // RequestNew starts the run and RunGeneration carries it to its end on the calling thread. The
    // result may be null, which the callers check: ASSERT cannot be used in a function that
    // returns a value. Use the pointer only while the CRun lives.
    CCW* Generate()
    {
        EXPECT_TRUE(host.RequestNew());
        EXPECT_TRUE(doc.IsGenerationActive());
        host.RunGeneration(doc);
        return doc.GetCrossword();
    }
};

// Placed words agree with the cells and lie inside the box, and none twice.
void ExpectSound(CCW& cw)
{
    // An ASSERT that fails below ends only this helper; the calling test goes on.
    std::set<std::string> seen;
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        unsigned char* text = nullptr;
        const int n = cw.GetCWWord(i, &text);
        ASSERT_GT(n, 0);
        // The second member of the result is false when the same text was already in the set,
        // which means a word was placed twice.
        EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<char*>(text), n)).second);
        int dx = 0, dy = 0, dz = 0;
        ASSERT_TRUE(CNDirectionVector(cw.GetWordOrientation(i), &dx, &dy, &dz));
        const CNPoint b = cw.GetWordBegin(i);
        // A word of 3 letters that begins at (2,0,0) with direction (0,0,1) is compared with the
        // cells (2,0,0), (2,0,1) and (2,0,2).
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(cw.IsOccupy(CNPoint(b.x + k * dx, b.y + k * dy, b.z + k * dz)), text[k]);
    }
}

} // namespace

// Four types, two depths and two search modes make 16 runs, each with a new document and the same
// seed.
TEST(Generation, EveryTypeFlatAnd3DTakenOverSavedAndReopened)
{
    CScratchDir dir;
    for (TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
        for (int z : {1, 4})
            for (bool sequential : {true, false})
            {
                // Names the combination in each failure message, also for failures inside
                // ExpectSound.
                SCOPED_TRACE(testing::Message()
                             << "type " << type << " z " << z << " seq " << sequential);
                CRun run(type, 8, 8, z, sequential, 42);
                CCW* cw = run.Generate();
                ASSERT_NE(cw, nullptr);
                EXPECT_GE(cw->WordsCount(), 5);
                EXPECT_EQ(cw->GetCNType(), type);
                EXPECT_EQ(cw->GetLCID(), 1033u);
                ExpectSound(*cw);
                EXPECT_TRUE(run.doc.IsModified());
                EXPECT_FALSE(run.doc.IsCrosswordStale());
                EXPECT_EQ(run.host.m_tabCount, 5); // word list, preview, three views
                EXPECT_EQ(run.host.m_attached, cw);

                // All combinations write the same file, so it must be read back before the next
                // round replaces it.
                ASSERT_TRUE(run.doc.OnSaveDocument(dir.Path("g.cnq")));
                CDocumentSettings settings;
                CHeadlessHost host;
                // The second document has its own settings and host, so what it knows of the
                // crossword can only come from the file.
                CCrucinetDoc doc(host, &settings);
                host.SetDocument(&doc);
                ASSERT_TRUE(doc.OnOpenDocument(dir.Path("g.cnq")));
                EXPECT_EQ(ArchiveBytes(*doc.GetCrossword()), ArchiveBytes(*cw));
            }
}

// Each round builds a new CRun, so the seed is what the two runs share besides their settings. The
// search is not sequential, because a sequential one works until its time is up and its result
// could depend on the speed of the machine.
TEST(Generation, TheSameSeedGivesTheSameCrossword)
{
    for (int z : {1, 3})
    {
        std::string first;
        for (int i = 0; i < 2; ++i)
        {
            CRun run(eTypeKreuz, 7, 7, z, false, 1234);
            CCW* cw = run.Generate();
            ASSERT_NE(cw, nullptr);
            if (i == 0)
                first = ArchiveBytes(*cw);
            else
                EXPECT_EQ(ArchiveBytes(*cw), first);
        }
    }
}

TEST(Generation, StopEndsTheRunWithTheBestSoFar)
{
    CRun run(eTypeClassic, 30, 30, 30, true, 5);
    // The large box and the long limit keep the search busy, so that Stop ends it and not the
    // clock.
    run.settings.m_generation.m_timeLimit = run.settings.m_generation.m_bigTimeLimit = 600;
    ASSERT_TRUE(run.host.RequestNew());
    // RunGeneration holds this thread until the run is over, so the request to stop has to come
    // from another one.
    std::thread stopper(
        [&run]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            run.doc.RequestStop();
        });
    run.host.RunGeneration(run.doc);
    // The thread refers to run, so it must be joined before run goes out of scope.
    stopper.join();
    EXPECT_FALSE(run.doc.IsRunning());
    // A run stopped this early may have no crossword yet; that is accepted, but one that exists
    // must be sound.
    if (run.doc.GetCrossword() != nullptr)
        ExpectSound(*run.doc.GetCrossword());
    EXPECT_TRUE(run.host.m_barsEnabled);
}

// Both rounds start with the same seed and limits, and the second changes them once the run has
// started. Equal bytes show that the run works with the values it took at its start.
TEST(Generation, BestOfTriesTakesItsModeAndLimitsWhenTheRunStarts)
{
    std::string bytes[2];
    for (int i = 0; i < 2; ++i)
    {
        CRun run(eTypeClassic, 11, 11, 1, true, 77);
        run.settings.m_searchMode = SEARCH_MODE_BEST;
        run.host.m_options.m_searchSeconds = 0;
        // A count of tries, unlike a time, ends the search at the same point on a slow or a fast
        // machine, which the comparison of bytes needs.
        run.host.m_options.m_tries = 25;
        ASSERT_TRUE(run.host.RequestNew());
        if (i == 1)
        {
            // edits after the start do not reach the run
            run.settings.m_searchMode = SEARCH_MODE_BY_FLAG;
            // If these values reached the run, it would end by the clock or in another mode and
            // could give other bytes.
            run.host.m_options.m_searchSeconds = 0.01;
            run.host.m_options.m_tries = 0;
        }
        run.host.RunGeneration(run.doc);
        ASSERT_NE(run.doc.GetCrossword(), nullptr);
        ExpectSound(*run.doc.GetCrossword());
        bytes[i] = ArchiveBytes(*run.doc.GetCrossword());
    }
    EXPECT_EQ(bytes[0], bytes[1]);

    // Without a limit of tries it runs until Stop, which keeps the best.
    CRun run(eTypeZahlen, 11, 11, 1, true, 78);
    run.settings.m_searchMode = SEARCH_MODE_BEST;
    // The long limit leaves Stop as the end of this run too. Here a crossword is required, as the
    // flat 11 x 11 box is small enough to have a good one after 300 ms.
    run.settings.m_generation.m_timeLimit = run.settings.m_generation.m_bigTimeLimit = 600;
    ASSERT_TRUE(run.host.RequestNew());
    std::thread stopper(
        [&run]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            run.doc.RequestStop();
        });
    run.host.RunGeneration(run.doc);
    stopper.join();
    ASSERT_NE(run.doc.GetCrossword(), nullptr);
    EXPECT_GE(run.doc.GetCrossword()->WordsCount(), 15);
    ExpectSound(*run.doc.GetCrossword());
}

// The run counts as active from RequestNew on, so the refusals can be checked before RunGeneration
// is called.
TEST(Generation, RequestsWhileRunningAreRefused)
{
    CRun run(eTypeClassic, 30, 30, 30, true, 5);
    ASSERT_TRUE(run.host.RequestNew());
    EXPECT_FALSE(run.host.RequestNew()) << "declines";
    EXPECT_FALSE(run.doc.OnOpenDocument("/nonexistent.cnq"));
    EXPECT_FALSE(run.doc.OnSaveDocument("/tmp/never.cnq"));
    // The path opened above does not exist, so an attempt to read it could have left an error. The
    // empty list shows that a refusal is not reported as a file error.
    EXPECT_TRUE(run.host.m_fileErrors.empty());
    CCommandState state;
    ASSERT_TRUE(run.doc.UpdateCommand(ID_STOP, state));
    EXPECT_TRUE(state.m_enabled) << "Stop";
    // UpdateCommand returns whether the command is handled, while m_enabled tells whether it can
    // be used now, so a disabled command still returns true.
    ASSERT_TRUE(run.doc.UpdateCommand(ID_FILE_OPEN, state));
    EXPECT_FALSE(state.m_enabled) << "Open";
    ASSERT_TRUE(run.doc.UpdateCommand(ID_SEARCH_WORD, state));
    EXPECT_EQ(state.m_textId, 51492);
    CStatistics statistics;
    EXPECT_FALSE(run.doc.GetStatistics(statistics));
    // Stop is requested first, so the call below only has to bring the run to its end.
    run.doc.RequestStop();
    run.host.RunGeneration(run.doc);
}

// The CRun is on the heap so that it can be destroyed at a chosen moment. RunGeneration is never
// called, so the destruction has to end the worker without the host's help.
TEST(Generation, ClosingDuringARunStopsAndWaits)
{
    auto run = std::make_unique<CRun>(eTypeClassic, 30, 30, 30, true, 9);
    ASSERT_TRUE(run->host.RequestNew());
    // Gives the worker time to get into its search before the document goes away.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.reset(); // must neither hang nor leak
}

// The English sample list builds a puzzle a newcomer enjoys: a random 15 x
// 15 classic holds at least 15 words of five or more letters, whatever the
// seed.
TEST(Generation, TheEnglishSampleFillsAClassicWithLongWords)
{
    std::ifstream in(CRUCINET_DATA_DIR "/words-en.txt", std::ios::binary);
    // The braces matter: with parentheses this line could be read as the declaration of a
    // function.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const CImportResult list = ImportWordListText(bytes, 1033);
    ASSERT_EQ(list.status, EImportStatus::eImported);
    // The list is imported once, but each seed gets a new document, so no run can affect the next.
    for (uint32_t seed = 1; seed <= 100; ++seed)
    {
        SCOPED_TRACE(seed);
        CDocumentSettings settings;
        CHeadlessHost host;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        host.m_options.m_placementPauseMs = 0;
        host.m_options.m_seed = seed;
        // Type and time limits are not set here, so this test also depends on the defaults of the
        // settings.
        GenerationSettings& s = settings.m_generation;
        s.m_sizeX = s.m_sizeY = 15;
        s.m_sizeZ = 1;
        s.m_sequential = false;
        for (const CImportRow& row : list.rows)
            doc.WordList().Append(row.word, row.puzzleword, row.description);
        ASSERT_TRUE(host.RequestNew());
        host.RunGeneration(doc);
        CCW* cw = doc.GetCrossword();
        ASSERT_NE(cw, nullptr);
        int longWords = 0;
        for (int i = 0; i < cw->WordsCount(); ++i)
        {
            unsigned char* text = nullptr;
            longWords += cw->GetCWWord(i, &text) >= 5 ? 1 : 0;
        }
        // An EXPECT, so that one poor seed does not hide the results of the others.
        EXPECT_GE(longWords, 15);
    }
}

TEST(CallBack, WordCursorStartsBeforeTheFirstWordAndRandomDrawsOn)
{
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    // 77 is a value the call must overwrite. It writes -1 through the pointer, the place before
    // word 0, so that one step forward reaches the first word.
    int cursor = 77;
    int* where = &cursor;
    doc.GetWordCursor(&where);
    EXPECT_EQ(cursor, -1);

    // reseed requests within one second must not repeat the same number
    doc.SetIdleSeed(3);
    doc.WordList().Append("A", "A", "");
    std::set<int> drawn;
    for (int i = 0; i < 20; ++i)
    {
        const int r = doc.GetRandom(true);
        EXPECT_GE(r, 0);
        drawn.insert(r);
    }
    // The set keeps distinct numbers only: of 20 draws at least 16 must differ, which allows up to
    // 4 repeats.
    EXPECT_GT(drawn.size(), 15u);

    // Nothing has changed the settings up to here, so these checks pin their defaults.
    EXPECT_EQ(doc.GetCWSize().x, 5);
    EXPECT_EQ(doc.GetBudget(), 100000);
    EXPECT_EQ(doc.GetReservedFlag(), 1);
    EXPECT_TRUE(doc.IsSequential());
    EXPECT_FALSE(doc.UseSearchWord());
    // -3 is no possible length, so it shows whether the call wrote to its output.
    int length = -3;
    char* text = nullptr;
    doc.GetSearchWordText(&length, &text);
    EXPECT_EQ(length, -3) << "an empty search word leaves the outputs";
    settings.m_generation.m_searchWord = "CUBE";
    doc.GetSearchWordText(&length, &text);
    EXPECT_EQ(length, 4);
    // The text is read by its length, without counting on a closing zero.
    EXPECT_EQ(std::string(text, 4), "CUBE");
}
