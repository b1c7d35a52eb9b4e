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

bool ValidRow(int row, const std::vector<std::string>& list)
{
    return row >= 0 && static_cast<size_t>(row) < list.size();
}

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

CCrucinetDoc::CCrucinetDoc(CDocHost& host, CDocumentSettings* settings)
    : m_host(host), m_settings(settings)
{
}

CCrucinetDoc::~CCrucinetDoc()
{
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

// ---------------------------------------------------------------------------
// The new-crossword request

bool CCrucinetDoc::OnNewDocument()
{
    if (Busy() || m_settings == nullptr)
        return true;

    if (m_firstRequest)
    {
        // start-up: reopen the last document instead of generating
        const std::string last = m_host.GetLastFile();
        if (!last.empty())
            m_host.OpenDocumentFile(last);
        m_firstRequest = false;
        return true;
    }

    if (!m_host.HasMainFrame())
        return true;
    m_host.ShowOptionPane(0);

    GenerationSettings& s = m_settings->m_generation;
    if (m_words.empty() || m_puzzlewords.empty() || m_descriptions.empty())
    {
        if (!m_host.NewCrosswordDialog(s))
            return true;
        m_host.ShowSettings();
    }
    if (!m_host.ReadSettings(false))
        return true;
    if (s.m_searchWordMode == 2 && s.m_searchWord.empty())
    {
        m_host.Message(eStrSearchWordEmpty, eMsgOk, {});
        return true;
    }
    if (!CheckPuzzlewords() || !CheckWordsFitSize() || !CheckDescriptions(s.m_type) ||
        !m_host.ValidateSizePage())
        return true;

    m_host.DetachAllViews();
    if (s.m_searchWordMode == 1)
        s.m_searchWord = m_host.GetRandomSearchWord();
    s.m_searchWord = UpperCasePuzzleword(s.m_searchWord, m_host.GetWordLCID());

    // The old crossword goes; until the hand-over the document has none, and
    // no row counts as used.
    JoinWorker();
    m_run.reset();
    UnwatchCrossword();
    m_crossword.reset();
    m_crosswordStale = 1;

    if (s.m_type >= eTypeClassic && s.m_type <= eTypeKreuz)
        m_layout = m_settings->m_layoutTables[static_cast<size_t>(s.m_type)];
    m_layout.m_count = std::clamp(m_layout.m_count, 0, LAYOUT_MAX_ENTRIES);
    m_host.SetTitleForType(s.m_type);
    m_host.EnableBars(false);

    // the framework's new-document step: a new document has no path and no changes
    m_pathName.clear();
    SetModifiedFlag(false);

    // The worker's own copies: edits of the settings or the word list from
    // here on do not reach the run.
    m_run = std::make_unique<CGenerationRun>(&s, m_puzzlewords, m_descriptions, NextSeed());
    m_run->m_placementPauseMs = m_placementPauseMs;
    m_run->m_searchMode = m_settings->m_searchMode;
    m_run->m_searchSeconds = m_searchSeconds;
    m_run->m_tries = m_tries;
    m_run->PrepareCrossword();
    m_host.ShowPreview();

    // Running from here on, so that no second request slips in before the
    // worker has begun.
    m_run->m_running = true;
    m_workerActive = true;
    try
    {
        m_worker = std::thread(&CCrucinetDoc::GenerationWorker, this, m_run.get());
    }
    catch (const std::system_error&)
    {
        m_run->m_running = false;
        m_workerActive = false;
        m_host.EnableBars(true);
        return false;
    }
    return true;
}

bool CCrucinetDoc::CheckPuzzlewords()
{
    const auto anyPuzzleword = [this]
    {
        return std::any_of(m_puzzlewords.begin(), m_puzzlewords.end(),
                           [](const std::string& p) { return !p.empty(); });
    };
    const size_t before = m_puzzlewords.size();
    if (before > 0 && anyPuzzleword())
        return true;
    if (m_words.empty())
    {
        m_host.ShowWordListTab();
        m_host.Message(eStrNoWords, eMsgOk, {});
        return false;
    }
    if (m_host.Message(eStrDeriveQuestion, eMsgYesNo, {}) != eAnswerYes)
        return false;
    if (!m_host.PuzzlewordDialog(-1))
        return false;
    return before == 0 ? !m_puzzlewords.empty() : anyPuzzleword();
}

bool CCrucinetDoc::CheckWordsFitSize()
{
    if (m_puzzlewords.empty())
        return false;
    if (m_puzzlewords.size() <= 10)
    {
        m_host.Message(eStrTooFewWords, eMsgOk, {10});
        return false;
    }
    GenerationSettings& s = m_settings->m_generation;
    const auto fitting = [this](int size)
    {
        return std::count_if(m_puzzlewords.begin(), m_puzzlewords.end(),
                             [size](const std::string& p)
                             { return p.size() <= static_cast<size_t>(size); });
    };
    const int m = std::max({s.m_sizeX, s.m_sizeY, s.m_sizeZ});
    if (fitting(m) >= 10)
        return true;
    for (int k = m + 1; k <= 50; ++k)
    {
        if (fitting(k) < 10)
            continue;
        if (m_host.Message(eStrSizeQuestion, eMsgYesNo, {k, k, k}) != eAnswerYes)
            return false;
        s.m_sizeX = s.m_sizeY = s.m_sizeZ = k;
        return true;
    }
    m_host.Message(eStrNoCrossword, eMsgOk, {});
    return false;
}

bool CCrucinetDoc::CheckDescriptions(TCNType type)
{
    if (m_descriptions.empty())
        return false;
    const auto empty = std::count_if(m_descriptions.begin(), m_descriptions.end(),
                                     [](const std::string& d) { return d.empty(); });
    if (empty == 0 || type != eTypeClassic)
        return true;
    m_host.ShowWordListTab();
    if (static_cast<size_t>(empty) == m_descriptions.size())
    {
        m_host.Message(eStrNoClues, eMsgOk, {});
        return false;
    }
    return m_host.Message(eStrSomeClues, eMsgYesNo, {}) == eAnswerYes;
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
    m_host.StartGenerationTimer();
    CCW* result = nullptr;
    try
    {
        result = generator->Create(run->Crossword());
    }
    catch (const std::exception&)
    {
        result = nullptr; // an engine failure is an empty result, not the end of the program
    }
    m_host.StopGenerationTimer();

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
        m_host.HandOverPending();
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
}

void CCrucinetDoc::OnNewCrossword(CCW* result)
{
    // Owns the result while it is not the current crossword.
    std::unique_ptr<CCW> owned(result != m_crossword.get() ? result : nullptr);
    if (!m_host.HasMainFrame() || m_settings == nullptr)
        return;
    m_host.EnableBars(true);

    const GenerationSettings& s = m_settings->m_generation;
    // The word page shows the result, which may be the generator's snapshot
    // and not the crossword the run started with.
    const bool hasDescriptions = result == nullptr || result->IsDescription();
    if (!m_host.PrepareWordPage(s.m_type, hasDescriptions))
        return;

    const int n = result != nullptr ? result->WordsCount() : 0;
    if (n < 5)
    {
        m_host.Message(eStrNoCrossword, eMsgOk, {s.m_sizeX, s.m_sizeY, s.m_sizeZ});
        owned.reset();
        UnwatchCrossword();
        m_crossword.reset();
    }
    else
    {
        result->SetLCID(m_host.GetDictionaryLCID());
        CFontRecord font;
        if (m_host.GetDictionaryFont(font))
        {
            m_settings->ViewFont = font;
            m_settings->LabelFont = font;
        }
        m_host.UpdateSearchFieldFont();
        RefreshViews();
    }

    if (n > 4)
        m_host.RebuildTabs(m_layout);
    else
        m_host.RemoveCrosswordTabs();
    m_host.AttachAllViews(n >= 5 ? result : nullptr, true);
    m_host.WordGridChanged(-1, false);

    if (n >= 5)
    {
        m_crosswordStale = 0;
        SetModifiedFlag(true);
        m_host.ShowOptionPane(1);
        if (owned)
        {
            UnwatchCrossword();
            m_crossword = std::move(owned);
        }
        WatchCrossword();
    }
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

void CCrucinetDoc::RefreshViews()
{
    m_host.RefreshViews();
}

uint32_t CCrucinetDoc::NextSeed() const
{
    if (m_seed)
        return *m_seed;
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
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
            state.m_textId = 51492;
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
    m_host.DetachAllViews();
    m_host.RebuildTabs(m_layout);
    m_host.AttachAllViews(m_crossword.get(), true);
    SetModifiedFlag(true); // the layout is part of the file
}

// ---------------------------------------------------------------------------
// Word list

void CCrucinetDoc::WordListChanged()
{
    m_idleStale = true;
    m_host.DocumentChanged(eDocChangeWordList);
}

bool CCrucinetDoc::AddListWord(const std::string& word, const std::string& puzzleword,
                               const std::string& description, bool notifyGrid, bool scroll)
{
    m_words.push_back(word);
    m_puzzlewords.push_back(puzzleword);
    m_descriptions.push_back(description);
    WordListChanged();
    m_host.ShowWordListTab();
    if (notifyGrid)
        m_host.WordGridChanged(static_cast<int>(m_words.size()) - 1, scroll);
    return true;
}

bool CCrucinetDoc::SetListWord(int row, const std::string& text)
{
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    if (!ValidRow(row, m_words))
        return false;
    if (!t.empty())
        for (size_t i = 0; i < m_words.size(); ++i)
            if (static_cast<int>(i) != row && m_words[i] == t)
                return false;
    if (t.empty())
    {
        RemoveListWord(row);
        return true;
    }
    m_words[static_cast<size_t>(row)] = t;
    WordListChanged();
    return true;
}

bool CCrucinetDoc::SetListPuzzleword(int row, const std::string& text)
{
    if (!ValidRow(row, m_puzzlewords))
        return false;
    m_puzzlewords[static_cast<size_t>(row)] = text;
    WordListChanged();
    return true;
}

bool CCrucinetDoc::SetListDescription(int row, const std::string& text)
{
    if (!ValidRow(row, m_descriptions))
        return false;
    m_descriptions[static_cast<size_t>(row)] = text;
    WordListChanged();
    return true;
}

void CCrucinetDoc::RemoveListWord(int row)
{
    if (!ValidRow(row, m_words))
        return;
    m_words.erase(m_words.begin() + row);
    m_puzzlewords.erase(m_puzzlewords.begin() + row);
    m_descriptions.erase(m_descriptions.begin() + row);
    WordListChanged();
    if (m_words.empty())
        m_host.ClearFixedLocales();
}

bool CCrucinetDoc::InsertListWord(int row, const std::string& word, const std::string& puzzleword,
                                  const std::string& description)
{
    if (row < 0 || row > GetListCount())
        return false;
    m_words.insert(m_words.begin() + row, word);
    m_puzzlewords.insert(m_puzzlewords.begin() + row, puzzleword);
    m_descriptions.insert(m_descriptions.begin() + row, description);
    WordListChanged();
    return true;
}

std::string CCrucinetDoc::GetListWord(int row) const
{
    return ValidRow(row, m_words) ? m_words[static_cast<size_t>(row)] : std::string();
}

std::string CCrucinetDoc::GetListPuzzleword(int row) const
{
    return ValidRow(row, m_puzzlewords) ? m_puzzlewords[static_cast<size_t>(row)] : std::string();
}

std::string CCrucinetDoc::GetListDescription(int row) const
{
    return ValidRow(row, m_descriptions) ? m_descriptions[static_cast<size_t>(row)] : std::string();
}

int CCrucinetDoc::ClearWords()
{
    m_words.clear();
    m_puzzlewords.clear();
    m_descriptions.clear();
    WordListChanged();
    m_host.WordGridChanged(-1, false);
    m_crosswordStale = 1;
    m_host.ClearFixedLocales();
    return 0;
}

void CCrucinetDoc::RemoveUnusedWords()
{
    // While the crossword is stale no row counts as used; removing them all
    // then would empty the list, so nothing is removed.
    if (!m_crossword || m_crosswordStale)
        return;
    for (int row = GetListCount() - 1; row >= 0; --row)
        if (!IsWordUsed(row))
            RemoveListWord(row);
    m_crosswordStale = 1;
}

bool CCrucinetDoc::IsWordUsed(int row) const
{
    if (!m_crossword || m_crosswordStale || !ValidRow(row, m_puzzlewords))
        return false;
    const std::string& p = m_puzzlewords[static_cast<size_t>(row)];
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

void CCrucinetDoc::DerivePuzzlewords(const std::vector<unsigned char>& from,
                                     const std::vector<unsigned char>& to, int n)
{
    if (from.empty() || from.size() != to.size())
        return;
    const int count = GetListCount();
    const int first = n < 0 ? 0 : std::max(0, count - n);
    const uint32_t lcid = m_host.GetWordLCID();
    for (int row = first; row < count; ++row)
        m_puzzlewords[static_cast<size_t>(row)] =
            DerivePuzzleword(m_words[static_cast<size_t>(row)], from, to, lcid);
    WordListChanged();
}

// ---------------------------------------------------------------------------
// Callback answers (worker thread while a run is on)

CGenerationRun& CCrucinetDoc::CallBackRun()
{
    if (m_run && m_workerActive)
        return *m_run;
    const GenerationSettings* settings =
        m_settings != nullptr ? &m_settings->m_generation : nullptr;
    if (!m_idleRun || m_idleStale)
    {
        m_idleRun =
            std::make_unique<CGenerationRun>(settings, m_puzzlewords, m_descriptions, NextSeed());
        m_idleStale = false;
    }
    else
        m_idleRun->SetSettings(settings);
    return *m_idleRun;
}

CNPoint CCrucinetDoc::GetCWSize()
{
    return CallBackRun().GetCWSize();
}

CNPoint CCrucinetDoc::GetReservedPoint()
{
    return CNPoint(1, 1, 0);
}

int CCrucinetDoc::GetBudget()
{
    return 100000;
}

int CCrucinetDoc::GetTimeLimit()
{
    return CallBackRun().GetTimeLimit();
}

int CCrucinetDoc::GetBigTimeLimit()
{
    return CallBackRun().GetBigTimeLimit();
}

TCNType CCrucinetDoc::GetCWType()
{
    return CallBackRun().GetCWType();
}

bool CCrucinetDoc::IsStopRequested()
{
    return CallBackRun().IsStopRequested();
}

bool CCrucinetDoc::IsCancelRequested()
{
    return CallBackRun().IsCancelRequested();
}

bool CCrucinetDoc::ClearStop()
{
    CallBackRun().ClearStop();
    return false;
}

bool CCrucinetDoc::IsRunning()
{
    return CallBackRun().IsRunning();
}

bool CCrucinetDoc::UseSearchWord()
{
    return CallBackRun().UseSearchWord();
}

bool CCrucinetDoc::IsSequential()
{
    return CallBackRun().IsSequential();
}

void CCrucinetDoc::OnSearchWordDropped(int, int) {}

void CCrucinetDoc::GetSearchWordText(int* length, char** text)
{
    CallBackRun().GetSearchWordText(length, text);
}

bool CCrucinetDoc::GetNextWord(CNStringS* word, unsigned char letter1, unsigned char letter2,
                               int* position)
{
    return CallBackRun().GetNextWord(word, letter1, letter2, position);
}

int CCrucinetDoc::FindDescription(unsigned char** text, CNStringS word)
{
    return CallBackRun().FindDescription(text, word);
}

void CCrucinetDoc::GetWordCursor(int** where)
{
    if (where != nullptr && *where != nullptr)
        **where = CallBackRun().GetWordCursor();
}

void CCrucinetDoc::ResetWordCursor()
{
    CallBackRun().SetWordCursor(-1);
}

void CCrucinetDoc::SetWordCursor(int value)
{
    CallBackRun().SetWordCursor(value);
}

int CCrucinetDoc::GetWordCount()
{
    return CallBackRun().GetWordCount();
}

bool CCrucinetDoc::KeepGoing()
{
    return true;
}

bool CCrucinetDoc::CanContinue()
{
    return true;
}

int CCrucinetDoc::GetRandom(bool)
{
    // The source is seeded once per run (from the time or the fixed seed);
    // a reseed request draws on, so positions drawn within one second differ
    // and a seeded run stays reproducible.
    return CallBackRun().GetRandom();
}

int CCrucinetDoc::GetReservedFlag()
{
    return 1;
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

std::vector<EDocView> CCrucinetDoc::ViewList() const
{
    if (m_crossword)
        return ViewList(m_crossword->GetCNType(), m_crossword->IsDescription(), m_layout);
    const TCNType type = m_settings != nullptr ? m_settings->m_generation.m_type : eTypeClassic;
    return ViewList(type, true, m_layout);
}
