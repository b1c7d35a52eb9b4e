#include "document/crucinetdoc.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "lang/stringids.h"
#include "wordlist/derive.h"

namespace
{

// The generator runs at the lowest priority the system gives a thread, so
// the user interface stays responsive; failing to lower it is harmless.
void LowerThreadPriority()
{
    sched_param idle{};
    idle.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

} // namespace

CCrucinetDoc::CCrucinetDoc(CDocPrompts& prompts, CDocumentSettings* settings)
    : m_prompts(prompts), m_settings(settings)
{
    m_wordList.AddObserver(this);
}

CCrucinetDoc::~CCrucinetDoc()
{
    m_wordList.RemoveObserver(this);
    if (!m_worker.joinable())
        return;
    // Closing while a run is on: end it, take its result without showing
    // it, and wait until the worker has ended.
    if (m_run)
        m_run->m_closing = true;
    {
        std::unique_lock<std::mutex> lock(m_handOverLock);
        m_handOverDone.wait(lock, [this] { return m_handOverPending || !m_workerActive; });
        if (m_handOverPending)
        {
            if (m_run)
                m_run->HandOver(m_handOverResult);
            if (m_handOverResult != m_crossword.get())
                delete m_handOverResult;
            m_handOverResult = nullptr;
            m_handOverPending = false;
        }
    }
    m_handOverDone.notify_all();
    m_worker.join();
}

void CCrucinetDoc::AddObserver(CDocObserver* observer)
{
    if (observer != nullptr &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CCrucinetDoc::RemoveObserver(CDocObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

// ---------------------------------------------------------------------------
// A new crossword

bool CCrucinetDoc::StartGeneration(const CGenerationRequest& request)
{
    if (Busy() || m_settings == nullptr)
        return false;

    // The old crossword goes; until the hand-over the document has none, and
    // no row counts as used.
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordGoing); });
    JoinWorker();
    m_run.reset();
    UnwatchCrossword();
    m_crossword.reset();
    m_crosswordStale = 1;

    m_request = request;
    m_settings->m_generation = request.m_settings;
    m_settings->m_searchMode = request.m_searchMode;
    m_layout = request.m_layout;
    m_layout.m_count = std::clamp(m_layout.m_count, 0, LAYOUT_MAX_ENTRIES);

    // the framework's new-document step: a new document has no path and no changes
    m_pathName.clear();
    SetModifiedFlag(false);

    // The worker's own copies: edits of the settings or the word list from
    // here on do not reach the run.
    m_run = std::make_unique<CGenerationRun>(&request.m_settings, m_wordList.Puzzlewords(),
                                             m_wordList.Descriptions(), NextSeed(request.m_seed));
    m_run->m_placementPauseMs = request.m_placementPauseMs;
    m_run->m_searchMode = request.m_searchMode;
    m_run->m_searchSeconds = request.m_searchSeconds;
    m_run->m_tries = request.m_tries;
    m_run->PrepareCrossword();

    // Running from here on, so that no second request slips in before the
    // worker has begun.
    m_run->m_running = true;
    m_workerActive = true;
    TellObservers([this](CDocObserver& o) { o.RunStarted(*this); });
    try
    {
        m_worker = std::thread(&CCrucinetDoc::GenerationWorker, this, m_run.get());
    }
    catch (const std::system_error&)
    {
        m_run->m_running = false;
        m_workerActive = false;
        TellObservers([this](CDocObserver& o) { o.RunEnded(*this); });
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The generation worker and the takeover

void CCrucinetDoc::GenerationWorker(CGenerationRun* run)
{
    LowerThreadPriority();
    auto generator = std::make_unique<CCNCubewright>();
    generator->SetDocCallBack(this);
    generator->SetPlacementPause(run->m_placementPauseMs);
    generator->SetSearchMode(run->m_searchMode == SEARCH_MODE_BEST
                                 ? CCNCubewright::eSearchBestOfTries
                                 : CCNCubewright::eSearchByCallBack);
    generator->SetSearchTime(run->m_searchSeconds);
    generator->SetTries(run->m_tries);
    run->SetGenerator(generator.get());

    run->m_running = true;
    ClearStop();
    TellObservers([](CDocObserver& o) { o.WorkerStarted(); });
    CCW* result = nullptr;
    try
    {
        result = generator->Create(run->Crossword());
    }
    catch (const std::exception&)
    {
        result = nullptr; // an engine failure is an empty result, not the end of the program
    }

    // The synchronous hand-over: wait until the user-interface thread has
    // taken the crossword over. The run ends and the result waits in one
    // step, so Busy() never finds neither.
    {
        std::unique_lock<std::mutex> lock(m_handOverLock);
        run->m_running = false;
        m_handOverResult = result;
        m_handOverPending = true;
        lock.unlock();
        m_handOverDone.notify_all(); // a closing document may be waiting for it
        TellObservers([](CDocObserver& o) { o.WorkerFinished(); });
        lock.lock();
        m_handOverDone.wait(lock, [this] { return !m_handOverPending; });
    }

    run->SetGenerator(nullptr); // a late timer tick finds no generator
    generator.reset();
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        m_workerActive = false;
    }
    m_handOverDone.notify_all();
}

bool CCrucinetDoc::Busy() const
{
    // running, or the result waits to be taken over
    std::lock_guard<std::mutex> lock(m_handOverLock);
    return (m_run && m_run->m_running) || m_handOverPending;
}

void CCrucinetDoc::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CCrucinetDoc::DeliverNewCrossword()
{
    CCW* result = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        if (!m_handOverPending)
            return;
        result = m_handOverResult;
    }
    // The worker waits: the crossword leaves the run and the preview channel.
    if (m_run)
        m_run->HandOver(result);
    OnNewCrossword(result);
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        m_handOverResult = nullptr;
        m_handOverPending = false;
    }
    m_handOverDone.notify_all();
    TellObservers([this](CDocObserver& o) { o.RunEnded(*this); });
}

void CCrucinetDoc::OnNewCrossword(CCW* result)
{
    // Owns the result while it is not the current crossword.
    std::unique_ptr<CCW> owned(result != m_crossword.get() ? result : nullptr);
    if (m_settings == nullptr)
        return;
    const int n = result != nullptr ? result->WordsCount() : 0;
    if (n < 5)
    {
        const GenerationSettings& s = m_settings->m_generation;
        m_prompts.Message(eStrNoCrossword, eMsgOk, {s.m_sizeX, s.m_sizeY, s.m_sizeZ});
        owned.reset();
        UnwatchCrossword();
        m_crossword.reset();
    }
    else
    {
        result->SetLCID(m_request.m_lcid);
        if (m_request.m_font)
        {
            m_settings->ViewFont = *m_request.m_font;
            m_settings->LabelFont = *m_request.m_font;
        }
        m_crosswordStale = 0;
        if (owned)
        {
            UnwatchCrossword();
            m_crossword = std::move(owned);
        }
        WatchCrossword();
    }
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordFromRun); });
    if (m_crossword)
        SetModifiedFlag(true);
}

void CCrucinetDoc::WatchCrossword()
{
    if (m_crossword)
        m_crossword->AddView(&m_watcher);
}

void CCrucinetDoc::UnwatchCrossword()
{
    if (m_crossword)
        m_crossword->RemoveView(&m_watcher);
}

void CCrucinetDoc::UpdateGeneratorTime(int seconds)
{
    if (m_run)
        m_run->UpdateTime(seconds);
}

void CCrucinetDoc::RequestStop()
{
    if (m_run)
        m_run->m_stop = true;
}

void CCrucinetDoc::SetGeneratorPause(bool pause)
{
    if (m_run)
        m_run->SetPause(pause);
}

bool CCrucinetDoc::IsGeneratorPaused()
{
    return m_run && m_run->IsPause();
}

CPreviewChannel* CCrucinetDoc::GetPreviewChannel() const
{
    return m_run ? m_run->Preview() : nullptr;
}

uint32_t CCrucinetDoc::NextSeed(const std::optional<uint32_t>& seed) const
{
    if (seed)
        return *seed;
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

CDocCallBack& CCrucinetDoc::Target()
{
    if (m_run && m_workerActive)
        return *m_run;
    const GenerationSettings* settings =
        m_settings != nullptr ? &m_settings->m_generation : nullptr;
    if (!m_idleRun || m_idleStale)
    {
        m_idleRun = std::make_unique<CGenerationRun>(
            settings, m_wordList.Puzzlewords(), m_wordList.Descriptions(), NextSeed(m_idleSeed));
        m_idleStale = false;
    }
    else
        m_idleRun->SetSettings(settings);
    return *m_idleRun;
}

// ---------------------------------------------------------------------------
// Commands

bool CCrucinetDoc::UpdateCommand(int id, CCommandState& state) const
{
    const bool running = Busy();
    const bool crossword = m_crossword != nullptr;
    state = CCommandState();
    switch (id)
    {
    case ID_STOP:
        state.m_enabled = running;
        return true;
    case ID_STATISTICS:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        state.m_enabled = crossword && !running;
        return true;
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_APP_ABOUT:
        state.m_enabled = !running;
        return true;
    case ID_SEARCH_WORD:
    { // the search word field of the solving toolbar
        if (running)
        {
            state.m_enabled = false;
            state.m_textId = eStrGenerating;
            return true;
        }
        if (crossword)
        {
            CNStringD typed = m_crossword->GetTypedSearchWord();
            if (typed.m_pData != nullptr && typed.m_nLength > 0)
                state.m_text.assign(reinterpret_cast<const char*>(typed.m_pData),
                                    static_cast<size_t>(typed.m_nLength));
            CNFree(typed.m_pData);
        }
        std::replace(state.m_text.begin(), state.m_text.end(), ' ', '*');
        state.m_enabled =
            crossword && m_crossword->GetSearchWord().m_nLength > 0 && !state.m_text.empty();
        return true;
    }
    // commands of the crossword views: only a view with the focus handles them
    case ID_SHOW_LETTERS:
    case ID_SHOW_WORD_NUMBERS:
    case ID_SHOW_SEARCH_NUMBERS:
    case ID_SHOW_LETTER_NUMBERS:
    case ID_SHOW_GRID:
    case ID_SLICE_XZ:
    case ID_SLICE_YZ:
    case ID_SLICE_NONE:
    case ID_SLICE_XY:
    case ID_RESET_VIEW:
    case ID_PAPER_WHITE:
    case ID_PAPER_TEXTURED:
    case ID_PAPER_NONE:
    case ID_HELP_WORD:
        state.m_enabled = false;
        return true;
    default:
        return false;
    }
}

bool CCrucinetDoc::GetStatistics(CStatistics& statistics) const
{
    if (!m_crossword || Busy())
        return false;
    CCW& cw = *m_crossword;
    statistics.m_words = cw.WordsCount();
    statistics.m_sizeX = cw.GetCWSizeX();
    statistics.m_sizeY = cw.GetCWSizeY();
    statistics.m_sizeZ = cw.GetCWSizeZ();
    statistics.m_type = cw.GetCNType();
    cw.GetStatInfo(&statistics.m_correct, &statistics.m_wrong, &statistics.m_helps);
    CNStringD typed = cw.GetTypedSearchWord();
    statistics.m_typedSearchWord.clear();
    if (typed.m_pData != nullptr && typed.m_nLength > 0)
        statistics.m_typedSearchWord.assign(reinterpret_cast<const char*>(typed.m_pData),
                                            static_cast<size_t>(typed.m_nLength));
    CNFree(typed.m_pData);
    return true;
}

void CCrucinetDoc::OnViewLayoutChanged()
{
    // The layout dialog is refused while a run is on; the crossword being
    // built gets no views but the preview channel.
    if (Busy())
        return;
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordGoing); });
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eLayoutChanged); });
    SetModifiedFlag(true); // the layout is part of the file
}

// ---------------------------------------------------------------------------
// Word list

void CCrucinetDoc::RowsRemoved(int, int)
{
    m_idleStale = true;
    // an emptied list holds no row the crossword could use
    if (m_wordList.IsEmpty())
        m_crosswordStale = 1;
}

void CCrucinetDoc::RemoveUnusedWords()
{
    // While the crossword is stale no row counts as used; removing them all
    // then would empty the list, so nothing is removed.
    if (!m_crossword || m_crosswordStale)
        return;
    for (int row = m_wordList.Count() - 1; row >= 0; --row)
        if (!IsWordUsed(row))
            m_wordList.Remove(row);
    m_crosswordStale = 1;
}

bool CCrucinetDoc::IsWordUsed(int row) const
{
    if (!m_crossword || m_crosswordStale || row < 0 || row >= m_wordList.Count())
        return false;
    const std::string& p = m_wordList.Puzzlewords()[static_cast<size_t>(row)];
    for (int i = 0; i < m_crossword->WordsCount(); ++i)
    {
        unsigned char* text = nullptr;
        const int length = m_crossword->GetCWWord(i, &text);
        if (length >= 0 && static_cast<size_t>(length) == p.size() &&
            (length == 0 || (text != nullptr && std::memcmp(text, p.data(), p.size()) == 0)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Views

std::vector<EDocView> CCrucinetDoc::ViewList(TCNType type, bool hasDescriptions,
                                             const CTabLayout& layout)
{
    std::vector<EDocView> views;
    views.push_back(type == eTypeZahlen ? eDocViewLetterTable : eDocViewWordList);
    if (hasDescriptions)
        views.push_back(eDocViewClueText);
    const int count = std::clamp(layout.m_count, 0, LAYOUT_MAX_ENTRIES);
    for (int i = 0; i < count; ++i)
    {
        switch (layout.m_entries[static_cast<size_t>(i)].m_kind)
        {
        case LAYOUT_KIND_3D:
            views.push_back(eDocView3D);
            break;
        case LAYOUT_KIND_GL:
            views.push_back(eDocViewGL);
            break;
        case LAYOUT_KIND_FLAT:
            // a floating flat view's bar is created in its entry's place
            views.push_back(eDocViewFlat);
            break;
        default:
            break;
        }
    }
    return views;
}

TCNType CCrucinetDoc::CurrentType() const
{
    if (m_crossword)
        return m_crossword->GetCNType();
    return m_settings != nullptr ? m_settings->m_generation.m_type : eTypeClassic;
}

std::vector<EDocView> CCrucinetDoc::ViewList() const
{
    return ViewList(CurrentType(), m_crossword ? m_crossword->IsDescription() : true, m_layout);
}
