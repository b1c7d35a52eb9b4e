#include "appviews/appcwglpreview.h"

#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "document/previewchannel.h"
#include "lang/stringids.h"

CAppCWGLPreView::CAppCWGLPreView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent)
    : CGLWindowBase(frame, gl, parent)
{
    setObjectName(QStringLiteral("CAppCWGLPreView"));
    setAccessibleName(QString::fromStdString(frame.Text(eStrPreview)));
    // The other OpenGL windows share their objects with the newest preview.
    SetPreview(this);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &CAppCWGLPreView::Tick);
}

CAppCWGLPreView::~CAppCWGLPreView()
{
    m_timer.stop();
    ShutDownGL();
}

void CAppCWGLPreView::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    // The run is over: the finished crossword, drawn from its words.
    m_followsRun = false;
    m_view.AttachCW(cw, reset);
    update();
}

void CAppCWGLPreView::DetachCW()
{
    // Views let go of the crossword just before a run starts; the next run
    // begins with an empty box of its own.
    m_followsRun = false;
    m_view.DetachCW();
    update();
    // The run is marked as going only once the request is done: look then.
    QMetaObject::invokeMethod(this, &CAppCWGLPreView::Wake, Qt::QueuedConnection);
}

void CAppCWGLPreView::SourceDataChanged()
{
    m_view.SourceDataChanged();
    update();
}

void CAppCWGLPreView::Drain()
{
    CPreviewChannel* channel = m_gl.PreviewChannel();
    if (channel == nullptr)
        return;
    std::vector<CPreviewEvent> events;
    channel->Drain(events);
    for (CPreviewEvent& e : events)
    {
        if (e.m_kind == CPreviewEvent::eWordRemoved)
        {
            m_view.RemoveWord();
            continue;
        }
        m_view.NewWord(reinterpret_cast<char*>(e.m_cells.data()),
                       static_cast<int>(e.m_cells.size()));
        m_view.NewWordLetters(reinterpret_cast<const unsigned char*>(e.m_text.data()),
                              static_cast<int>(e.m_text.size()));
    }
}

void CAppCWGLPreView::Tick()
{
    const bool generating = m_gl.IsGenerating();
    if (generating && !m_followsRun)
    {
        // A run has started: an empty box of its type and size.
        const CRunInfo run = m_gl.RunInfo();
        m_view.BeginRun(run.m_type, run.m_x, run.m_y, run.m_z, run.m_lcid);
        m_followsRun = true;
    }
    if (m_followsRun)
    {
        Drain(); // after the run too, for the last words before the hand-over
        if (!generating)
            m_followsRun = false;
    }
    if (m_view.IsAnimating() && isVisible() && HasOpenGL())
    {
        if (m_view.PreviewAutoRotate())
            m_view.RotateAroundZ(8, false);
        repaint();
        m_view.UpdateStateArray();
    }
    if (!HasWork())
        m_timer.stop();
}

bool CAppCWGLPreView::HasWork()
{
    if (!isVisible())
        return false;
    if (m_followsRun || m_gl.IsGenerating())
        return true;
    return HasOpenGL() && m_view.IsAnimating() &&
           (m_view.PreviewAutoRotate() || m_view.GetAnimatingCount() > 0);
}

void CAppCWGLPreView::Wake()
{
    if (!m_timer.isActive() && HasWork())
        m_timer.start();
}

void CAppCWGLPreView::DrawView()
{
    m_view.DrawCW();
    // Every reason to draw (a new picture, changed settings, the first
    // frame of a new context) may bring something to animate.
    Wake();
}

void CAppCWGLPreView::showEvent(QShowEvent* event)
{
    CGLWindowBase::showEvent(event);
    Wake();
}

void CAppCWGLPreView::hideEvent(QHideEvent* event)
{
    // Hidden, nothing is drawn: the run's words wait in the channel.
    m_timer.stop();
    CGLWindowBase::hideEvent(event);
}

void CAppCWGLPreView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
    {
        setFocus(Qt::MouseFocusReason);
        m_last = event->position().toPoint();
        event->accept();
        return;
    }
    QOpenGLWidget::mousePressEvent(event);
}

void CAppCWGLPreView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const Qt::MouseButtons buttons = event->buttons();
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)))
        return;
    if ((buttons & Qt::LeftButton) && !(buttons & Qt::RightButton) && p != m_last)
    {
        CWaitCursor wait;
        // Ctrl turns the light instead of the box.
        if (event->modifiers() & Qt::ControlModifier)
        {
            // The widget draws in its own paint; drawing at once here would
            // draw twice.
            m_view.RotateLightAroundX(m_last.y() - p.y(), false);
            m_view.RotateLightAroundY(m_last.x() - p.x(), false);
        }
        else
        {
            m_view.RotateAroundX(m_last.y() - p.y(), false);
            m_view.RotateAroundY(m_last.x() - p.x(), false);
        }
        update();
    }
    m_last = p;
    event->accept();
}

void CAppCWGLPreView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
    {
        event->accept();
        return;
    }
    QOpenGLWidget::mouseReleaseEvent(event);
}

void CAppCWGLPreView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta < 0)
        m_view.ScaleIn(0.1f, false);
    else if (delta > 0)
        m_view.ScaleOut(0.1f, false);
    update();
    event->accept();
}

void CAppCWGLPreView::keyPressEvent(QKeyEvent* event)
{
    // The preview only passes its keys on.
    event->ignore();
}
