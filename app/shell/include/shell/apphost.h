// The desktop program's answers to the document: message boxes, the main
// window and its tab view, the crossword windows, the dictionary services
// and the profile.
//
// Three calls arrive on the generation worker: StartGenerationTimer,
// StopGenerationTimer and HandOverPending. They only post a call to the
// user-interface thread; nothing on screen is touched from the worker. Once
// Shutdown has run they do nothing, so a run that outlives the windows finds
// no one to post to.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <mutex>

#include "document/dochost.h"

class CCrucinetApp;
class CCrucinetDoc;
class CMainFrame;
class QWidget;

class CAppHost : public CDocHost
{
public:
    explicit CAppHost(CCrucinetApp& app);
    ~CAppHost() override;
    CAppHost(const CAppHost&) = delete;
    CAppHost& operator=(const CAppHost&) = delete;

    void SetDocument(CCrucinetDoc* doc) { m_doc = doc; }
    void SetFrame(CMainFrame* frame);
    // Stops posting to the user-interface thread (before the windows go).
    void Shutdown();

    // A numbered message whose text is already made (the tests' message
    // hook answers it by id); a question's default button is Yes.
    EMsgAnswer MessageText(int id, EMsgButtons buttons, const QString& text);

    // ---- CDocHost
    EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) override;
    void DocumentChanged(EDocChange change) override;
    void FileError(EDocFileError error, const std::string& path,
                   const std::string& detail) override;
    bool HasMainFrame() override;
    void ShowOptionPane(int page) override;
    bool NewCrosswordDialog(GenerationSettings& settings) override;
    void ShowSettings() override;
    bool ReadSettings(bool silent) override;
    bool ValidateSizePage() override;
    bool PuzzlewordDialog(int rows) override;
    std::string GetRandomSearchWord() override;
    void SetTitleForType(int type) override;
    void EnableBars(bool enable) override;
    bool PrepareWordPage(TCNType type, bool hasDescriptions) override;
    void UpdateSearchFieldFont() override;
    void RefreshViews() override;
    void StartGenerationTimer() override;
    void StopGenerationTimer() override;
    void HandOverPending() override;
    void ShowWordListTab() override;
    void ShowPreview() override;
    void RebuildTabs(const CTabLayout& layout) override;
    void RemoveCrosswordTabs() override;
    int GetActiveTab() override;
    void ActivateTab(int index) override;
    void DetachAllViews() override;
    void AttachAllViews(CCW* crossword, bool notify) override;
    bool GetViewState(int slot, EDocView view, CViewState& state) override;
    void SetViewState(int slot, EDocView view, const CViewState& state) override;
    void WordGridChanged(int row, bool scroll) override;
    uint32_t GetDictionaryLCID() override;
    bool GetDictionaryFont(CFontRecord& font) override;
    uint32_t GetWordLCID() override;
    void ClearFixedLocales() override;
    std::string GetLastFile() override;
    void SetLastFile(const std::string& path) override;
    bool OpenDocumentFile(const std::string& path) override;
    bool ChooseSavePath(std::string& path) override;

private:
    // Runs call on the user-interface thread, unless shut down.
    void Post(std::function<void()> call);
    QWidget* Parent() const;
    class CDocViewWindow* Slot(int slot, EDocView view) const;

    CCrucinetApp& m_app;
    CCrucinetDoc* m_doc = nullptr;
    QPointer<CMainFrame> m_frame;
    std::mutex m_postLock;
    QObject* m_dispatch; // lives on the user-interface thread
};
