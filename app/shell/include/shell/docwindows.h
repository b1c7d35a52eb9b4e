// The windows follow the document: the crossword windows let go of a
// crossword before it goes and take the new one, the tabs follow the layout,
// the preview comes to the front while a run goes on, and the one-second
// timer and the hand-over of a run are queued to the user-interface thread.
//
// Two calls arrive on the generation worker: WorkerStarted and
// WorkerFinished. They only post a call to the user-interface thread;
// nothing on screen is touched from the worker. Once Shutdown has run they
// do nothing, so a run that outlives the windows finds no one to post to.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <mutex>

#include "document/dochost.h"
#include "document/wordlist.h"

class CCrucinetApp;
class CCrucinetDoc;
class CDocViewWindow;
class CMainFrame;

class CDocWindows : public CDocObserver, public CWordListObserver
{
public:
    CDocWindows(CCrucinetApp& app, CCrucinetDoc& doc);
    ~CDocWindows() override;
    CDocWindows(const CDocWindows&) = delete;
    CDocWindows& operator=(const CDocWindows&) = delete;

    void SetFrame(CMainFrame* frame);
    // Stops posting to the user-interface thread (before the windows go).
    void Shutdown();
    void DetachAllViews();
    void AttachAllViews(CCW* crossword, bool notify);

    // ---- CDocObserver
    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override;
    void RunStarted(CCrucinetDoc& doc) override;
    void RunEnded(CCrucinetDoc& doc) override;
    void ModifiedChanged(CCrucinetDoc& doc) override;
    void PuzzleSolved(CCrucinetDoc& doc) override;
    void CollectViewStates(CCrucinetDoc& doc, std::vector<CViewState>& states,
                           int& activeTab) override;
    void WorkerStarted() override;
    void WorkerFinished() override;

    // ---- CWordListObserver: the word list's tab comes to the front with
    // new rows; an emptied list no longer fixes the words' locales
    void RowsInserted(int first, int count) override;
    void RowsRemoved(int first, int count) override;
    void RowsChanged(int, int) override {}

private:
    // Runs call on the user-interface thread, unless shut down.
    void Post(std::function<void()> call);
    CDocViewWindow* Slot(int slot, EDocView view) const;
    void RefreshWordGrid();

    CCrucinetApp& m_app;
    CCrucinetDoc& m_doc;
    QPointer<CMainFrame> m_frame;
    std::mutex m_postLock;
    QObject* m_dispatch; // lives on the user-interface thread
};
