// The one document of the program: the word list, the current crossword, the
// generation run (a worker thread driving the generator) and the *.cnq file.
// It answers the generator through CDocCallBack (from the run's copies),
// tells its observers what happened and asks a person only through its
// prompts; it reads no window state: a New arrives as one request.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "commands/commandids.h"
#include "crossword/crossword.h"
#include "crossword/figures.h"
#include "cubewright/cubewright.h"
#include "document/callbackrelay.h"
#include "document/dochost.h"
#include "document/generationcontroller.h"
#include "document/generationrequest.h"
#include "document/generationrun.h"
#include "document/previewchannel.h"
#include "document/settings.h"
#include "document/wordlist.h"

class CArchive;

// Version of the *.cnq file; the second 32-bit word of every document.
constexpr int32_t DOCUMENT_FILE_VERSION = 20;

// What the update handler of a command answers.
struct CCommandState
{
    bool m_enabled = true;
    bool m_checked = false;
    int m_textId = 0;   // a numbered text to show instead of m_text (0: none)
    std::string m_text; // the search word field's text (ID_SEARCH_WORD)
};

// The figures of the statistics dialog.
struct CStatistics
{
    int m_words = 0;
    int m_sizeX = 0, m_sizeY = 0, m_sizeZ = 0;
    int m_type = 0;
    long m_correct = 0, m_wrong = 0, m_helps = 0;
    std::string m_typedSearchWord;
    CCWFigures m_figures;
};

// What opening a file came to.
enum EOpenResult
{
    eOpened,
    eOpenUnreadable, // the file cannot be read (now: it may come back)
    eOpenDamaged,    // damaged, cut short or of another version (for good)
    eOpenBusy        // a run is going
};

class CCrucinetDoc : public CDocCallBackRelay, private CWordListObserver
{
public:
    // The prompts and the settings outlive the document.
    CCrucinetDoc(CDocPrompts& prompts, CDocumentSettings* settings);
    ~CCrucinetDoc() override;
    CCrucinetDoc(const CCrucinetDoc&) = delete;
    CCrucinetDoc& operator=(const CCrucinetDoc&) = delete;

    // Observers are not owned; register them before the first run and keep
    // them until the document goes (the worker tells them too).
    void AddObserver(CDocObserver* observer);
    void RemoveObserver(CDocObserver* observer);
    CDocPrompts& Prompts() { return m_prompts; }
    // The settings the document shares with the program (may be null).
    CDocumentSettings* Settings() const { return m_settings; }

    // ---- the file
    // Opens path; silent: no message about a failure (the start-up reopen).
    EOpenResult Open(const std::string& path, bool silent = false);
    bool OnOpenDocument(const std::string& path) { return Open(path) == eOpened; }
    bool OnSaveDocument(const std::string& path);
    // Asks to save a modified document: false keeps it (Cancel, failed
    // save). No: the changes are given up (the caller goes on without them).
    bool SaveModified();
    // Store writes the whole file; load reads it into temporaries and takes
    // it over only when every byte was sound (CArchiveException otherwise).
    void Serialize(CArchive& ar);
    // The document file's bytes as a save would write them; false without a
    // crossword or during a run.
    bool SaveToBytes(std::string& bytes);
    // Opens a document from its file's bytes under path (empty: untitled),
    // marked modified: the restoring of a kept copy. False (nothing changed)
    // when the bytes are not a sound document; error says why.
    bool OpenFromBytes(const std::string& bytes, const std::string& path, std::string& error);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::string& GetPathName() const { return m_pathName; }
    // The view states the last file held, by slot of ViewList(), for the
    // windows to take when it was loaded.
    const std::vector<CViewState>& LoadedViewStates() const { return m_loadedStates; }

    // ---- generation control (user-interface thread)
    // Starts a run of the request (checked by the caller); false while a run
    // is going or when the worker cannot start.
    bool StartGeneration(const CGenerationRequest& request);
    // Takes over `result` (owning it unless it is the current crossword).
    void OnNewCrossword(CCW* result);
    void UpdateGeneratorTime(int seconds) { m_generation.UpdateTime(seconds); }
    // Takes the result the worker waits to hand over and lets the worker end.
    void DeliverNewCrossword();
    // From the start of a run to the end of its hand-over: New, Open, Save,
    // the layout change and the statistics are refused meanwhile.
    bool Busy() const { return m_generation.Busy(); }
    // The worker of the last request has not ended yet.
    bool IsGenerationActive() const { return m_generation.IsActive(); }
    void RequestStop() { m_generation.RequestStop(); } // the Stop command (ID_STOP)
    // The generator's pause flag while a run is on.
    void SetGeneratorPause(bool pause) { m_generation.SetPause(pause); }
    bool IsGeneratorPaused() { return m_generation.IsPaused(); }
    // The words of the last run as it builds its crossword, for the preview
    // and the status bar's word count; null before the first run. It stays
    // until the next run starts, so the last words can be drained after the
    // hand-over.
    CPreviewChannel* GetPreviewChannel() const { return m_generation.Preview(); }
    // The try the last best-of-tries run kept (from 1); 0 for none.
    int LastBestTry() const { return m_generation.BestTry(); }
    // The callback answers outside a run come from the live settings and
    // word list, with a random source of this seed (none: the time).
    void SetIdleSeed(std::optional<uint32_t> seed)
    {
        m_idleSeed = seed;
        m_idleStale = true;
    }

    // ---- commands
    // The update handler of command id; false when the document does not
    // handle the command.
    bool UpdateCommand(int id, CCommandState& state) const;
    // Statistics (ID_STATISTICS); false without a crossword or while running.
    bool GetStatistics(CStatistics& statistics) const;
    // After the view layout dialog changed the layout (ID_VIEW_LAYOUT).
    void OnViewLayoutChanged();

    // ---- word list
    CWordList& WordList() { return m_wordList; }
    const CWordList& WordList() const { return m_wordList; }
    void RemoveUnusedWords();
    bool IsWordUsed(int row) const;
    // No row counts as used until the next generated crossword is attached
    // (redoing a removal of the unused rows).
    void MarkCrosswordStale() { m_crosswordStale = 1; }

    // ---- state
    // The current crossword; null from the start of a run to its hand-over
    // (the crossword being built belongs to the worker until then).
    CCW* GetCrossword() const { return m_crossword.get(); }
    const CTabLayout& GetLayout() const { return m_layout; }
    void SetLayout(const CTabLayout& layout) { m_layout = layout; }
    int GetActiveTab() const { return m_activeTab; }
    bool IsCrosswordStale() const { return m_crosswordStale != 0; }
    // The type of the current crossword, or of the settings without one.
    TCNType CurrentType() const;
    // The document's view windows that keep a state, in file order, for the
    // current crossword and layout.
    std::vector<EDocView> ViewList() const;
    static std::vector<EDocView> ViewList(TCNType type, bool hasDescriptions,
                                          const CTabLayout& layout);

protected:
    // The run that answers the generator: the current one while its worker
    // is active; otherwise one made from the live settings and word list, as
    // the next request would start it.
    CDocCallBack& Target() override;

private:
    // Registered on the current crossword once it is the document's: the
    // solver's changes (typed, deleted or revealed letters, marks) make the
    // document modified, so closing asks to save them, and may solve the
    // puzzle. Focus moves and slices do not.
    class CSolvingWatcher : public CCNBase
    {
    public:
        explicit CSolvingWatcher(CCrucinetDoc& doc) : m_doc(doc) {}
        void ChangeLetter(int) override { m_doc.SolvingChanged(); }
        void ChangeLetter(CNPoint, CNPoint, EFocusMove) override { m_doc.SolvingChanged(); }
        void MarkKreuzLetterChanged(CNPoint) override { m_doc.SolvingChanged(); }
        void ChangeWord() override { m_doc.SolvingChanged(); }

    private:
        CCrucinetDoc& m_doc;
    };
    void SolvingChanged();
    void WatchCrossword();
    void UnwatchCrossword();

    // CWordListObserver: the idle answers follow the list
    void RowsInserted(int, int) override { m_idleStale = true; }
    void RowsRemoved(int first, int count) override;
    void RowsChanged(int, int) override { m_idleStale = true; }

    // Tells every observer; one may leave while it is told.
    template <typename Tell> void TellObservers(Tell tell)
    {
        const std::vector<CDocObserver*> observers = m_observers;
        for (CDocObserver* o : observers)
            if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
                tell(*o);
    }
    uint32_t NextSeed(const std::optional<uint32_t>& seed) const;
    bool WriteFile(const std::string& path, std::string& error);
    // Reads a whole document from in and takes it over when it is sound.
    EOpenResult ReadDocument(std::iostream& in, const std::string& path, bool silent);

    CDocPrompts& m_prompts;
    std::vector<CDocObserver*> m_observers;

    // members in the order of the document's data model; the stop, cancel
    // and running flags, the word cursor and the generator belong to the run
    int32_t m_crosswordStale = 1;
    CTabLayout m_layout;
    CDocumentSettings* m_settings;
    std::unique_ptr<CCW> m_crossword;
    CWordList m_wordList;

    // framework state
    bool m_modified = false;
    CSolvingWatcher m_watcher{*this};
    // The solved puzzle was told (or the crossword came solved).
    bool m_solvedTold = false;
    std::string m_pathName;
    int m_activeTab = -1;
    std::vector<CViewState> m_loadedStates;

    // generation
    CGenerationRequest m_request; // of the current or last run
    std::unique_ptr<CGenerationRun> m_idleRun;
    bool m_idleStale = true;
    std::optional<uint32_t> m_idleSeed;
    // last: it ends a run still going before the rest goes
    CGenerationController m_generation;
};
