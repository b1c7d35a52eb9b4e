/*
 * Keeps the frame's windows in step with one document. The object registers as observer of the
 * document and of its word list, and turns their notifications into calls on the frame, its tabs
 * and its crossword windows. The worker's two notifications go through Post, which queues them for
 * the thread of m_dispatch. Without a frame the window work is skipped.
 */
#include "shell/docwindows.h"

#include <QMetaObject>
#include <QStatusBar>

#include "appviews/docviewwindow.h"
#include "dict/services.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/viewwindow.h"

// m_dispatch belongs to the thread that constructs this object, and that thread's event loop runs
// the posted calls, so construct it on the GUI thread.
CDocWindows::CDocWindows(CCrucinetApp& app, CCrucinetDoc& doc)
    : m_app(app), m_doc(doc), m_dispatch(new QObject)
{
    m_doc.AddObserver(this);
    m_doc.WordList().AddObserver(this);
}

// The observers are removed first so that no notification arrives during teardown; the document
// must therefore outlive this object. Shutdown then drops the queued calls, which hold this.
CDocWindows::~CDocWindows()
{
    m_doc.WordList().RemoveObserver(this);
    m_doc.RemoveObserver(this);
    Shutdown();
}

void CDocWindows::SetFrame(CMainFrame* frame)
{
    m_frame = frame;
}

// May run more than once: a second call deletes null, and Post ignores calls from then on. The
// lock keeps a worker from posting to m_dispatch while it is deleted.
void CDocWindows::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_postLock);
    delete m_dispatch; // drops the calls not yet run
    m_dispatch = nullptr;
}

void CDocWindows::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_postLock);
    // Queued even on the same thread, so the call never runs while m_postLock is held.
    if (m_dispatch != nullptr)
        QMetaObject::invokeMethod(m_dispatch, std::move(call), Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// The crossword windows

void CDocWindows::DetachAllViews()
{
    if (!m_frame)
        return;
    for (CDocViewWindow* w : m_frame->DocumentWindows(true))
        if (w != nullptr)
            w->DetachCW();
}

void CDocWindows::AttachAllViews(CCW* crossword, bool notify)
{
    if (!m_frame)
        return;
    for (CDocViewWindow* w : m_frame->DocumentWindows(true))
        if (w != nullptr)
            w->AttachCW(crossword, notify);
    m_frame->RequestUpdate();
}

// slot is a position in DocumentWindows(false), and view the kind expected there. A window of
// another kind gives null, so a state is not handed to the wrong view; slot 3 among 3 windows
// gives null too.
CDocViewWindow* CDocWindows::Slot(int slot, EDocView view) const
{
    if (!m_frame || slot < 0)
        return nullptr;
    const std::vector<CDocViewWindow*> windows = m_frame->DocumentWindows(false);
    if (static_cast<size_t>(slot) >= windows.size() ||
        windows[static_cast<size_t>(slot)] == nullptr)
        return nullptr;
    CDocViewWindow* w = windows[static_cast<size_t>(slot)];
    EDocView kind;
    return w->DocView(kind) && kind == view ? w : nullptr;
}

void CDocWindows::RefreshWordGrid()
{
    // a crossword arrived or went: the rows it uses are marked anew
    if (m_frame)
        if (CWordGridWindow* grid = m_frame->TabView()->WordGrid())
            grid->WordGridChanged(-1, false);
}

void CDocWindows::CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change)
{
    if (!m_frame)
        return;
    CMainFrame& frame = *m_frame;
    CCW* cw = doc.GetCrossword();
    switch (change)
    {
    case eCrosswordGoing:
        DetachAllViews();
        return;
    case eCrosswordFromRun:
    {
        // Undoes the disabling in RunStarted, and comes before the early return so the bars are
        // back even when the word page cannot be prepared.
        frame.EnableBars(true);
        // The word page shows the result, which may be the generator's
        // snapshot and not the crossword the run started with.
        if (!frame.PrepareWordPage(m_app.Settings().m_document.m_generation.m_type,
                                   cw == nullptr || cw->IsDescription()))
            return;
        // The tabs are settled before AttachAllViews, which takes the window list as it then
        // stands. With no crossword the views receive null.
        if (cw != nullptr)
        {
            frame.UpdateSearchFieldFont();
            frame.RefreshViews();
            frame.TabView()->RebuildTabs(doc.GetLayout());
        }
        else
            frame.TabView()->RemoveCrosswordTabs();
        AttachAllViews(cw, true);
        RefreshWordGrid();
        if (cw != nullptr)
            frame.ShowOptionPane(false);
        return;
    }
    case eCrosswordLoaded:
    {
        frame.UpdateSearchFieldFont();
        frame.RefreshViews();
        if (cw == nullptr || !frame.PrepareWordPage(cw->GetCNType(), cw->IsDescription()))
            return;
        frame.TabView()->RebuildTabs(doc.GetLayout());
        const std::vector<EDocView> views = doc.ViewList();
        // States pair with views by position, up to the shorter list: with 4 views and 3 states
        // the fourth window is given none. They are set before the crossword is attached.
        const std::vector<CViewState>& states = doc.LoadedViewStates();
        for (size_t i = 0; i < views.size() && i < states.size(); ++i)
            if (CDocViewWindow* w = Slot(static_cast<int>(i), views[i]))
                w->SetViewState(states[i]);
        AttachAllViews(cw, false);
        frame.TabView()->ShowOpenedTab(doc.GetActiveTab());
        frame.SetTitleForType(cw->GetCNType());
        RefreshWordGrid();
        return;
    }
    case eLayoutChanged:
        frame.TabView()->RebuildTabs(doc.GetLayout());
        AttachAllViews(cw, true);
        return;
    }
}

void CDocWindows::RunStarted(CCrucinetDoc& doc)
{
    if (!m_frame)
        return;
    m_frame->SetTitleForType(doc.CurrentType());
    m_frame->EnableBars(false);
    m_frame->Clock().Reset(); // a new run: its time starts at 0
    m_frame->TabView()->ShowPreview();
    m_frame->RequestUpdate();
}

void CDocWindows::RunEnded(CCrucinetDoc&)
{
    if (!m_frame)
        return;
    m_frame->UpdateTitle();
    m_frame->RequestUpdate();
}

void CDocWindows::ModifiedChanged(CCrucinetDoc&)
{
    if (m_frame)
        m_frame->RequestUpdate();
}

void CDocWindows::PuzzleSolved(CCrucinetDoc& doc)
{
    if (m_frame && doc.GetCrossword() != nullptr)
        m_frame->PuzzleSolved(doc.GetCrossword()->GetCNType());
}

void CDocWindows::CollectViewStates(CCrucinetDoc& doc, std::vector<CViewState>& states,
                                    int& activeTab)
{
    const std::vector<EDocView> views = doc.ViewList();
    // One default state per view keeps the positions aligned even where a window is missing; the
    // eCrosswordLoaded case pairs states with views by the same index.
    states.assign(views.size(), CViewState());
    for (size_t i = 0; i < views.size(); ++i)
        if (CDocViewWindow* w = Slot(static_cast<int>(i), views[i]))
            w->GetViewState(states[i]);
    if (m_frame)
        activeTab = m_frame->TabView()->ActiveTab();
}

// ---------------------------------------------------------------------------
// Generation: worker thread

void CDocWindows::WorkerStarted()
{
    // The frame is tested when the call runs, not when it is posted, because it may have changed
    // by then.
    Post(
        [this]
        {
            if (m_frame)
                m_frame->StartGenerationTimer();
        });
}

void CDocWindows::WorkerFinished()
{
    Post(
        [this]
        {
            if (m_frame)
                m_frame->StopGenerationTimer();
            // Delivery does not depend on a frame, so the document takes the result even without
            // windows.
            m_doc.DeliverNewCrossword();
            if (m_frame)
            {
                m_frame->StopGenerationTimer();
                m_frame->statusBar()->showMessage(CNText(eStrGenerationDone), 5000);
            }
        });
}

// ---------------------------------------------------------------------------
// Word list

void CDocWindows::RowsInserted(int, int)
{
    if (m_frame)
        m_frame->TabView()->ShowWordListTab();
}

void CDocWindows::RowsRemoved(int, int)
{
    // Removing some of the rows leaves the locales fixed; only an empty list clears them.
    if (m_doc.WordList().IsEmpty())
        m_app.Dictionaries().ClearFixedLocales();
}
