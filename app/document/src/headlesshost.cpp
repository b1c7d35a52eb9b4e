/*
 * Plays the user interface for a document without any window: questions get a preset answer,
 * messages and file errors are recorded, and tabs are just numbers. RequestNew runs the checks and
 * starts a generation; RunGeneration then has to be called, because it passes the elapsed time on
 * and delivers the finished crossword. WorkerStarted and WorkerFinished only set flags under
 * m_lock and wake that loop, so the document work happens on the thread that runs it.
 */
#include "document/headlesshost.h"

#include <algorithm>

#include "document/crucinetdoc.h"

EMsgAnswer CHeadlessHost::Message(int id, EMsgButtons buttons, const std::vector<int>& args)
{
    m_messages.push_back({id, buttons, args});
    if (buttons == eMsgOk)
        return eAnswerOk;
    return m_answerYes ? eAnswerYes : eAnswerNo;
}

void CHeadlessHost::FileError(EDocFileError error, const std::string& path,
                              const std::string& detail)
{
    m_fileErrors.push_back({error, path, detail});
}

void CHeadlessHost::SetDocument(CCrucinetDoc* doc)
{
    // The previous document must still be alive here, since the host takes itself off its observer
    // lists. Passing null detaches the host.
    if (m_doc != nullptr)
    {
        m_doc->WordList().RemoveObserver(this);
        m_doc->RemoveObserver(this);
    }
    m_doc = doc;
    if (m_doc != nullptr)
    {
        m_doc->AddObserver(this);
        m_doc->WordList().AddObserver(this);
    }
}

void CHeadlessHost::RowsRemoved(int, int)
{
    // An emptied list releases the fixed word language.
    if (m_doc != nullptr && m_doc->WordList().IsEmpty())
        m_fixedWordLcid = 0;
}

// The document may be gone already: nothing of it is touched.
CHeadlessHost::~CHeadlessHost() = default;

bool CHeadlessHost::PuzzlewordDialog(int rows)
{
    // No preset source text stands for a cancelled dialog.
    if (m_doc == nullptr || m_deriveFrom.empty())
        return false;
    m_doc->WordList().Derive(m_deriveFrom, m_deriveTo, rows, WordLcid());
    return true;
}

bool CHeadlessHost::RequestNew()
{
    if (m_doc == nullptr || m_doc->Busy() || m_doc->Settings() == nullptr)
        return false;
    if (m_doc->WordList().IsEmpty() && !m_acceptNewCrosswordDialog)
        return false;
    CRequestChecks checks(m_doc->WordList(), *this);
    checks.m_deriveDialog = [this](int rows) { return PuzzlewordDialog(rows); };
    checks.m_showWordList = [this] { m_activeTab = 0; };
    // A copy, so the stored options stay the same from one request to the next.
    CGenerationRequest request = m_options;
    if (!MakeGenerationRequest(
            *m_doc->Settings(), checks, *this, {}, [this] { return m_randomSearchWord; },
            WordLcid(), request))
        return false;
    request.m_lcid = WordLcid();
    request.m_font = m_dictionaryFont;
    return m_doc->StartGeneration(request);
}

void CHeadlessHost::WorkerStarted()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timerRunning = true;
    // Counting starts now, so the first tick does not include the time before the worker began.
    m_lastTick = Clock::now();
    m_wake.notify_all();
}

void CHeadlessHost::WorkerFinished()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timerRunning = false;
    m_handOverPending = true;
    m_wake.notify_all();
}

// Each turn waits a second at most; the loop ends once a result is delivered or no generation is
// active.
void CHeadlessHost::RunGeneration(CCrucinetDoc& doc)
{
    while (!RunGenerationTurn(doc, std::chrono::seconds(1)))
    {
    }
}

bool CHeadlessHost::RunGenerationTurn(CCrucinetDoc& doc, std::chrono::milliseconds wait)
{
    bool deliver = false;
    int seconds = 0;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        Clock::time_point deadline = Clock::now() + wait;
        // Wakes for the next tick even if the caller would wait longer: with the last tick 0.4 s
        // ago and a wait of 5 s, the deadline is 0.6 s away.
        if (m_timerRunning)
            deadline = std::min(deadline, m_lastTick + std::chrono::seconds(1));
        m_wake.wait_until(lock, deadline, [this] { return m_handOverPending; });
        if (m_handOverPending)
        {
            // Cleared under the lock, so one hand-over is delivered once.
            m_handOverPending = false;
            deliver = true;
        }
        else if (m_timerRunning)
        {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_lastTick);
            seconds = static_cast<int>(elapsed.count());
            // Moves on by whole seconds and keeps the rest: after 2.3 s the document gets 2, and
            // 0.3 s counts towards the next tick.
            m_lastTick += elapsed;
        }
    }
    // as the main frame's timer: the seconds since the previous tick
    if (seconds > 0)
        doc.UpdateGeneratorTime(seconds);
    if (deliver)
    {
        doc.DeliverNewCrossword();
        return true;
    }
    return !doc.IsGenerationActive();
}

void CHeadlessHost::RunStarted(CCrucinetDoc& doc)
{
    // The bars stay off until CrosswordChanged reports the outcome of the run.
    m_barsEnabled = false;
    m_title = doc.CurrentType();
    // the preview comes to the front
    m_tabCount = 2;
    m_activeTab = 1;
}

void CHeadlessHost::CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change)
{
    switch (change)
    {
    case eCrosswordGoing:
        // Dropped without being touched, as the crossword is about to go.
        m_attached = nullptr;
        break;
    case eCrosswordFromRun:
        m_barsEnabled = true;
        if (doc.GetCrossword() != nullptr)
            RebuildTabs(doc.GetLayout());
        else
        {
            // A run without a crossword leaves only the word list tab.
            m_tabCount = 1;
            m_activeTab = 0;
        }
        m_attached = doc.GetCrossword();
        break;
    case eCrosswordLoaded:
        RebuildTabs(doc.GetLayout());
        m_attached = doc.GetCrossword();
        // Compared after the rebuild, because the number of tabs depends on the loaded layout; an
        // index outside it is ignored.
        if (doc.GetActiveTab() >= 0 && doc.GetActiveTab() < m_tabCount)
            m_activeTab = doc.GetActiveTab();
        m_title = doc.CurrentType();
        break;
    case eLayoutChanged:
        RebuildTabs(doc.GetLayout());
        m_attached = doc.GetCrossword();
        break;
    }
}

void CHeadlessHost::RebuildTabs(const CTabLayout& layout)
{
    m_tabCount = 2; // word list and preview
    // With a 3D entry, a GL entry and a floating flat one the count is 2 + 2 = 4. An active tab of
    // 5 then moves back to 3, the last one.
    for (int i = 0; i < layout.m_count && i < LAYOUT_MAX_ENTRIES; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        const bool tab = e.m_kind == LAYOUT_KIND_3D || e.m_kind == LAYOUT_KIND_GL ||
                         (e.m_kind == LAYOUT_KIND_FLAT && !e.m_floating);
        if (tab)
            ++m_tabCount;
    }
    if (m_activeTab >= m_tabCount)
        m_activeTab = m_tabCount - 1;
}
