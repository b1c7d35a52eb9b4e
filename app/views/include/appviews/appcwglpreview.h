// CAppCWGLPreView: the generation preview on its own tab. It owns a
// CCNPreview and, on a 100 ms timer of the user-interface thread, feeds it
// the words of the document's preview channel, turns it and draws it. The
// timer beats only while the preview is shown and has something to animate
// (a run to follow, auto-rotation, words still moving in or out). It never
// reads the crossword being built; after the hand-over it shows the
// finished crossword. It keeps no state in the document.
#pragma once

#include <QTimer>

#include "appviews/glwindow.h"

class CAppCWGLPreView : public CGLWindowBase
{
    Q_OBJECT

public:
    CAppCWGLPreView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent = nullptr);
    ~CAppCWGLPreView() override;

    CCNPreview& View() { return m_view; }

    // ---- CDocViewWindow
    bool DocView(EDocView&) const override { return false; }
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* AttachedCW() override { return m_view.m_pCW; }
    bool GetViewState(CViewState&) override { return false; }
    void SetViewState(const CViewState&) override {}
    void SourceDataChanged() override;

    // One beat of the timer: the channel's new words, then (while the
    // preview animates and is shown) the turn, the frame and the next step
    // of the animation; the timer stops when nothing is left to do. Public
    // for tests, which beat it themselves.
    void Tick();
    // Whether the preview follows a run now.
    bool FollowsRun() const { return m_followsRun; }
    // Whether the timer beats now.
    bool IsTicking() const { return m_timer.isActive(); }

    QSize sizeHint() const override { return QSize(400, 300); }

protected:
    void InitView() override { m_view.InitGL(); }
    void ResizeView(int width, int height) override { m_view.ResizeWinow(width, height); }
    void DrawView() override;
    void FreeView() override { m_view.FreeGL(); }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Drain();
    // Shown, and a run to follow or a picture that moves by itself.
    bool HasWork();
    // Starts the timer when there is work for it.
    void Wake();

    CHostedPreview m_view{m_host};
    QTimer m_timer;
    bool m_followsRun = false;
    QPoint m_last;
};
