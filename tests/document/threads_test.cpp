// The worker and the user-interface thread: what the run copies in, what the
// document answers while the crossword is being built, the busy window up to
// the end of the hand-over, the preview channel, and a stress test that lets
// a run go while this thread does what the user-interface thread does (run
// it under ThreadSanitizer: scripts/test does).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <string>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "fixtures.h"

namespace
{

// A host whose views really register on the crossword they are given, as
// the desktop windows do, and that can hold the worker at the start of its
// run and report where the worker stands.
class CThreadHost : public CHeadlessHost
{
public:
    ~CThreadHost() override { Release(); }

    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override
    {
        if (m_on != nullptr)
            for (CCNBase& v : m_views)
                m_on->RemoveView(&v);
        m_on = nullptr;
        if (change != eCrosswordGoing && doc.GetCrossword() != nullptr)
        {
            for (CCNBase& v : m_views)
                doc.GetCrossword()->AddView(&v);
            m_on = doc.GetCrossword();
        }
        CHeadlessHost::CrosswordChanged(doc, change);
    }

    void WorkerStarted() override
    {
        int policy = -1;
        sched_param param{};
        pthread_getschedparam(pthread_self(), &policy, &param);
        std::unique_lock<std::mutex> lock(m_gate);
        m_workerPolicy = policy;
        m_workerStarted = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_hold; });
        lock.unlock();
        CHeadlessHost::WorkerStarted();
    }
    void WorkerFinished() override
    {
        {
            std::lock_guard<std::mutex> lock(m_gate);
            m_pending = true;
        }
        m_changed.notify_all();
        CHeadlessHost::WorkerFinished();
    }

    // The next run's worker waits at its start until Release.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_gate);
        m_hold = true;
        m_workerStarted = false;
        m_pending = false;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_gate);
            m_hold = false;
        }
        m_changed.notify_all();
    }
    void WaitForWorkerStart()
    {
        std::unique_lock<std::mutex> lock(m_gate);
        m_changed.wait(lock, [this] { return m_workerStarted; });
    }
    // Waits until the worker reports a result without taking it over.
    void WaitForHandOver()
    {
        std::unique_lock<std::mutex> lock(m_gate);
        m_changed.wait(lock, [this] { return m_pending; });
    }
    int WorkerPolicy()
    {
        std::lock_guard<std::mutex> lock(m_gate);
        return m_workerPolicy;
    }

    CCW* m_on = nullptr;
    std::array<CCNBase, 3> m_views;

private:
    std::mutex m_gate;
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_workerStarted = false;
    bool m_pending = false;
    int m_workerPolicy = -1;
};

struct CThreadRun
{
    CDocumentSettings settings;
    CThreadHost host;
    CCrucinetDoc doc{host, &settings};

    explicit CThreadRun(bool sequential, int timeLimit = 20)
    {
        host.SetDocument(&doc);
        host.m_options.m_placementPauseMs = 0;
        host.m_options.m_seed = 11;
        GenerationSettings& s = settings.m_generation;
        s.m_type = eTypeClassic;
        s.m_sizeX = s.m_sizeY = 9;
        s.m_sizeZ = 1;
        s.m_sequential = sequential;
        s.m_timeLimit = s.m_bigTimeLimit = timeLimit;
        for (const std::string& w : GenerationWords())
            doc.WordList().Append(w, w, "clue of " + w);
    }
};

std::string WordText(CCW& cw, int i)
{
    unsigned char* text = nullptr;
    const int n = cw.GetCWWord(i, &text);
    return n > 0 ? std::string(reinterpret_cast<char*>(text), static_cast<size_t>(n)) : "";
}

bool Registered(CCW& cw, const CCNBase* view)
{
    for (CCNBase* v : cw.m_views)
        if (v == view)
            return true;
    return false;
}

} // namespace

TEST(Threads, TheRunWorksOnCopiesOfTheSettingsAndTheWordList)
{
    CThreadRun run(false);
    GenerationSettings& s = run.settings.m_generation;
    s.m_searchWordMode = 2;
    s.m_searchWord = "tea";
    run.host.Hold(); // the worker waits before the generator starts
    ASSERT_TRUE(run.host.RequestNew());
    run.host.WaitForWorkerStart();
    EXPECT_EQ(s.m_searchWord, "TEA") << "the request upper-cases the search word";

    // Everything the generator would read changes before it starts.
    s.m_sizeX = s.m_sizeY = 3;
    s.m_type = eTypeKreuz;
    s.m_searchWord = "XYZZY";
    s.m_searchWordMode = 0;
    for (int row = 0; row < run.doc.WordList().Count(); ++row)
        run.doc.WordList().SetPuzzleword(row, "QQQ");
    run.doc.WordList().Append("ZZZZ", "ZZZZ", "");
    run.host.Release();
    run.host.RunGeneration(run.doc);

    CCW* cw = run.doc.GetCrossword();
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cw->GetCWSizeX(), 9);
    EXPECT_EQ(cw->GetCNType(), eTypeClassic);
    const std::set<std::string> list(GenerationWords().begin(), GenerationWords().end());
    for (int i = 0; i < cw->WordsCount(); ++i)
        EXPECT_EQ(list.count(WordText(*cw, i)), 1u) << WordText(*cw, i);
    const CNStringD searchWord = cw->GetSearchWord();
    if (searchWord.m_nLength > 0) // a search word the box cannot carry is dropped
    {
        EXPECT_EQ(std::string(reinterpret_cast<char*>(searchWord.m_pData), 3), "TEA");
    }
}

TEST(Threads, FromTheRequestToTheEndOfTheHandOverTheDocumentIsBusy)
{
    CThreadRun run(false);
    // an earlier run leaves a crossword whose words are in use
    ASSERT_TRUE(run.host.RequestNew());
    run.host.RunGeneration(run.doc);
    ASSERT_NE(run.doc.GetCrossword(), nullptr);
    int used = -1;
    for (int row = 0; row < run.doc.WordList().Count() && used < 0; ++row)
        if (run.doc.IsWordUsed(row))
            used = row;
    ASSERT_GE(used, 0);
    EXPECT_FALSE(run.doc.Busy());

    CThreadRun* r = &run;
    const auto expectBusy = [r, used](const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(r->doc.Busy());
        EXPECT_EQ(r->doc.GetCrossword(), nullptr);
        EXPECT_TRUE(r->doc.IsCrosswordStale());
        EXPECT_FALSE(r->doc.IsWordUsed(used)) << "no current crossword until the hand-over";
        r->doc.RemoveUnusedWords();
        EXPECT_EQ(r->doc.WordList().Count(), static_cast<int>(GenerationWords().size()));
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_STATISTICS,
                       ID_APP_ABOUT})
        {
            CCommandState state;
            ASSERT_TRUE(r->doc.UpdateCommand(id, state));
            EXPECT_FALSE(state.m_enabled) << id;
        }
        CCommandState field;
        ASSERT_TRUE(r->doc.UpdateCommand(ID_SEARCH_WORD, field));
        EXPECT_EQ(field.m_textId, 51492);
        CStatistics statistics;
        EXPECT_FALSE(r->doc.GetStatistics(statistics));
        r->host.m_attached = nullptr;
        r->doc.OnViewLayoutChanged();
        EXPECT_EQ(r->host.m_attached, nullptr) << "the layout change is refused";
        EXPECT_FALSE(r->host.RequestNew()) << "declines";
        EXPECT_FALSE(r->doc.OnSaveDocument("/tmp/never.cnq"));
    };

    run.host.Hold();
    ASSERT_TRUE(run.host.RequestNew());
    expectBusy("before the worker starts the generator");
    run.host.WaitForWorkerStart();
    EXPECT_EQ(run.host.WorkerPolicy(), SCHED_IDLE) << "the worker runs at the lowest priority";
    run.host.Release();
    run.host.WaitForHandOver();
    EXPECT_FALSE(run.doc.IsRunning()) << "the generator has ended";
    expectBusy("the result waits to be taken over");

    run.host.RunGeneration(run.doc);
    EXPECT_FALSE(run.doc.Busy());
    ASSERT_NE(run.doc.GetCrossword(), nullptr);
    CCommandState state;
    ASSERT_TRUE(run.doc.UpdateCommand(ID_FILE_SAVE, state));
    EXPECT_TRUE(state.m_enabled);
    EXPECT_TRUE(run.host.m_barsEnabled);
}

TEST(Threads, ThePreviewChannelCopiesEachWordAndKeepsTheNetChange)
{
    std::unique_ptr<CCW> cw = MakeCrossword(eTypeClassic, false);
    CPreviewChannel channel(*cw);
    cw->AddView(&channel);
    std::vector<CPreviewEvent> events;

    // the last word of the array is the one just placed
    cw->OnAddRemoveWord(true);
    CWordsArray* words = cw->m_pWordsArray;
    COneWord* last = words->GetAt(words->GetUpperBound());
    EXPECT_EQ(channel.WordCount(), 1);
    channel.Drain(events);
    ASSERT_EQ(events.size(), 1u);
    const CPreviewEvent& e = events[0];
    EXPECT_EQ(e.m_kind, CPreviewEvent::eWordPlaced);
    EXPECT_EQ(e.m_length, last->GetWordLength());
    unsigned char* text = nullptr;
    last->GetOriginalWord(&text);
    EXPECT_EQ(e.m_text, std::string(reinterpret_cast<char*>(text),
                                    static_cast<size_t>(last->GetWordLength())));
    EXPECT_EQ(e.m_orientation, last->GetOrientation());
    EXPECT_EQ(e.m_begin.x, last->GetWordBegin().x);
    EXPECT_EQ(e.m_begin.y, last->GetWordBegin().y);
    EXPECT_EQ(e.m_begin.z, last->GetWordBegin().z);
    ASSERT_EQ(e.m_cells.size(), static_cast<size_t>(3 * e.m_length + 3));
    int dx = 0, dy = 0, dz = 0;
    ASSERT_TRUE(CNDirectionVector(e.m_orientation, &dx, &dy, &dz));
    EXPECT_EQ(static_cast<signed char>(e.m_cells[0]), dx);
    EXPECT_EQ(static_cast<signed char>(e.m_cells[1]), dy);
    EXPECT_EQ(static_cast<signed char>(e.m_cells[2]), dz);
    const size_t end = e.m_cells.size();
    EXPECT_EQ(e.m_cells[end - 3], e.m_begin.x + (e.m_length - 1) * dx);
    EXPECT_EQ(e.m_cells[end - 2], e.m_begin.y + (e.m_length - 1) * dy);
    EXPECT_EQ(e.m_cells[end - 1], e.m_begin.z + (e.m_length - 1) * dz);

    // taken back after it was drained: the preview hears of it
    cw->OnAddRemoveWord(false);
    // placed and taken back before a drain: nothing to show
    cw->OnAddRemoveWord(true);
    cw->OnAddRemoveWord(false);
    EXPECT_EQ(channel.WordCount(), 0);
    events.clear();
    channel.Drain(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].m_kind, CPreviewEvent::eWordRemoved);
    channel.Drain(events);
    EXPECT_EQ(events.size(), 1u) << "drained events are gone";
    cw->RemoveView(&channel);
}

TEST(Threads, AGenerationRunsWhileTheUserInterfaceThreadWorks)
{
    // Two runs one after the other: the second replaces the first's crossword
    // and its preview channel while views are attached to the first.
    CThreadRun run(true, 600);
    run.host.m_answerYes = true; // the rows added below have no clue
    GenerationSettings& s = run.settings.m_generation;
    s.m_sizeX = s.m_sizeY = 15;
    s.m_sizeZ = 2;
    s.m_searchWordMode = 2;
    s.m_searchWord = "OCEAN";
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(run.host.RequestNew());
        // The user edits the settings at once, while the worker starts with
        // its own copy: no synchronisation orders this against its reads.
        s.m_sizeY = 14 + round;
        s.m_sequential = round == 0;
        ASSERT_TRUE(run.doc.IsGenerationActive());
        CPreviewChannel* channel = run.doc.GetPreviewChannel();
        ASSERT_NE(channel, nullptr);
        std::vector<CPreviewEvent> events;
        const auto start = std::chrono::steady_clock::now();
        bool stopped = false;
        int turn = 0;
        while (!run.host.RunGenerationTurn(run.doc, std::chrono::milliseconds(1)))
        {
            ++turn;
            for (int row = 0; row < run.doc.WordList().Count(); ++row)
                (void)run.doc.IsWordUsed(row);
            run.doc.UpdateGeneratorTime(0);
            run.doc.SetGeneratorPause(turn % 5 == 0);
            (void)run.doc.IsGeneratorPaused();
            run.doc.OnViewLayoutChanged();
            run.doc.RemoveUnusedWords();
            CCommandState state;
            run.doc.UpdateCommand(ID_SEARCH_WORD, state);
            CStatistics statistics;
            (void)run.doc.GetStatistics(statistics);
            // the user edits the settings and the word list meanwhile
            s.m_searchWord = turn % 2 == 0 ? "RIVERBANK" : "Q";
            s.m_sizeX = 3 + turn % 40;
            s.m_sequential = turn % 2 == 0;
            run.doc.WordList().SetPuzzleword(turn % 50, turn % 2 == 0 ? "ZZ" : "LONGERWORD");
            run.doc.WordList().Append("w", "W", "");
            channel->Drain(events);
            (void)channel->WordCount();
            if (!stopped &&
                std::chrono::steady_clock::now() - start > std::chrono::milliseconds(400))
            {
                run.doc.SetGeneratorPause(false);
                run.doc.RequestStop();
                stopped = true;
            }
        }
        EXPECT_FALSE(run.doc.Busy());
        channel->Drain(events);
        int net = 0;
        for (const CPreviewEvent& e : events)
        {
            net += e.m_kind == CPreviewEvent::eWordPlaced ? 1 : -1;
            if (e.m_kind == CPreviewEvent::eWordPlaced)
            {
                EXPECT_EQ(e.m_text.size(), static_cast<size_t>(e.m_length));
            }
        }
        EXPECT_EQ(net, channel->WordCount());
        CCW* cw = run.doc.GetCrossword();
        if (cw != nullptr)
        {
            EXPECT_EQ(run.host.m_on, cw);
            EXPECT_FALSE(Registered(*cw, channel)) << "the channel lets go at the hand-over";
            EXPECT_TRUE(Registered(*cw, &run.host.m_views[0]));
        }
        s.m_sizeX = 15;
        s.m_searchWord = "OCEAN";
        s.m_sequential = true;
    }
}
