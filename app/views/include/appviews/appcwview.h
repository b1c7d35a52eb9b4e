// CAppCWView: the window of the flat crossword view. It owns a CCNView,
// paints it with scrolling, forwards keys and clicks to it, answers its host
// operations from the frame's settings, and handles the slice and help
// commands in the menu and its context menu.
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

    // The menu of the view's commands, texts from the language pack.
    QMenu* CreateContextMenu(QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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

    CViewFrame& m_frame;
    CHostedView m_view{*this};
};
