/*
 * Hosts the OpenGL drawing of a crossword in Qt widgets. The base class follows the widget's
 * context: initializeGL sets the view up, resizeGL and paintGL reach it only while m_ready is set,
 * and ContextGone or ShutDownGL frees its objects with the context made current. The crossword
 * class on top turns keys, mouse moves and command ids into calls on Ops(). Menu and commands
 * share one path: UpdateCommand decides which ids are known and how they look, and OnCommand asks
 * it before doing anything.
 */
#include "appviews/glwindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QStackedWidget>
#include <QTimer>
#include <QWheelEvent>

#include "appviews/solvecommands.h"
#include "appviews/viewtext.h"
#include "views/cnglsettings.h"

namespace
{

// The QPointer turns null by itself when the widget is destroyed, so Preview() cannot return a
// dangling pointer. As a local static it is ready at the first call, whatever the order of static
// initialisation.
QPointer<QOpenGLWidget>& PreviewSlot()
{
    static QPointer<QOpenGLWidget> preview;
    return preview;
}

} // namespace

CWaitCursor::CWaitCursor()
{
    // Qt keeps override cursors on a stack, so each set needs its restore. Tying the two to a
    // scope keeps them balanced on every return path and when scopes nest.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// The context's life

CGLWindowBase::CGLWindowBase(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent)
    : QOpenGLWidget(parent), m_frame(frame), m_gl(gl), m_host(frame, gl, *this)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 40);
}

CGLWindowBase::~CGLWindowBase() = default;

QOpenGLWidget* CGLWindowBase::Preview()
{
    return PreviewSlot().data();
}

void CGLWindowBase::SetPreview(QOpenGLWidget* preview)
{
    PreviewSlot() = preview;
}

void CGLWindowBase::initializeGL()
{
    QOpenGLContext* ctx = context();
    // Qt calls initializeGL again after the context was replaced. The comparison keeps the same
    // context from being connected twice, which would run ContextGone twice.
    if (m_context != ctx)
    {
        // Drops every connection from the old context to this window, so its end can no longer
        // reach ContextGone.
        if (m_context)
            disconnect(m_context, nullptr, this, nullptr);
        // The connection below is direct because ContextGone has to run inside the signal; a
        // queued call would arrive after the context is gone.
        m_context = ctx;
        // A move to another top-level window replaces the context: the old
        // one's objects are freed while it is still there.
        if (ctx != nullptr)
            connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CGLWindowBase::ContextGone,
                    Qt::DirectConnection);
    }
    // The views draw with the fixed-function pipeline.
    const bool usable = ctx != nullptr && ctx->isValid() && !ctx->isOpenGLES() &&
                        ctx->format().profile() != QSurfaceFormat::CoreProfile;
    if (!usable)
    {
        // This reports at once only if the window is visible. If it is not, the calls from
        // showEvent and resizeEvent bring the report later.
        CheckOpenGL();
        return;
    }
    InitView();
    // Set only after InitView, because painting, resizing and MakeCurrent take m_ready as the sign
    // that the view's objects exist.
    m_ready = true;
    // Qt measures widgets in logical pixels, the view in device pixels: a width of 301 at a ratio
    // of 1.5 is 451.5 and becomes 452.
    const qreal dpr = devicePixelRatioF();
    ResizeView(static_cast<int>(std::lround(width() * dpr)),
               static_cast<int>(std::lround(height() * dpr)));
}

// Qt calls this even after an initializeGL that gave up for want of a usable context, hence the
// test of m_ready.
void CGLWindowBase::resizeGL(int w, int h)
{
    // A height of 0 never reaches the view.
    if (m_ready && h > 0)
    {
        const qreal dpr = devicePixelRatioF();
        ResizeView(static_cast<int>(std::lround(w * dpr)), static_cast<int>(std::lround(h * dpr)));
    }
}

void CGLWindowBase::paintGL()
{
    if (m_ready)
        DrawView();
}

void CGLWindowBase::resizeEvent(QResizeEvent* event)
{
    QOpenGLWidget::resizeEvent(event);
    // Comes after the base class, which may create the context and run initializeGL during the
    // event, so that m_ready is up to date here.
    CheckOpenGL();
}

void CGLWindowBase::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    // The zero timer puts the check off until the event loop runs again, after the show is
    // through. With this as its context object the call is dropped if the window dies first.
    QTimer::singleShot(0, this, [this] { CheckOpenGL(); });
}

void CGLWindowBase::CheckOpenGL()
{
    // Once shown, a window without a usable context tells the frame, which
    // tells the user once.
    if (m_reported || m_ready || !isVisible())
        return;
    // A context that would pass the test in initializeGL but has not been set up yet is no
    // failure, so nothing is reported. A missing, ES or core-profile context falls through to the
    // report.
    if (isValid() && !m_ready && context() != nullptr &&
        context()->format().profile() != QSurfaceFormat::CoreProfile && !context()->isOpenGLES())
        return; // initializeGL is still to come
    m_reported = true;
    m_gl.NoOpenGL();
}

// Runs from aboutToBeDestroyed. Afterwards m_ready is false, so nothing is drawn until
// initializeGL has set the view up in a new context.
void CGLWindowBase::ContextGone()
{
    if (!m_ready)
        return;
    // OpenGL frees objects in the current context, so this window's own has to be made current
    // before FreeView.
    makeCurrent();
    FreeView();
    doneCurrent();
    m_ready = false;
}

void CGLWindowBase::ShutDownGL()
{
    // Disconnected first, so that the later end of the context does not call ContextGone on a
    // window that has already shut down.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    if (m_ready && isValid())
    {
        makeCurrent();
        FreeView();
        doneCurrent();
    }
    // A second call therefore finds nothing left to free.
    m_ready = false;
}

QImage CGLWindowBase::Picture()
{
    // A null image tells the caller that there is no picture. Otherwise grabFramebuffer renders a
    // frame itself, so the picture does not depend on an earlier paint.
    if (!m_ready)
        return QImage();
    return grabFramebuffer();
}

QPoint CGLWindowBase::DevicePixels(QPointF p) const
{
    const qreal dpr = devicePixelRatioF();
    return QPoint(static_cast<int>(std::floor(p.x() * dpr)),
                  static_cast<int>(std::floor(p.y() * dpr)));
}

// ---------------------------------------------------------------------------
// Surface

bool CGLWindowBase::MakeCurrent()
{
    // On false nothing was made current, so the caller must not go on to issue OpenGL calls.
    if (!m_ready || !isValid())
        return false;
    makeCurrent();
    return true;
}

void CGLWindowBase::ReleaseCurrent()
{
    if (isValid())
        doneCurrent();
}

void CGLWindowBase::Redraw(bool now)
{
    // repaint draws before it returns. update only asks for a paint later, and Qt merges several
    // such requests into one.
    if (now && isVisible())
        repaint();
    else
        update();
}

bool CGLWindowBase::IsActiveTab()
{
    // In a tab view a window whose tab is not the current one is hidden.
    const auto* stack = qobject_cast<const QStackedWidget*>(parentWidget());
    // A window with another kind of parent, or with none, is not a tab page and counts as active.
    return stack == nullptr || stack->currentWidget() == this;
}

// True only if a different widget is the preview and both contexts exist and belong to one share
// group. Only then are display lists built in one of them valid in the other.
bool CGLWindowBase::ShareLists()
{
    QOpenGLWidget* preview = Preview();
    if (preview == nullptr || preview == this || context() == nullptr ||
        preview->context() == nullptr)
        return false;
    return QOpenGLContext::areSharing(context(), preview->context());
}

// ---------------------------------------------------------------------------
// The crossword windows

CGLCrosswordWindow::CGLCrosswordWindow(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent)
    : CGLWindowBase(frame, gl, parent)
{
}

// A null crossword means detach, so callers need not tell the two cases apart.
void CGLCrosswordWindow::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    Ops().AttachCW(cw, reset);
    // Typed characters are turned into bytes through this code page, so it has to follow the
    // language of the attached crossword.
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    update();
}

void CGLCrosswordWindow::DetachCW()
{
    Ops().DetachCW();
    update();
}

bool CGLCrosswordWindow::GetViewState(CViewState& state)
{
    // GetState gets a bare pointer without a length, so the buffer must have its full StateSize
    // beforehand.
    state.m_data.assign(Ops().StateSize(), 0);
    Ops().GetState(state.m_data.data());
    state.m_font = CFontRecord();
    return true;
}

void CGLCrosswordWindow::SetViewState(const CViewState& state)
{
    // An empty state holds nothing to restore, and the view stays as it is.
    if (state.m_data.empty())
        return;
    // SetState works on a copy, so it cannot alter the caller's const state through the pointer.
    std::vector<unsigned char> bytes = state.m_data;
    Ops().SetState(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void CGLCrosswordWindow::SourceDataChanged()
{
    Ops().SourceDataChanged();
}

// Returns a pointer into the settings held by m_gl, so UpdateCommand reads and OnCommand flips the
// same flag. Null means that the id is not one of these switches.
bool* CGLCrosswordWindow::ShowSetting(int id)
{
    CGLSettings& s = m_gl.GLSettings();
    switch (id)
    {
    case ID_SHOW_LETTERS:
        return &s.ShowOption1;
    case ID_SHOW_LETTER_NUMBERS:
        return &s.ShowZahlenNumbers;
    case ID_SHOW_WORD_NUMBERS:
        return &s.ShowBeginWordNumbers;
    case ID_SHOW_SEARCH_NUMBERS:
        return &s.ShowSearchWordNumbers;
    case ID_SHOW_GRID:
        return &s.ShowOption2;
    default:
        return nullptr;
    }
}

// The return value says whether the id is known here, not whether it can be used; that is in
// m_enabled. Ids are tried in turn as display switches, zoom and help, solver commands and finally
// those of the derived window.
bool CGLCrosswordWindow::UpdateCommand(int id, CCommandState& state)
{
    const bool attached = Ops().IsCrossWord();
    state.m_checked = false;
    if (bool* setting = ShowSetting(id))
    {
        // Starting from attached, the && asks the CanShow functions only when there is a
        // crossword.
        bool can = attached;
        if (id == ID_SHOW_LETTER_NUMBERS)
            can = can && Ops().CanShowZahlenNumber();
        else if (id == ID_SHOW_WORD_NUMBERS)
            can = can && Ops().CanShowBeginWordNumber();
        else if (id == ID_SHOW_SEARCH_NUMBERS)
            can = can && Ops().CanShowSearchWordNumber();
        state.m_enabled = can;
        // A switch that is on but cannot take effect is shown without its mark; the setting itself
        // is kept.
        state.m_checked = can && *setting;
        return true;
    }
    switch (id)
    {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_HELP_WORD:
        state.m_enabled = attached;
        return true;
    case ID_ZOOM:
    {
        state.m_enabled = attached;
        state.m_text.clear();
        if (attached)
        {
            // A scale of 1.0 is 100 %, so 1.25 appears as "125.0%".
            char text[32];
            std::snprintf(text, sizeof text, "%.1f%%", Ops().GetScale() * 100.0);
            state.m_text = text;
        }
        return true;
    }
    default:
        break;
    }
    if (UpdateSolveCommand(Ops().Solver(), id, state))
        return true;
    // UpdateOwnCommand need not test for a crossword itself: without one, its command is disabled
    // and unchecked below.
    const bool own = UpdateOwnCommand(id, state);
    if (own && !attached)
        state.m_enabled = state.m_checked = false;
    return own;
}

// True means that the id belongs to this window, even if nothing was done. False leaves it to the
// caller.
bool CGLCrosswordWindow::OnCommand(int id)
{
    CCommandState state;
    if (!UpdateCommand(id, state))
        return false;
    if (!Ops().IsCrossWord())
        return true; // no action without a crossword
    if (bool* setting = ShowSetting(id))
    {
        *setting = !*setting;
        // The flag lies in settings that are not this window's own, so the change is announced and
        // all views are refreshed, not only this one.
        CNGLSettingsChanged();
        m_gl.UpdateAllViews();
        update();
        return true;
    }
    switch (id)
    {
    case ID_ZOOM_IN:
    {
        CWaitCursor wait;
        Ops().ScaleIn(0.1f, true);
        return true;
    }
    case ID_ZOOM_OUT:
    {
        CWaitCursor wait;
        Ops().ScaleOut(0.1f, true);
        return true;
    }
    case ID_ZOOM:
        // Only gives the view the keyboard back. The zoom value itself comes in through SetZoom or
        // ApplyZoomText.
        setFocus(Qt::OtherFocusReason);
        return true;
    case ID_HELP_WORD:
        Ops().HelpWord();
        return true;
    default:
        // RunSolveCommand returns false only for ids that are not its own, and just those go on to
        // the derived window.
        if (RunSolveCommand(Ops().Solver(), m_frame, this, id))
        {
            update(); // the marks of a check
            return true;
        }
        return OnOwnCommand(id);
    }
}

void CGLCrosswordWindow::ShowCheckMarks(const std::vector<CNPoint>& wrong)
{
    Ops().Solver().AddCheckMarks(wrong);
    update();
}

// percent is written only when the result is true. It is rounded to a whole number, so a scale of
// 0.333 gives 33.
bool CGLCrosswordWindow::GetZoom(int& percent) const
{
    auto& self = const_cast<CGLCrosswordWindow&>(*this);
    if (!self.Ops().IsCrossWord())
        return false;
    percent = static_cast<int>(std::lround(self.Ops().GetScale() * 100.0));
    return true;
}

void CGLCrosswordWindow::SetZoom(int percent)
{
    if (!Ops().IsCrossWord())
        return;
    // Takes the same path as typed text and so gets the same limits: SetZoom(5) ends at 10 %. It
    // also moves the focus to this window.
    ApplyZoomText(std::to_string(percent));
}

// Returns the text for the value after the limits, so the zoom field can show what was really
// used. atof stops at the first character that is no part of a number: "150%" gives 150, and "abc"
// gives 0 and so "10.0%".
std::string CGLCrosswordWindow::ApplyZoomText(const std::string& text)
{
    double value = std::atof(text.c_str());
    // atof also reads "nan" and "inf". A NaN would pass through clamp unchanged, so both become 0
    // here and then 10.
    if (!std::isfinite(value))
        value = 0.0;
    // The camera's range: 10 % to 1000 %.
    value = std::clamp(value, 10.0, 1000.0);
    if (Ops().IsCrossWord())
    {
        // From a scale of 1.0 with the value 150 the step is 1.0 - 1.5 = -0.5, so a negative
        // ScaleOut enlarges the picture.
        CWaitCursor wait;
        // ScaleOut by the difference sets the scale to value %.
        Ops().ScaleOut(Ops().GetScale() - static_cast<float>(value * 0.01), true);
    }
    setFocus(Qt::OtherFocusReason);
    char out[32];
    std::snprintf(out, sizeof out, "%.1f%%", value);
    return out;
}

QMenu* CGLCrosswordWindow::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // A 0 marks the end of a group. Ids that UpdateCommand does not know are left out, so the same
    // list serves windows with different commands.
    for (const int id : std::initializer_list<int>{ID_SHOW_LETTERS,
                                                   ID_SHOW_LETTER_NUMBERS,
                                                   ID_SHOW_WORD_NUMBERS,
                                                   ID_SHOW_SEARCH_NUMBERS,
                                                   ID_SHOW_GRID,
                                                   0,
                                                   ID_SLICE_XY,
                                                   ID_SLICE_XZ,
                                                   ID_SLICE_YZ,
                                                   ID_SLICE_NONE,
                                                   0,
                                                   ID_PAPER_WHITE,
                                                   ID_PAPER_TEXTURED,
                                                   ID_PAPER_NONE,
                                                   0,
                                                   ID_ZOOM_IN,
                                                   ID_ZOOM_OUT,
                                                   ID_RESET_VIEW,
                                                   0,
                                                   ID_CHECK_LETTER,
                                                   ID_CHECK_WORD,
                                                   ID_CHECK_PUZZLE,
                                                   0,
                                                   ID_REVEAL_LETTER,
                                                   ID_HELP_WORD,
                                                   ID_REVEAL_PUZZLE})
    {
        if (id == 0)
        {
            // Groups can drop out as a whole. This keeps the menu from starting with a separator
            // or showing two in a row.
            if (!menu->actions().isEmpty() && !menu->actions().back()->isSeparator())
                menu->addSeparator();
            continue;
        }
        CCommandState state;
        if (!UpdateCommand(id, state))
            continue;
        QAction* action = menu->addAction(FromUtf8(m_frame.Text(static_cast<unsigned>(id))));
        action->setEnabled(state.m_enabled);
        const bool checkable =
            id != ID_ZOOM_IN && id != ID_ZOOM_OUT && id != ID_RESET_VIEW && id != ID_SLICE_NONE &&
            std::find(std::begin(kSolveCommands), std::end(kSolveCommands), id) ==
                std::end(kSolveCommands);
        if (checkable)
        {
            action->setCheckable(true);
            action->setChecked(state.m_checked);
        }
        // The id is captured by value, since the loop variable is gone when the action fires. With
        // this as receiver, the connection ends together with the window.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

// ---------------------------------------------------------------------------
// Input

void CGLCrosswordWindow::keyPressEvent(QKeyEvent* event)
{
    // Shift and the keypad flag are left out of the mask, so capitals and keypad digits still
    // count as plain typing.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    unsigned char byte = 0;
    if (mods == Qt::NoModifier && Ops().IsCrossWord() &&
        TypedByte(event->text(), m_codePage, &byte))
    {
        // The test comes before LetterTyped, so a refused letter never gets into the grid. The key
        // counts as used either way, since the user has already seen the hint.
        if (!RefuseSpelledOut(byte, *Ops().AttachedCW(), m_codePage, m_frame))
        {
            Ops().LetterTyped(byte);
            repaint();
        }
        event->accept();
        return;
    }
    const int key = event->key();
    // Arrows give no printable text, so they get past the typing branch above. The keypad flag is
    // masked out below to let the arrows of the number pad work as well.
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // The camera by keyboard: Ctrl+arrows turn, Ctrl+Shift+arrows move.
    if (arrow && Ops().IsCrossWord() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
    {
        CWaitCursor wait;
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            Ops().RotateAroundY(key == Qt::Key_Left ? 5 : -5, true);
        else
            Ops().RotateAroundX(key == Qt::Key_Up ? 5 : -5, true);
        event->accept();
        return;
    }
    if (arrow && Ops().IsCrossWord() &&
        (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier))
    {
        CWaitCursor wait;
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            Ops().TranslateX(key == Qt::Key_Left ? 0.4f : -0.4f, true);
        else
            Ops().TranslateY(key == Qt::Key_Up ? -0.4f : 0.4f, true);
        event->accept();
        return;
    }
    switch (key)
    {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
        if (mods == Qt::NoModifier)
        {
            // Accepted here so that the windows around do not act on the press as well;
            // keyReleaseEvent does the work.
            event->accept(); // they act on release
            return;
        }
        break;
    default:
        break;
    }
    // Everything else goes on to the windows around (the tab view's
    // Ctrl+Tab, the frame's shortcuts).
    event->ignore();
}

void CGLCrosswordWindow::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // While a key is held, Qt sends repeated releases marked as auto-repeat. Skipping them makes a
    // held key act once, when it is really let go.
    if (mods != Qt::NoModifier || !Ops().IsCrossWord() || event->isAutoRepeat())
    {
        event->ignore();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        Ops().Key(event->key());
        repaint();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

void CGLCrosswordWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
    {
        setFocus(Qt::MouseFocusReason);
        m_last = p;
        // Tells a click from a drag: the flag stays false until the mouse moves to another point,
        // and only then does the release skip the selection.
        m_dragged = false;
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton)
    {
        m_last = p;
        event->accept();
        return;
    }
    QOpenGLWidget::mousePressEvent(event);
}

void CGLCrosswordWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const Qt::MouseButtons buttons = event->buttons();
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)))
        return;
    if (p != m_last && Ops().IsCrossWord())
    {
        CWaitCursor wait;
        // With both buttons down the right one wins, and the camera moves instead of turning.
        if (buttons & Qt::RightButton)
        {
            m_dragged = true;
            // Moving 50 pixels to the left gives 50 * 0.02 = 1.0. The vertical difference is taken
            // the other way round, as widget y grows downwards.
            Ops().TranslateX(static_cast<float>(m_last.x() - p.x()) * 0.02f, false);
            Ops().TranslateY(static_cast<float>(p.y() - m_last.y()) * 0.02f, true);
        }
        else
        {
            m_dragged = true;
            // A vertical drag turns around the X axis and a horizontal one around the Y axis, by
            // one unit per pixel.
            Ops().RotateAroundX(m_last.y() - p.y(), false);
            Ops().RotateAroundY(m_last.x() - p.x(), true);
        }
    }
    // Each event thus adds only the step since the one before. This is kept up without a crossword
    // too, so attaching one in mid-drag causes no jump.
    m_last = p;
    event->accept();
}

void CGLCrosswordWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        if (!m_dragged && Ops().IsCrossWord())
        {
            // Selection in device pixels, as the view draws.
            const QPoint d = DevicePixels(event->position());
            Ops().ProcessSelection(CNPoint(d.x(), d.y(), 0));
            repaint();
        }
        m_dragged = false;
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton)
    {
        event->accept();
        return;
    }
    QOpenGLWidget::mouseReleaseEvent(event);
}

void CGLCrosswordWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways scroll is no zoom and is left to the windows around.
    if (delta == 0 && event->angleDelta().x() != 0)
    {
        event->ignore();
        return;
    }
    if (Ops().IsCrossWord())
    {
        CWaitCursor wait;
        // Only the sign of the delta counts: 120 and 240 both give one step of 0.1.
        if (delta < 0)
            Ops().ScaleIn(0.1f, true);
        else
            Ops().ScaleOut(0.1f, true);
    }
    event->accept();
}

void CGLCrosswordWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button moves the camera; the menu is the keyboard's.
    if (event->reason() == QContextMenuEvent::Mouse)
    {
        event->accept();
        return;
    }
    QMenu* menu = CreateContextMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CGLCrosswordWindow::focusInEvent(QFocusEvent* event)
{
    QOpenGLWidget::focusInEvent(event);
    // The frame learns of the active window first, then the window's own handler runs.
    m_frame.ViewActivated(this);
    ViewActivated();
}
