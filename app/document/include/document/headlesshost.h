// A host without windows, for the command-line tool and the tests: it keeps
// the tab and bar state a main frame would, answers questions by a fixed
// policy, records every message, and runs the user-interface side of a
// generation (the one-second timer and the blocking hand-over) on the
// thread that calls RunGeneration.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/dochost.h"

class CCrucinetDoc;

class CHeadlessHost : public CDocHost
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

    // The document this host serves (for the puzzle-word dialog and opening
    // files).
    void SetDocument(CCrucinetDoc* doc) { m_doc = doc; }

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
    uint32_t m_fixedWordLcid = 0;
    std::string m_lastFile;

    // ---- what happened
    std::vector<CMessage> m_messages;
    std::vector<CFileError> m_fileErrors;
    bool m_barsEnabled = true;
    int m_tabCount = 1; // the word list tab
    int m_activeTab = 0;
    int m_title = -1; // type of the last title
    CCW* m_attached = nullptr;

    // ---- CDocHost
    EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) override;
    void FileError(EDocFileError error, const std::string& path,
                   const std::string& detail) override;
    bool HasMainFrame() override { return true; }
    void ShowOptionPane(int) override {}
    bool NewCrosswordDialog(GenerationSettings&) override { return m_acceptNewCrosswordDialog; }
    void ShowSettings() override {}
    bool ReadSettings(bool) override { return true; }
    bool ValidateSizePage() override { return true; }
    bool PuzzlewordDialog(int rows) override;
    std::string GetRandomSearchWord() override { return m_randomSearchWord; }
    void SetTitleForType(int type) override { m_title = type; }
    void EnableBars(bool enable) override { m_barsEnabled = enable; }
    bool PrepareWordPage(TCNType, bool) override { return true; }
    void UpdateSearchFieldFont() override {}
    void RefreshViews() override {}
    void StartGenerationTimer() override;
    void StopGenerationTimer() override;
    void HandOverPending() override;
    void ShowWordListTab() override { m_activeTab = 0; }
    void ShowPreview() override;
    void RebuildTabs(const CTabLayout& layout) override;
    void RemoveCrosswordTabs() override;
    int GetActiveTab() override { return m_activeTab; }
    void ActivateTab(int index) override;
    void DetachAllViews() override { m_attached = nullptr; }
    void AttachAllViews(CCW* crossword, bool) override { m_attached = crossword; }
    bool GetViewState(int, EDocView, CViewState&) override { return false; }
    void SetViewState(int, EDocView, const CViewState&) override {}
    void WordGridChanged(int, bool) override {}
    uint32_t GetDictionaryLCID() override;
    bool GetDictionaryFont(CFontRecord& font) override;
    uint32_t GetWordLCID() override { return GetDictionaryLCID(); }
    void ClearFixedLocales() override { m_fixedWordLcid = 0; }
    std::string GetLastFile() override { return m_lastFile; }
    void SetLastFile(const std::string& path) override { m_lastFile = path; }
    bool OpenDocumentFile(const std::string& path) override;
    bool ChooseSavePath(std::string&) override { return false; }

private:
    using Clock = std::chrono::steady_clock;

    CCrucinetDoc* m_doc = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_timerRunning = false;
    Clock::time_point m_lastTick;
    bool m_handOverPending = false;
};
