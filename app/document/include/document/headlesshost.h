// The document's surroundings without windows, for the command-line tool and
// the tests: it answers questions by a fixed policy and records every
// message, keeps the tab and bar state a main window would, makes New
// requests as the program does, and runs the user-interface side of a
// generation (the one-second timer and the blocking hand-over) on the thread
// that calls RunGeneration.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/dochost.h"
#include "document/generationrequest.h"
#include "document/wordlist.h"

class CCrucinetDoc;

class CHeadlessHost : public CDocPrompts, public CDocObserver, public CWordListObserver
{
public:
    struct CMessage
    {
        int m_id;
        EMsgButtons m_buttons;
        std::vector<int> m_args;
    };
    struct CFileError
    {
        EDocFileError m_error;
        std::string m_path;
        std::string m_detail;
    };

    // The document this host serves: it observes it from here on.
    void SetDocument(CCrucinetDoc* doc);
    ~CHeadlessHost() override;

    // The New request of the program: the quick-start dialog when the list
    // is empty (m_acceptNewCrosswordDialog), the checks with this host's
    // answers, the random search word, the run options of m_options; then
    // the run starts. True when it started.
    bool RequestNew();
    // Runs the timer and takes the result over; returns once the result was
    // delivered (or no worker is active).
    void RunGeneration(CCrucinetDoc& doc);
    // One turn of the same: waits at most `wait` for the hand-over or the
    // next timer tick. True once the result was delivered or no worker is
    // active, so a caller can do other user-interface work between turns.
    bool RunGenerationTurn(CCrucinetDoc& doc, std::chrono::milliseconds wait);

    // ---- policy
    bool m_answerYes = false; // questions: Yes, else No (Cancel never)
    bool m_acceptNewCrosswordDialog = true;
    // Character table section used when the puzzle-word dialog is "confirmed";
    // empty lists: the dialog is cancelled.
    std::vector<unsigned char> m_deriveFrom;
    std::vector<unsigned char> m_deriveTo;
    std::string m_randomSearchWord;
    uint32_t m_dictionaryLcid = 1033;
    std::optional<CFontRecord> m_dictionaryFont; // none: the fonts stay
    uint32_t m_fixedWordLcid = 0;                // an import's locale, 0: none
    // The run options of the next requests (seed, limits, pause).
    CGenerationRequest m_options;

    // ---- what happened
    std::vector<CMessage> m_messages;
    std::vector<CFileError> m_fileErrors;
    bool m_barsEnabled = true;
    int m_tabCount = 1; // the word list tab
    int m_activeTab = 0;
    // The first crossword tab behind the word list and the preview (the word
    // list when the layout has none).
    int FirstCrosswordTab() const { return m_tabCount > 2 ? 2 : 0; }
    int m_title = -1; // type of the last title
    CCW* m_attached = nullptr;

    // The words' locale: the import's when fixed, else the dictionary's.
    uint32_t WordLcid() const { return m_fixedWordLcid != 0 ? m_fixedWordLcid : m_dictionaryLcid; }
    // The puzzle-word dialog "confirmed" with m_deriveFrom/To for the last
    // `rows` rows (-1: all); false (cancelled) without a table.
    bool PuzzlewordDialog(int rows);

    // ---- CDocPrompts
    EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) override;
    void FileError(EDocFileError error, const std::string& path,
                   const std::string& detail) override;
    bool ChooseSavePath(std::string&) override { return false; }

    // ---- CDocObserver
    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override;
    void RunStarted(CCrucinetDoc& doc) override;
    void RunEnded(CCrucinetDoc&) override { m_barsEnabled = true; }
    void CollectViewStates(CCrucinetDoc&, std::vector<CViewState>&, int& activeTab) override
    {
        activeTab = m_activeTab;
    }
    void WorkerStarted() override;
    void WorkerFinished() override;

    // ---- CWordListObserver: new rows bring the list's tab to the front; an
    // emptied list no longer fixes the words' locale
    void RowsInserted(int, int) override { m_activeTab = 0; }
    void RowsRemoved(int, int) override;
    void RowsChanged(int, int) override {}

private:
    using Clock = std::chrono::steady_clock;
    void RebuildTabs(const CTabLayout& layout);

    CCrucinetDoc* m_doc = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_timerRunning = false;
    Clock::time_point m_lastTick;
    bool m_handOverPending = false;
};
