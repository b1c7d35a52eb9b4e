// The OpenGL windows: a QOpenGLWidget each, owning one views object whose
// host operations it answers. CGLWindowBase holds what the three share (the
// context's life, the surface the host operations reach); the crossword
// windows CAppCWGLView and CGL3DView add the solver's keys, the camera's
// mouse and the view commands.
#pragma once

#include <QOpenGLWidget>
#include <QPointer>

#include "appviews/docviewwindow.h"
#include "appviews/glhost.h"
#include "appviews/viewframe.h"
#include "views/cncodepage.h"

class QOpenGLContext;

class CGLWindowBase : public QOpenGLWidget, public CDocViewWindow, public CGLSurface
{
    Q_OBJECT

public:
    CGLWindowBase(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent);
    ~CGLWindowBase() override;

    QWidget* Widget() override { return this; }

    // ---- CGLSurface
    bool MakeCurrent() override;
    void ReleaseCurrent() override;
    void Redraw(bool now) override;
    bool IsActiveTab() override;
    bool ShareLists() override;

    // Whether the window has a context it can draw with (false before it
    // was first shown, and when none could be made).
    bool HasOpenGL() const { return m_ready; }
    // The picture of the last frame (for screenshots and tests): an empty
    // image without a context.
    QImage Picture();

    // The preview window the others share their objects with, while there
    // is one.
    static QOpenGLWidget* Preview();

protected:
    // The views object's part of the context's life.
    virtual void InitView() = 0;
    virtual void ResizeView(int width, int height) = 0;
    virtual void DrawView() = 0;
    virtual void FreeView() = 0;

    // Derived windows call it in their destructors, while their views
    // object still exists.
    void ShutDownGL();
    static void SetPreview(QOpenGLWidget* preview);
    // Device pixels of a point in the widget.
    QPoint DevicePixels(QPointF p) const;

    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    CViewFrame& m_frame;
    CGLViewFrame& m_gl;
    CGLHost m_host;

private:
    void ContextGone();
    void CheckOpenGL();

    bool m_ready = false;
    bool m_reported = false;
    QPointer<QOpenGLContext> m_context;
};

// What the flat and the three-dimensional OpenGL windows share: their
// views object, the solver's keys and clicks, the camera's mouse, the view
// commands, the zoom box and the view state.
class CGLCrosswordWindow : public CGLWindowBase
{
    Q_OBJECT

public:
    CGLCrosswordWindow(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent);

    // ---- CDocViewWindow
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* AttachedCW() override { return Ops().AttachedCW(); }
    bool GetViewState(CViewState& state) override;
    void SetViewState(const CViewState& state) override;
    void SourceDataChanged() override;
    bool UpdateCommand(int id, CCommandState& state) override;
    bool OnCommand(int id) override;
    void ShowCheckMarks(const std::vector<CNPoint>& wrong) override;
    bool GetZoom(int& percent) const override;
    void SetZoom(int percent) override;

    // The zoom box: its text as a number of percent (atof), clamped to the
    // view's range; answers the box's new text, "%.1f%%" of the scale.
    std::string ApplyZoomText(const std::string& text);
    // The menu of the view's commands, for the keyboard's context menu.
    QMenu* CreateContextMenu(QWidget* parent);

    // The views object's operations, the same in both windows.
    struct COps
    {
        virtual ~COps() = default;
        virtual void AttachCW(CCW* cw, bool reset) = 0;
        virtual void DetachCW() = 0;
        virtual CCW* AttachedCW() = 0;
        virtual bool IsCrossWord() = 0;
        virtual unsigned long LCID() = 0;
        virtual unsigned StateSize() = 0;
        virtual void GetState(unsigned char* data) = 0;
        virtual bool SetState(unsigned char* data, unsigned size) = 0;
        virtual void SourceDataChanged() = 0;
        virtual void LetterTyped(unsigned char ch) = 0;
        virtual void Key(int key) = 0; // a key-up of the solver's keys
        virtual void ProcessSelection(CNPoint p) = 0;
        virtual void RotateAroundX(int a, bool redraw) = 0;
        virtual void RotateAroundY(int a, bool redraw) = 0;
        virtual void TranslateX(float d, bool redraw) = 0;
        virtual void TranslateY(float d, bool redraw) = 0;
        virtual void ScaleIn(float s, bool redraw) = 0;
        virtual void ScaleOut(float s, bool redraw) = 0;
        virtual float GetScale() = 0;
        virtual bool IsAvailableSlice(ESlice s) = 0;
        virtual ESlice GetSlice() = 0;
        virtual bool CanShowZahlenNumber() = 0;
        virtual bool CanShowBeginWordNumber() = 0;
        virtual bool CanShowSearchWordNumber() = 0;
        virtual void HelpWord() = 0;
        // Checking and revealing, and the check marks.
        virtual CCNSolverView& Solver() = 0;
    };

protected:
    virtual COps& Ops() = 0;
    // The window's own commands (slices, paper); false when id is not one.
    virtual bool UpdateOwnCommand(int id, CCommandState& state) = 0;
    virtual bool OnOwnCommand(int id) = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool* ShowSetting(int id);

    CCNCodePage m_codePage;
    QPoint m_last;
    bool m_dragged = false;
};

// Runs a camera call under the wait cursor.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The operations of a views object V (CCNGLView or CCNGL3DView) for
// CGLCrosswordWindow.
template <class V> class CGLOps : public CGLCrosswordWindow::COps
{
public:
    explicit CGLOps(V& view) : m_v(view) {}
    void AttachCW(CCW* cw, bool reset) override { m_v.AttachCW(cw, reset); }
    void DetachCW() override { m_v.DetachCW(); }
    CCW* AttachedCW() override { return m_v.m_pCW; }
    bool IsCrossWord() override { return m_v.IsCrossWord(); }
    unsigned long LCID() override { return m_v.GetCrossWordLCID(); }
    unsigned StateSize() override { return m_v.GetSaveDataSize(); }
    void GetState(unsigned char* data) override { m_v.GetSaveData(data); }
    bool SetState(unsigned char* data, unsigned size) override
    {
        return m_v.SetSaveData(data, size);
    }
    void SourceDataChanged() override { m_v.SourceDataChanged(); }
    void LetterTyped(unsigned char ch) override { m_v.LetterTyped(ch); }
    void Key(int key) override
    {
        switch (key)
        {
        case Qt::Key_Backspace:
            m_v.LetterDeleted();
            break;
        case Qt::Key_Space:
            m_v.MarkKreuzLetter();
            break;
        case Qt::Key_End:
            m_v.MoveFocusDepth();
            break;
        case Qt::Key_Home:
            m_v.MoveFocusHeight();
            break;
        case Qt::Key_Left:
            m_v.MoveFocusLeft();
            break;
        case Qt::Key_Up:
            m_v.MoveFocusUp();
            break;
        case Qt::Key_Right:
            m_v.MoveFocusRight();
            break;
        case Qt::Key_Down:
            m_v.MoveFocusDown();
            break;
        default:
            break;
        }
    }
    void ProcessSelection(CNPoint p) override { m_v.ProcessSelection(p); }
    void RotateAroundX(int a, bool redraw) override { m_v.RotateAroundX(a, redraw); }
    void RotateAroundY(int a, bool redraw) override { m_v.RotateAroundY(a, redraw); }
    void TranslateX(float d, bool redraw) override { m_v.TranslateX(d, redraw); }
    void TranslateY(float d, bool redraw) override { m_v.TranslateY(d, redraw); }
    void ScaleIn(float s, bool redraw) override { m_v.ScaleIn(s, redraw); }
    void ScaleOut(float s, bool redraw) override { m_v.ScaleOut(s, redraw); }
    float GetScale() override { return m_v.GetScale(); }
    bool IsAvailableSlice(ESlice s) override { return m_v.IsAvailableSlice(s); }
    ESlice GetSlice() override { return m_v.GetSlice(); }
    bool CanShowZahlenNumber() override { return m_v.CanShowZahlenNumber(); }
    bool CanShowBeginWordNumber() override { return m_v.CanShowBeginWordNumber(); }
    bool CanShowSearchWordNumber() override { return m_v.CanShowSearchWordNumber(); }
    void HelpWord() override { m_v.HelpWord(); }
    CCNSolverView& Solver() override { return m_v; }

private:
    V& m_v;
};
