/*
 * Holds one crossword together with its word list and view layout, and takes it from the start of
 * a generation run to the solved puzzle. StartGeneration drops the current crossword and starts a
 * run; DeliverNewCrossword later fetches the result and passes it to OnNewCrossword, which keeps
 * or rejects it. Whoever replaces m_crossword first takes m_watcher off the old one, then puts it
 * on the new one. m_crosswordStale ties the crossword to the word list: while it is set, no row
 * counts as used. Command states, statistics and the list of views are worked out from the same
 * members on request.
 */
#include "document/crucinetdoc.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "lang/stringids.h"
#include "wordlist/derive.h"

CCrucinetDoc::CCrucinetDoc(CDocPrompts& prompts, CDocumentSettings* settings)
    : m_prompts(prompts), m_settings(settings),
      m_generation(
          *this, [this] { TellObservers([](CDocObserver& o) { o.WorkerStarted(); }); },
          [this] { TellObservers([](CDocObserver& o) { o.WorkerFinished(); }); })
{
    // The document observes its own list, so that RowsRemoved can mark the idle run and the
    // crossword as out of date.
    m_wordList.AddObserver(this);
}

CCrucinetDoc::~CCrucinetDoc()
{
    m_wordList.RemoveObserver(this);
}

void CCrucinetDoc::AddObserver(CDocObserver* observer)
{
    // Null and a second registration are ignored, so an observer is told once per event.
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
    // A refusal here leaves the document untouched; a failure of Start further down comes after
    // the old crossword has gone.
    if (Busy() || m_settings == nullptr)
        return false;

    // The old crossword goes; until the hand-over the document has none, and
    // no row counts as used.
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordGoing); });
    m_generation.Reset();
    // Must come before the reset: UnwatchCrossword does nothing once m_crossword is null.
    UnwatchCrossword();
    m_crossword.reset();
    m_crosswordStale = 1;

    m_request = request;
    m_settings->m_generation = request.m_settings;
    m_settings->m_searchMode = request.m_searchMode;
    m_layout = request.m_layout;
    // Keeps the count within the entries array, so a count of -1 becomes 0.
    m_layout.m_count = std::clamp(m_layout.m_count, 0, LAYOUT_MAX_ENTRIES);

    // the framework's new-document step: a new document has no path and no changes
    m_pathName.clear();
    SetModifiedFlag(false);

    // Told before Start, so a failed start has to tell RunEnded as well to keep the pair complete.
    TellObservers([this](CDocObserver& o) { o.RunStarted(*this); });
    if (!m_generation.Start(request, m_wordList.Puzzlewords(), m_wordList.Descriptions(),
                            NextSeed(request.m_seed)))
    {
        TellObservers([this](CDocObserver& o) { o.RunEnded(*this); });
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The takeover

void CCrucinetDoc::DeliverNewCrossword()
{
    // Answers nothing when no result is waiting. Otherwise OnNewCrossword takes over the pointer,
    // the hand-over is finished, and only then do observers hear that the run ended.
    CCW* result = nullptr;
    if (!m_generation.TakeResult(result))
        return;
    OnNewCrossword(result);
    m_generation.FinishHandOver();
    TellObservers([this](CDocObserver& o) { o.RunEnded(*this); });
}

// Judges a result by its word count: null counts as 0 words, 4 words are rejected with a message,
// 5 are accepted. When the result already is the current crossword, `owned` stays null, so the
// object never has two owners.
void CCrucinetDoc::OnNewCrossword(CCW* result)
{
    // Owns the result while it is not the current crossword.
    std::unique_ptr<CCW> owned(result != m_crossword.get() ? result : nullptr);
    // Without settings the result is dropped: `owned` deletes it on return.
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
        // Cleared before observers are told, so that IsWordUsed already answers for the new
        // crossword when they ask.
        m_crosswordStale = 0;
        if (owned)
        {
            UnwatchCrossword();
            m_crossword = std::move(owned);
        }
        WatchCrossword();
    }
    // Also told after a rejection; m_crossword is then null, and the document is not marked as
    // modified.
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordFromRun); });
    if (m_crossword)
        SetModifiedFlag(true);
}

void CCrucinetDoc::WatchCrossword()
{
    if (m_crossword)
        m_crossword->AddView(&m_watcher);
    // a crossword opened solved is no news
    m_solvedTold = m_crossword && m_crossword->IsSolved();
}

void CCrucinetDoc::SolvingChanged()
{
    // Every change of the solving state marks the document as modified, but PuzzleSolved is told
    // once per watched crossword. Spoiling a solved puzzle and solving it again tells nothing new,
    // because only WatchCrossword sets m_solvedTold back.
    SetModifiedFlag(true);
    if (m_solvedTold || !m_crossword || !m_crossword->IsSolved())
        return;
    // Set before telling, so a change made by an observer during the notice does not announce the
    // solution twice.
    m_solvedTold = true;
    TellObservers([this](CDocObserver& o) { o.PuzzleSolved(*this); });
}

void CCrucinetDoc::UnwatchCrossword()
{
    if (m_crossword)
        m_crossword->RemoveView(&m_watcher);
}

uint32_t CCrucinetDoc::NextSeed(const std::optional<uint32_t>& seed) const
{
    // A given seed is used as it stands, 0 included; otherwise the clock's tick count, cut to its
    // low 32 bits, serves.
    if (seed)
        return *seed;
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Gives the active run if there is one, else an idle run that is built on first use and kept. The
// idle run is rebuilt once m_idleStale is set, which destroys the previous one, so callers must
// not keep the reference across calls.
CDocCallBack& CCrucinetDoc::Target()
{
    if (CGenerationRun* run = m_generation.ActiveRun())
        return *run;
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
    // A reused run gets the settings pointer again, since it may differ from the one it was built
    // with.
    return *m_idleRun;
}

// ---------------------------------------------------------------------------
// Commands

bool CCrucinetDoc::UpdateCommand(int id, CCommandState& state) const
{
    // The answer says whether the id is known here, not whether the command is enabled; for an
    // unknown id the state is left at its defaults.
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
            // The typed word comes in a buffer the caller has to free, so it is copied into m_text
            // first.
            CNFree(typed.m_pData);
        }
        // Spaces stand for letters not yet typed and are shown as stars: "H US" becomes "H*US".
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
    case ID_CHECK_LETTER:
    case ID_CHECK_WORD:
    case ID_CHECK_PUZZLE:
    case ID_REVEAL_LETTER:
    case ID_REVEAL_PUZZLE:
        state.m_enabled = false;
        return true;
    default:
        return false;
    }
}

bool CCrucinetDoc::GetStatistics(CStatistics& statistics) const
{
    // On false the statistics are left as the caller passed them.
    if (!m_crossword || Busy())
        return false;
    CCW& cw = *m_crossword;
    statistics.m_words = cw.WordsCount();
    statistics.m_sizeX = cw.GetCWSizeX();
    statistics.m_sizeY = cw.GetCWSizeY();
    statistics.m_sizeZ = cw.GetCWSizeZ();
    statistics.m_type = cw.GetCNType();
    cw.GetStatInfo(&statistics.m_correct, &statistics.m_wrong, &statistics.m_helps);
    statistics.m_figures = CNPuzzleFigures(cw);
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
    // Both notices go out although m_crossword stays the same object: observers let go of it
    // first, then take it up again under the new layout.
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordGoing); });
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eLayoutChanged); });
    SetModifiedFlag(true); // the layout is part of the file
}

// ---------------------------------------------------------------------------
// Word list

void CCrucinetDoc::RowsRemoved(int, int)
{
    // The idle run was built from the columns before the removal, so Target has to build a new
    // one.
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
    // Runs from the last row down, because a removal shifts the rows behind it: with rows 0 to 3,
    // removing row 3 and then row 1 leaves the index of row 0 valid.
    for (int row = m_wordList.Count() - 1; row >= 0; --row)
        if (!IsWordUsed(row))
            m_wordList.Remove(row);
    // From here IsWordUsed answers false for every row, and a second call returns at once, until
    // the flag is cleared.
    m_crosswordStale = 1;
}

bool CCrucinetDoc::IsWordUsed(int row) const
{
    if (!m_crossword || m_crosswordStale || row < 0 || row >= m_wordList.Count())
        return false;
    // Compares bytes, so case and code page matter, and rows with equal puzzle words all count as
    // used. Lengths are compared first; two empty texts match without touching the pointer, which
    // may be null.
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
    // The order is part of the file format, as view states are stored by position in this list. A
    // classic crossword with clues and the entries 3D and flat gives word list, clue text, 3D,
    // flat. Entries of unknown kind add nothing, so a position here is not a layout index.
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
    // Without a crossword the type set for the next generation counts, and classic if there are no
    // settings.
    return m_settings != nullptr ? m_settings->m_generation.m_type : eTypeClassic;
}

std::vector<EDocView> CCrucinetDoc::ViewList() const
{
    // Without a crossword the clue text view is included.
    return ViewList(CurrentType(), m_crossword ? m_crossword->IsDescription() : true, m_layout);
}
