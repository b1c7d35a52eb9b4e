/*
 * Builds the tabs of the crossword window and keeps them at fixed places: the word list at index
 * 0, the preview at 1, and the views of a crossword's layout from 2 on. Floating flat views become
 * dock bars in the main window instead of tabs, yet are tracked in the same list of layout
 * windows. Rebuilding first removes the old layout views, then makes sure the preview is there,
 * then adds one view for each known layout entry. Views and bars are held through guarded
 * pointers, so one that Qt has already destroyed reads as null and is skipped.
 */
#include "shell/crucinetview.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTabBar>

#include "appviews/viewbar.h"
#include "lang/stringids.h"
#include "shell/texts.h"
#include "viewfactory.h"

namespace
{

CDocViewWindow* WindowOf(QWidget* w)
{
    return dynamic_cast<CDocViewWindow*>(w);
}

} // namespace

CCrucinetView::CCrucinetView(const CViewContext& context, QMainWindow* frame, QWidget* parent)
    : QTabWidget(parent), m_context(context), m_frame(frame)
{
    setObjectName(QStringLiteral("CrucinetView"));
    setDocumentMode(true);
    // The other methods find pages by index, so the user must not reorder the tabs.
    setMovable(false);
    tabBar()->setFocusPolicy(Qt::TabFocus);
    m_grid = CreateWordGridWindow(context, this);
    addTab(m_grid->Widget(), CNText(eStrWordListTab));
    // a tab chosen with the mouse is there to be worked in
    connect(tabBar(), &QTabBar::tabBarClicked, this,
            [this](int index)
            {
                // Qt reports -1 for a click on the bar beside the tabs.
                if (index < 0 || index >= count())
                    return;
                // The page is made current before it gets the focus, as a hidden page cannot take
                // it.
                setCurrentIndex(index);
                widget(index)->setFocus(Qt::MouseFocusReason);
            });
}

CCrucinetView::~CCrucinetView()
{
    // the bars live in the frame; they go with the view that made them
    for (QPointer<QDockWidget>& bar : m_viewBars)
        delete bar.data();
}

CDocViewWindow* CCrucinetView::Preview() const
{
    return m_preview ? WindowOf(m_preview) : nullptr;
}

void CCrucinetView::RemoveLayoutWindows()
{
    // Runs from the last tab down, so a removal does not shift the indexes still to visit.
    // removeTab only takes the page out and leaves it alive, hence the delete.
    for (int i = count() - 1; i >= 2; --i)
    {
        QWidget* w = widget(i);
        removeTab(i);
        delete w;
    }
    for (QPointer<QDockWidget>& bar : m_viewBars)
        delete bar.data();
    m_viewBars.clear();
    m_layoutWindows.clear();
}

void CCrucinetView::RemoveCrosswordTabs()
{
    // With the layout views gone, the only tab that can follow the word list is the preview.
    RemoveLayoutWindows();
    if (count() > 1)
    {
        QWidget* w = widget(1);
        removeTab(1);
        delete w;
    }
    m_preview.clear();
    setCurrentIndex(0);
}

void CCrucinetView::AddPreviewTab()
{
    // Adds only beside a lone word list, so the preview lands at index 1 and a second call changes
    // nothing.
    if (count() != 1)
        return;
    CDocViewWindow* preview = CreatePreviewWindow(m_context, this);
    m_preview = preview->Widget();
    addTab(m_preview, CNText(eStrPreview));
}

void CCrucinetView::RebuildTabs(const CTabLayout& layout)
{
    RemoveLayoutWindows();
    AddPreviewTab();
    // The count comes with the layout, so it is held within the bound of the entry table before it
    // is used as an index.
    const int n = std::clamp(layout.m_count, 0, LAYOUT_MAX_ENTRIES);
    for (int i = 0; i < n; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        EDocView view;
        switch (e.m_kind)
        {
        case LAYOUT_KIND_3D:
            view = eDocView3D;
            break;
        case LAYOUT_KIND_GL:
            view = eDocViewGL;
            break;
        case LAYOUT_KIND_FLAT:
            view = eDocViewFlat;
            break;
        default:
            continue; // shows nothing
        }
        const QString title = CNText(LayoutKindTitle(e.m_kind));
        // The floating flag counts for flat views only; other kinds get a tab regardless. The
        // bar's name carries the entry's index, not a count of bars: floating entries 0 and 2 give
        // ViewBar0 and ViewBar2.
        if (view == eDocViewFlat && e.m_floating)
        {
            // Its flat view keeps its block at the entry's place in the file.
            CViewBar* bar = CreateViewBar(m_context, QStringLiteral("ViewBar%1").arg(i), m_frame);
            m_frame->addDockWidget(Qt::BottomDockWidgetArea, bar);
            // where the user left a bar of this name, if the workspace knows
            m_frame->restoreDockWidget(bar);
            bar->show();
            m_viewBars.emplace_back(bar);
            m_layoutWindows.emplace_back(&bar->View());
            continue;
        }
        CDocViewWindow* w = CreateDocViewWindow(view, m_context, this);
        addTab(w->Widget(), title);
        m_layoutWindows.emplace_back(w->Widget());
    }
}

void CCrucinetView::ShowPreview()
{
    RemoveLayoutWindows();
    AddPreviewTab();
    if (CDocViewWindow* preview = Preview())
        preview->DetachCW();
    setCurrentIndex(1);
}

void CCrucinetView::ShowWordListTab()
{
    if (count() > 0)
        setCurrentIndex(0);
}

int CCrucinetView::ActiveTab() const
{
    return count() > 0 ? currentIndex() : -1;
}

void CCrucinetView::ActivateTab(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void CCrucinetView::ShowOpenedTab(int stored)
{
    if (count() == 0)
        return;
    // The preview is not accepted as a stored tab. With stored 1 and four tabs, the first layout
    // view at 2 opens; with just two tabs, the word list does.
    const bool usable = stored >= 0 && stored < count() && widget(stored) != m_preview;
    int index = stored;
    if (!usable)
        index = count() > 2 ? 2 : 0;
    setCurrentIndex(index);
    QWidget* focus = currentWidget();
    if (!usable && index == 0)
    {
        // a layout of view bars only: its first flat view
        const std::vector<CDocViewWindow*> windows = LayoutWindows();
        if (!windows.empty() && windows.front() != nullptr)
            focus = windows.front()->Widget();
    }
    focus->setFocus(Qt::OtherFocusReason);
}

void CCrucinetView::NextTab(bool forward)
{
    const int n = count();
    if (n == 0)
        return;
    // Stepping back adds n - 1 to keep the sum from going negative: from tab 0 of 3, (0 + 2) % 3
    // gives 2.
    setCurrentIndex((currentIndex() + (forward ? 1 : n - 1)) % n);
    if (QWidget* w = currentWidget())
        w->setFocus(Qt::TabFocusReason);
}

// Keeps the order of the layout entries, tabs and bars mixed. An entry can be null if its widget
// is not a view window.
std::vector<CDocViewWindow*> CCrucinetView::LayoutWindows() const
{
    std::vector<CDocViewWindow*> windows;
    for (const QPointer<QWidget>& w : m_layoutWindows)
        if (w)
            windows.push_back(WindowOf(w));
    return windows;
}

std::vector<QDockWidget*> CCrucinetView::ViewBars() const
{
    std::vector<QDockWidget*> bars;
    for (const QPointer<QDockWidget>& bar : m_viewBars)
        if (bar)
            bars.push_back(bar);
    return bars;
}

std::vector<CDocViewWindow*> CCrucinetView::AllWindows() const
{
    std::vector<CDocViewWindow*> windows;
    if (CDocViewWindow* p = Preview())
        windows.push_back(p);
    const std::vector<CDocViewWindow*> layout = LayoutWindows();
    windows.insert(windows.end(), layout.begin(), layout.end());
    return windows;
}

void CCrucinetView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab reaches here only when no shortcut took it
    if ((event->modifiers() & Qt::ControlModifier) &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab))
    {
        // Qt usually delivers Shift+Tab as Key_Backtab, so either the modifier or that key means
        // backwards.
        NextTab(!(event->modifiers() & Qt::ShiftModifier) && event->key() != Qt::Key_Backtab);
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}
