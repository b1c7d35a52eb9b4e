// The one document of the program: the word list, the current crossword, the
// generation run (a worker thread driving the generator) and the *.cnq file.
// It answers the generator through CDocCallBack and reaches windows, message
// boxes and dictionary services only through its CDocHost.
#pragma once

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
#include "cubewright/cubewright.h"
#include "document/dochost.h"
#include "document/generationrun.h"
#include "document/previewchannel.h"
#include "document/settings.h"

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
};

class CCrucinetDoc : public CDocCallBack
{
public:
    // The host and the settings outlive the document.
    CCrucinetDoc(CDocHost& host, CDocumentSettings* settings);
    ~CCrucinetDoc() override;
    CCrucinetDoc(const CCrucinetDoc&) = delete;
    CCrucinetDoc& operator=(const CCrucinetDoc&) = delete;

    // ---- framework operations
    // The new-crossword request; answers true whenever it merely declines.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    void OnCloseDocument();
    // Asks to save a modified document: false keeps it (Cancel, failed save).
    bool SaveModified();
    // Store writes the whole file; load reads it into temporaries and takes
    // it over only when every byte was sound (CArchiveException otherwise).
    void Serialize(CArchive& ar);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::string& GetPathName() const { return m_pathName; }
    void SetFirstRequest(bool first) { m_firstRequest = first; }
    // The start-up request that silently reopens the last document is still
    // to come (or under way): failures to open say nothing.
    bool IsFirstRequest() const { return m_firstRequest; }

    // The document file's bytes as a save would write them; false without a
    // crossword or during a run.
    bool SaveToBytes(std::string& bytes);
    // Opens a document from its file's bytes under path (empty: untitled),
    // marked modified: the restoring of a kept copy. False (nothing changed)
    // when the bytes are not a sound document; error says why.
    bool OpenFromBytes(const std::string& bytes, const std::string& path, std::string& error);

    // ---- generation control (user-interface thread)
    // Takes over `result` (owning it unless it is the current crossword).
    void OnNewCrossword(CCW* result);
    void UpdateGeneratorTime(int seconds);
    // Takes the result the worker waits to hand over and lets the worker end.
    void DeliverNewCrossword();
    // From the start of a run to the end of its hand-over: New, Open, Save,
    // the layout change and the statistics are refused meanwhile.
    bool Busy() const;
    // The worker of the last request has not ended yet.
    bool IsGenerationActive() const { return m_workerActive.load(); }
    void RequestStop(); // the Stop command (ID_STOP)
    // The generator's pause flag while a run is on.
    void SetGeneratorPause(bool pause);
    bool IsGeneratorPaused();
    // The words of the last run as it builds its crossword, for the preview
    // and the status bar's word count; null before the first run. It stays
    // until the next run starts, so the last words can be drained after the
    // hand-over.
    CPreviewChannel* GetPreviewChannel() const;
    void RefreshViews();
    // Fixed seed for the next runs (reproducible); none: seeded from the time.
    void SetRandomSeed(std::optional<uint32_t> seed)
    {
        m_seed = seed;
        m_idleStale = true;
    }
    // Pause after each placed word, for the live preview; 0 headless.
    void SetPlacementPause(int milliseconds) { m_placementPauseMs = milliseconds; }
    // Limits of the next runs beside the settings' whole minutes: a time
    // limit on the generator's own clock (0: none) and the number of tries
    // of the best-of-tries search (0: until a time limit or Stop).
    void SetSearchLimits(double seconds, int tries)
    {
        m_searchSeconds = seconds;
        m_tries = tries;
    }

    // ---- commands
    // The update handler of command id; false when the document does not
    // handle the command.
    bool UpdateCommand(int id, CCommandState& state) const;
    // Statistics (ID_STATISTICS); false without a crossword or while running.
    bool GetStatistics(CStatistics& statistics) const;
    // After the view layout dialog changed the layout (ID_VIEW_LAYOUT).
    void OnViewLayoutChanged();

    // ---- word list (three parallel columns)
    bool AddListWord(const std::string& word, const std::string& puzzleword,
                     const std::string& description, bool notifyGrid, bool scroll);
    bool SetListWord(int row, const std::string& text);
    bool SetListPuzzleword(int row, const std::string& text);
    bool SetListDescription(int row, const std::string& text);
    void RemoveListWord(int row);
    // Puts a row back at `row` (0..count) exactly as given, without any
    // check, notification or tab change; for undoing a removal. false when
    // the index is outside 0..count.
    bool InsertListWord(int row, const std::string& word, const std::string& puzzleword,
                        const std::string& description);
    std::string GetListWord(int row) const;
    std::string GetListPuzzleword(int row) const;
    std::string GetListDescription(int row) const;
    int GetListCount() const { return static_cast<int>(m_words.size()); }
    int ClearWords();
    void RemoveUnusedWords();
    bool IsWordUsed(int row) const;
    // No row counts as used until the next generated crossword is attached
    // (redoing a removal of the unused rows).
    void MarkCrosswordStale() { m_crosswordStale = 1; }
    // Puzzle words from words with the character table lists; n < 0: all
    // rows, else the last n rows.
    void DerivePuzzlewords(const std::vector<unsigned char>& from,
                           const std::vector<unsigned char>& to, int n);

    // ---- the checks of the request (each shows its own message)
    bool CheckPuzzlewords();
    bool CheckWordsFitSize();
    bool CheckDescriptions(TCNType type);

    // ---- state
    // The current crossword; null from the start of a run to its hand-over
    // (the crossword being built belongs to the worker until then).
    CCW* GetCrossword() const { return m_crossword.get(); }
    const CTabLayout& GetLayout() const { return m_layout; }
    void SetLayout(const CTabLayout& layout) { m_layout = layout; }
    int GetActiveTab() const { return m_activeTab; }
    bool IsCrosswordStale() const { return m_crosswordStale != 0; }
    // The document's view windows that keep a state, in file order, for the
    // current crossword and layout.
    std::vector<EDocView> ViewList() const;
    static std::vector<EDocView> ViewList(TCNType type, bool hasDescriptions,
                                          const CTabLayout& layout);

    // ---- CDocCallBack
    CNPoint GetCWSize() override;
    CNPoint GetReservedPoint() override;
    int GetBudget() override;
    int GetTimeLimit() override;
    int GetBigTimeLimit() override;
    TCNType GetCWType() override;
    bool IsStopRequested() override;
    bool IsCancelRequested() override;
    bool ClearStop() override;
    bool IsRunning() override;
    bool UseSearchWord() override;
    bool IsSequential() override;
    void OnSearchWordDropped(int, int) override;
    void GetSearchWordText(int* length, char** text) override;
    bool GetNextWord(CNStringS* word, unsigned char letter1, unsigned char letter2,
                     int* position) override;
    int FindDescription(unsigned char** text, CNStringS word) override;
    void GetWordCursor(int** where) override;
    void ResetWordCursor() override;
    void SetWordCursor(int value) override;
    int GetWordCount() override;
    bool KeepGoing() override;
    bool CanContinue() override;
    int GetRandom(bool reseed) override;
    int GetReservedFlag() override;

private:
    // Registered on the current crossword once it is the document's: the
    // solver's changes (typed, deleted or revealed letters, marks) make the
    // document modified, so closing asks to save them. Focus moves and
    // slices do not.
    class CSolvingWatcher : public CCNBase
    {
    public:
        explicit CSolvingWatcher(CCrucinetDoc& doc) : m_doc(doc) {}
        void ChangeLetter(int) override { m_doc.SetModifiedFlag(true); }
        void ChangeLetter(CNPoint, CNPoint, EFocusMove) override { m_doc.SetModifiedFlag(true); }
        void MarkKreuzLetterChanged(CNPoint) override { m_doc.SetModifiedFlag(true); }
        void ChangeWord() override { m_doc.SetModifiedFlag(true); }

    private:
        CCrucinetDoc& m_doc;
    };
    void WatchCrossword();
    void UnwatchCrossword();

    void GenerationWorker(CGenerationRun* run);
    void JoinWorker();
    void WordListChanged();
    // The run the callback answers come from: the current one while its
    // worker is active; otherwise one made from the live settings and word
    // list, as the next request would start it.
    CGenerationRun& CallBackRun();
    uint32_t NextSeed() const;
    bool WriteFile(const std::string& path, std::string& error);
    // Reads a whole document from in and takes it over when it is sound.
    // Answers 0 when opened, 2 when damaged or of another version (with a
    // message unless the first request silently reopens the last file).
    int ReadDocument(std::iostream& in, const std::string& path);

    CDocHost& m_host;

    // members in the order of the document's data model; the stop, cancel
    // and running flags, the word cursor and the generator belong to the run
    int32_t m_crosswordStale = 1;
    CTabLayout m_layout;
    CDocumentSettings* m_settings;
    bool m_firstRequest = true;
    std::thread m_worker;
    std::unique_ptr<CCW> m_crossword;
    std::vector<std::string> m_words;
    std::vector<std::string> m_puzzlewords;
    std::vector<std::string> m_descriptions;

    // framework state
    bool m_modified = false;
    CSolvingWatcher m_watcher{*this};
    std::string m_pathName;
    int m_activeTab = -1;

    // generation run
    std::unique_ptr<CGenerationRun> m_run; // the current or last run
    std::unique_ptr<CGenerationRun> m_idleRun;
    bool m_idleStale = true;
    std::atomic<bool> m_workerActive{false};
    std::optional<uint32_t> m_seed;
    int m_placementPauseMs = 10;
    double m_searchSeconds = 0;
    int m_tries = 0;
    mutable std::mutex m_handOverLock;
    std::condition_variable m_handOverDone;
    bool m_handOverPending = false;
    CCW* m_handOverResult = nullptr;
};
