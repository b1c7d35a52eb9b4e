// CAppCWView: the window of the flat crossword view. It owns a CCNView,
// paints it centred and scrolled at the view's zoom (fitting the window
// unless zoomed), forwards keys, clicks and word search drags to it, answers
// its host operations from the frame's settings, and handles the slice,
// layer, zoom and help commands in the menu and its context menu.
#pragma once

#include <QAbstractScrollArea>

#include "appviews/viewframe.h"
#include "views/cnview.h"

class CAppCWView : public QAbstractScrollArea, public CDocViewWindow
{
    Q_OBJECT

public:
    explicit CAppCWView(CViewFrame& frame, QWidget* parent = nullptr);
    ~CAppCWView() override;

    CCNView& View() { return m_view; }

    // ---- CDocViewWindow
    bool DocView(EDocView& view) const override
    {
        view = eDocViewFlat;
        return true;
    }
    QWidget* Widget() override { return this; }
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* GetCW() const { return m_view.m_pCW; }
    CCW* AttachedCW() override { return m_view.m_pCW; }
    bool GetViewState(CViewState& state) override;
    void SetViewState(const CViewState& state) override;
    void SourceDataChanged() override;
    bool UpdateCommand(int id, CCommandState& state) override;
    bool OnCommand(int id) override;
    void ShowCheckMarks(const std::vector<CNPoint>& wrong) override;
    // The zoom in percent of the view font's size (fitting: the size it
    // fits at); SetZoom leaves fitting.
    bool GetZoom(int& percent) const override;
    void SetZoom(int percent) override;
    // Back to the default zoom: the whole plane fits the window.
    void FitZoom();

    // Where a cell lies in the viewport; empty when it is not in the plane.
    QRect CellInViewport(CNPoint cell);

    // The menu of the view's commands, texts from the language pack.
    QMenu* CreateContextMenu(QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The views object with its host operations answered by this window.
    class CHostedView : public CCNView
    {
    public:
        explicit CHostedView(CAppCWView& window) : m_window(window) {}
        void Redraw1() override;
        void RedrawWait() override;
        void Redraw2(int, int, int) override;
        void Redraw3() override;
        void Redraw4() override;
        void Redraw5() override;
        void Redraw6() override;
        bool IsActiveTab() override;
        unsigned char ToUpperInCrosswordLocale(unsigned char ch) override;
        void GetViewFont(CNLogFont* font) override;
        COLORREF GetViewColor1() override;
        COLORREF GetViewColor2() override;

    private:
        CAppCWView& m_window;
    };

    // Repaints at once what the views object says changed; keeps the scroll
    // extent and the focus in view.
    void RepaintChanged(bool showFocus);
    void UpdateScrollSizes();
    QPoint ScrollOffset() const;
    // Where the drawing's (0, 0) lies in the viewport: centred while it is
    // smaller than the viewport, scrolled otherwise.
    QPoint Origin();
    // A viewport point in the drawing's coordinates.
    CNPoint ContentPoint(const QPoint& viewportPoint);
    // Zoom to percent (CCNView::kFitZoom: fit), keeping the drawing's point
    // under anchor (viewport coordinates) where it was, or the focus in view
    // without an anchor.
    void ZoomTo(int percent, const QPoint* anchor);
    // The status tip and tooltip: how to solve what the view shows.
    void UpdateHints();
    // The frame's right/wrong option into the views object.
    void TakeRightWrong();

    CViewFrame& m_frame;
    CHostedView m_view{*this};
    // Origin and extent of the last paint: when either moves, a repaint of
    // what changed is not enough.
    QPoint m_paintedOrigin;
    QSize m_paintedContent;
    int m_wheel = 0; // wheel turns not yet a whole step of zoom
};
