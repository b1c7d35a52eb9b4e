// The main tab view: tab 0 the word list grid, tab 1 the generation preview
// once a crossword exists or is being made, then one tab per entry of the
// document's view layout (a floating flat view sits in a view bar of the
// main window instead).
#pragma once

#include <QPointer>
#include <QTabWidget>
#include <vector>

#include "shell/viewwindow.h"

class QDockWidget;
class QMainWindow;

class CCrucinetView : public QTabWidget
{
    Q_OBJECT
public:
    // frame docks the view bars.
    CCrucinetView(const CViewContext& context, QMainWindow* frame, QWidget* parent = nullptr);
    ~CCrucinetView() override;

    CWordGridWindow* WordGrid() const { return m_grid; }
    CDocViewWindow* Preview() const;

    // Removes every tab but tab 0 and deletes the view bars (a generation
    // without a result).
    void RemoveCrosswordTabs();
    // Crossword tabs and view bars of layout, behind the word list and the
    // preview.
    void RebuildTabs(const CTabLayout& layout);
    // A run starts: the preview on tab 1, without crossword tabs. The preview
    // follows the run through the document's preview channel.
    void ShowPreview();
    void ShowWordListTab();

    int ActiveTab() const; // -1 without tabs
    // Out-of-range indices are ignored.
    void ActivateTab(int index);
    // The tab of an opened document: the stored one, unless that is the
    // preview, which shows every answer, or out of range; then the first
    // crossword tab (without one, the word list beside the view bars). The
    // view shown takes the keyboard focus, so typing works at once.
    void ShowOpenedTab(int stored);
    // The next or previous tab, its view with the keyboard focus.
    void NextTab(bool forward);

    // The windows made from the layout entries (tabs and view bars), in entry
    // order.
    std::vector<CDocViewWindow*> LayoutWindows() const;
    // Every crossword window of the view: the preview and the layout windows.
    std::vector<CDocViewWindow*> AllWindows() const;
    int ViewBarCount() const { return static_cast<int>(m_viewBars.size()); }
    // The view bars of the layout, shown or closed, in entry order.
    std::vector<QDockWidget*> ViewBars() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RemoveLayoutWindows();
    void AddPreviewTab();

    CViewContext m_context;
    QMainWindow* m_frame;
    CWordGridWindow* m_grid = nullptr;
    QPointer<QWidget> m_preview;
    // windows of the layout entries, in entry order (tab pages or bar contents)
    std::vector<QPointer<QWidget>> m_layoutWindows;
    std::vector<QPointer<QDockWidget>> m_viewBars; // owned
};
