/*
 * Shows a crossword as a flat, scrollable drawing and turns keys, mouse and commands into calls on
 * m_view, which holds the crossword, the focus, the slice and the zoom. Changed areas gather in
 * m_view until RepaintChanged takes them, after it has brought the scroll ranges up to date.
 * paintEvent remembers the origin and content size it drew with, and RepaintChanged compares these
 * to choose between a full and a partial repaint. m_view reaches back through CHostedView for
 * redraws, fonts and colours.
 */
#include "appviews/appcwview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

#include "appviews/flatstrings.h"
#include "appviews/solvecommands.h"
#include "appviews/viewtext.h"
#include "document/crucinetdoc.h"
#include "lang/stringids.h"

CAppCWView::CAppCWView(CViewFrame& frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("CAppCWView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setAccessibleName(FromUtf8(m_frame.Text(eStrViewFlat)));
    TakeRightWrong();
}

CAppCWView::~CAppCWView() = default;

// ---------------------------------------------------------------------------
// Document side

void CAppCWView::AttachCW(CCW* cw, bool reset)
{
    // A null crossword counts as a detach, so the code below can rely on a real one.
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    m_view.AttachCW(cw, reset);
    UpdateHints();
    UpdateScrollSizes();
    viewport()->update();
}

void CAppCWView::DetachCW()
{
    m_view.DetachCW();
    // Takes the pending rectangle and drops it: it belonged to the crossword just detached, and
    // the whole viewport is redrawn below anyway.
    m_view.TakeUpdateRect();
    UpdateHints();
    UpdateScrollSizes();
    viewport()->update();
}

bool CAppCWView::GetViewState(CViewState& state)
{
    // The buffer must have its full size before GetSaveData writes into it.
    state.m_data.assign(m_view.GetSaveDataSize(), 0);
    m_view.GetSaveData(state.m_data.data());
    // A default record: this view draws with the frame's font and has none of its own to keep.
    state.m_font = CFontRecord();
    return true;
}

void CAppCWView::SetViewState(const CViewState& state)
{
    if (state.m_data.empty())
        return;
    // The state is const, so m_view gets a writable copy of the bytes.
    std::vector<unsigned char> bytes = state.m_data;
    if (!m_view.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())))
        return;
    UpdateScrollSizes(); // the zoom kept with the state
    viewport()->update();
}

void CAppCWView::SourceDataChanged()
{
    // Comes first, so that m_view already has the new settings when it is told of the change.
    TakeRightWrong();
    m_view.SourceDataChanged();
}

void CAppCWView::TakeRightWrong()
{
    const CRightWrong rightWrong = m_frame.GetRightWrong();
    m_view.SetRightWrong(rightWrong.m_show, rightWrong.m_wrong, rightWrong.m_right);
}

void CAppCWView::ShowCheckMarks(const std::vector<CNPoint>& wrong)
{
    m_view.AddCheckMarks(wrong);
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Commands

bool CAppCWView::UpdateCommand(int id, CCommandState& state)
{
    const bool attached = m_view.IsCrossWord();
    // Shared by the three slice commands. The check mark depends on m_enabled, so a slice that
    // cannot be chosen is not shown as the current one.
    auto slice = [&](ESlice s)
    {
        state.m_enabled = attached && m_view.IsAvailableSlice(s);
        state.m_checked = state.m_enabled && m_view.GetSlice() == s;
        return true;
    };
    switch (id)
    {
    case ID_SLICE_YZ:
        return slice(eSliceYZ);
    case ID_SLICE_XZ:
        return slice(eSliceXZ);
    case ID_SLICE_XY:
        return slice(eSliceXY);
    case ID_HELP_WORD:
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_FIT:
        state.m_enabled = attached;
        state.m_checked = false;
        return true;
    case ID_ZOOM:
        // The text is the percent in use, such as "120%", and is empty without a crossword.
        state.m_enabled = attached;
        state.m_text = attached ? std::to_string(m_view.GetZoomPercent()) + "%" : std::string();
        return true;
    case ID_LAYER_PREVIOUS:
    case ID_LAYER_NEXT:
        // Disabled at the end of the layers in the direction asked for: 1 is the next layer, -1
        // the previous.
        state.m_enabled = attached && m_view.CanStepLayer(id == ID_LAYER_NEXT ? 1 : -1);
        state.m_checked = false;
        return true;
    default:
        return UpdateSolveCommand(m_view, id, state);
    }
}

bool CAppCWView::OnCommand(int id)
{
    switch (id)
    {
    case ID_SLICE_YZ:
        m_view.SliceChanged(eSliceYZ);
        return true;
    case ID_SLICE_XZ:
        m_view.SliceChanged(eSliceXZ);
        return true;
    case ID_SLICE_XY:
        m_view.SliceChanged(eSliceXY);
        return true;
    case ID_HELP_WORD:
        m_view.HelpWord();
        return true;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    {
        // Without a crossword GetZoom fails and nothing is zoomed, but the command still counts as
        // handled.
        int percent = 0;
        if (GetZoom(percent))
            SetZoom(NextZoomFactor(percent, id == ID_ZOOM_IN));
        return true;
    }
    case ID_ZOOM_FIT:
        FitZoom();
        return true;
    case ID_ZOOM:
        // Choosing the zoom command itself only brings the keyboard focus back to the drawing;
        // values arrive through SetZoom.
        setFocus(Qt::OtherFocusReason);
        return true;
    case ID_LAYER_PREVIOUS:
    case ID_LAYER_NEXT:
        m_view.StepLayer(id == ID_LAYER_NEXT ? 1 : -1);
        RepaintChanged(true);
        return true;
    default:
        // The last chance for an id: false here tells the caller that this view does not know the
        // command.
        if (!RunSolveCommand(m_view, m_frame, this, id))
            return false;
        viewport()->update(); // the marks of a check
        return true;
    }
}

QMenu* CAppCWView::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // A 0 in the list stands for a separator, not a command.
    std::vector<int> ids{ID_SLICE_YZ,       ID_SLICE_XZ,   ID_SLICE_XY,
                         ID_LAYER_PREVIOUS, ID_LAYER_NEXT, 0};
    ids.insert(ids.end(), std::begin(kSolveCommands), std::end(kSolveCommands));
    ids.insert(ids.end(), {0, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT});
    for (const int id : ids)
    {
        if (id == 0)
        {
            menu->addSeparator();
            continue;
        }
        // The command id also serves as the id of its text, so a command added to the list needs a
        // string under the same number.
        QAction* action = menu->addAction(FromUtf8(m_frame.Text(static_cast<unsigned>(id))));
        // The state is asked for once, while the menu is built; a menu kept open does not follow
        // later changes.
        CCommandState state;
        UpdateCommand(id, state);
        action->setEnabled(state.m_enabled);
        if (id == ID_SLICE_YZ || id == ID_SLICE_XZ || id == ID_SLICE_XY)
        {
            action->setCheckable(true);
            action->setChecked(state.m_checked);
        }
        // Passing this as the context ends the connection when the view is destroyed, so the
        // captured pointer is not used after that.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

void CAppCWView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu(this);
    // popup() returns at once while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---------------------------------------------------------------------------
// Painting and scrolling

QPoint CAppCWView::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QSize CAppCWView::sizeHint() const
{
    return QSize(400, 300);
}

void CAppCWView::UpdateScrollSizes()
{
    // Fitting fills the viewport as it is without scroll bars.
    const QSize most = maximumViewportSize();
    // Set before the content size is read, since a fitted drawing depends on it. The maximum size
    // does not change when a scroll bar appears, so fitting cannot chase its own scroll bars.
    m_view.SetViewSize(most.width(), most.height());
    const int square = m_view.GetSquareSize();
    const QSize content = m_view.GetContentSize();
    const QSize page = viewport()->size();
    // Content 900 wide on a page of 600 gives the range 0 to 300. Content that fits gives 0 to 0,
    // and Origin centres it.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    // One click on a scroll arrow moves by one square at the current zoom.
    horizontalScrollBar()->setSingleStep(square);
    verticalScrollBar()->setSingleStep(square);
}

void CAppCWView::RepaintChanged(bool showFocus)
{
    // The ranges come first: setValue below clamps to them, and a range from before the change
    // could stop the scrolling short.
    UpdateScrollSizes();
    if (showFocus && m_view.IsCrossWord())
    {
        // keep the focus cell in view
        const QRect cell = m_view.CellRect(m_view.GetFocus().m_cell);
        if (!cell.isEmpty())
        {
            // The part of the drawing now on screen, in the drawing's own coordinates. With an
            // origin of -300 and a viewport 400 wide it runs from 300 to 699.
            const QRect visible(-Origin(), viewport()->size());
            if (!visible.contains(cell))
            {
                // Half a cell of margin is left beyond the focus cell: a cell 40 wide at 200
                // scrolls to 180. If a cell sticks out on both sides, its left edge wins.
                if (cell.left() < visible.left())
                    horizontalScrollBar()->setValue(cell.left() - cell.width() / 2);
                else if (cell.right() > visible.right())
                    horizontalScrollBar()->setValue(cell.right() + cell.width() / 2 -
                                                    visible.width());
                // The same for the height, tested apart from the width, since a cell can be out of
                // view both ways.
                if (cell.top() < visible.top())
                    verticalScrollBar()->setValue(cell.top() - cell.height() / 2);
                else if (cell.bottom() > visible.bottom())
                    verticalScrollBar()->setValue(cell.bottom() + cell.height() / 2 -
                                                  visible.height());
            }
        }
    }
    // Taken even if everything is repainted below, so that an old rectangle does not stay behind
    // for the next call. The origin is read after the scrolling above, which may have moved it.
    const QRect changed = m_view.TakeUpdateRect();
    const QPoint origin = Origin();
    if (origin != m_paintedOrigin || m_view.GetContentSize() != m_paintedContent)
        viewport()->repaint(); // the drawing moved or grew: all of it
    else if (!changed.isEmpty())
        viewport()->repaint(changed.translated(origin));
}

QPoint CAppCWView::Origin()
{
    // Where the drawing's top left corner lies in the viewport. A page of 500 with content of 300
    // gives 100; content of 800 scrolled by 120 gives -120. Painting and hit testing both use
    // this, so they agree.
    const QSize content = m_view.GetContentSize();
    const QSize page = viewport()->size();
    return QPoint(std::max(0, (page.width() - content.width()) / 2),
                  std::max(0, (page.height() - content.height()) / 2)) -
           ScrollOffset();
}

CNPoint CAppCWView::ContentPoint(const QPoint& viewportPoint)
{
    // The reverse of the shift used in painting: with an origin of 100, a click at 130 is point 30
    // of the drawing. The result may lie outside the drawing.
    const QPoint p = viewportPoint - Origin();
    return CNPoint(p.x(), p.y(), 0);
}

QRect CAppCWView::CellInViewport(CNPoint cell)
{
    const QRect r = m_view.CellRect(cell);
    // An empty rectangle goes back as it is, so the caller can test for it.
    return r.isEmpty() ? r : r.translated(Origin());
}

void CAppCWView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    const QPoint origin = Origin();
    // Kept for RepaintChanged: while both values stay the same, pixels outside the changed
    // rectangle are still right.
    m_paintedOrigin = origin;
    m_paintedContent = m_view.GetContentSize();
    m_view.DrawCrossWord(&painter, CNPoint(origin.x(), origin.y(), 0));
}

// ---------------------------------------------------------------------------
// Zoom

bool CAppCWView::GetZoom(int& percent) const
{
    auto& self = const_cast<CAppCWView&>(*this);
    if (!self.m_view.IsCrossWord())
        return false;
    // Written only on success; on false the caller's value is untouched.
    percent = self.m_view.GetZoomPercent();
    return true;
}

void CAppCWView::SetZoom(int percent)
{
    // With no anchor, ZoomTo brings the focus cell into view instead of holding a point in place.
    ZoomTo(std::max(percent, CCNView::kMinZoom), nullptr);
}

void CAppCWView::FitZoom()
{
    ZoomTo(CCNView::kFitZoom, nullptr);
}

void CAppCWView::ZoomTo(int percent, const QPoint* anchor)
{
    if (!m_view.IsCrossWord())
        return;
    // the anchor's place as a share of the drawing, which scales
    QPointF share;
    if (anchor != nullptr)
    {
        // Must be measured before SetZoom changes the size. Point 200 of a drawing 800 wide is the
        // share 0.25; the lower limit of 1 keeps an empty drawing from dividing by zero.
        const QSize before = m_view.GetContentSize();
        const CNPoint p = ContentPoint(*anchor);
        share = QPointF(p.x / double(std::max(1, before.width())),
                        p.y / double(std::max(1, before.height())));
    }
    m_view.SetZoom(percent);
    if (anchor == nullptr)
    {
        RepaintChanged(true);
        return;
    }
    // The scroll ranges must match the new size before the values are set, or a zoom in would be
    // clamped to the old, shorter range.
    UpdateScrollSizes();
    const QSize after = m_view.GetContentSize();
    // Continues the example: at a new width of 1600 the share 0.25 is point 400, and with the
    // anchor at 150 the bar goes to 250, which puts 400 under the pointer again.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(share.x() * after.width())) -
                                    anchor->x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround(share.y() * after.height())) -
                                  anchor->y());
    // Not the focus cell this time: scrolling to it could pull the anchor away from the pointer.
    RepaintChanged(false);
}

void CAppCWView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
    {
        QAbstractScrollArea::wheelEvent(event); // scrolls
        return;
    }
    // Ctrl+wheel: ten percent a notch, about the point under the pointer
    m_wheel += event->angleDelta().y();
    // Fine wheels and touchpads send parts of a notch, which add up in m_wheel. With 120 to a
    // step, three deltas of 50 make 150: one notch, and 30 stays for the next event. Negative sums
    // work alike, as the division rounds toward zero.
    const int notches = m_wheel / QWheelEvent::DefaultDeltasPerStep;
    m_wheel -= notches * QWheelEvent::DefaultDeltasPerStep;
    int percent = 0;
    if (notches != 0 && GetZoom(percent))
    {
        const QPoint at = event->position().toPoint();
        // Two notches up from 100 give 120. The result is held within the zoom limits, so a fast
        // turn stops there.
        ZoomTo(std::clamp(percent + 10 * notches, CCNView::kMinZoom, CCNView::kMaxZoom), &at);
    }
    // Accepted even before a whole notch has gathered, so that no window around acts on the same
    // turn.
    event->accept();
}

void CAppCWView::UpdateHints()
{
    QStringList hints;
    // Without a crossword the list stays empty and the empty text below clears the old hints.
    if (CCW* cw = m_view.m_pCW)
    {
        if (cw->GetCNType() == eTypeKreuz)
            hints << FromUtf8(m_frame.Text(eStrFlatSearchHint));
        // The number of layers depends on the slice, so this has to run again after a slice
        // change, as Redraw6 does.
        if (CCNFocus::Layers(*cw, m_view.GetSlice()) > 1)
            hints << FromUtf8(m_frame.Text(eStrFlatLayerHint));
    }
    const QString hint = hints.join(QLatin1Char('\n'));
    viewport()->setToolTip(hint);
    viewport()->setStatusTip(hint);
}

void CAppCWView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
    // GetZoom tells the fit setting, while GetZoomPercent tells the percent it comes to. A fixed
    // zoom does not depend on the window's size and needs no notice.
    if (m_view.IsCrossWord() && m_view.GetZoom() == CCNView::kFitZoom)
        m_frame.ZoomChanged(this); // the fit's percent follows the size
}

// ---------------------------------------------------------------------------
// Input

void CAppCWView::keyPressEvent(QKeyEvent* event)
{
    // Keys that move or delete act on release; here only characters type.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    unsigned char byte = 0;
    // Shift is not in the mask, so capitals count as typing. Text that TypedByte cannot turn into
    // a byte of the crossword's code page goes on to the switch below.
    if (mods == Qt::NoModifier && m_view.IsCrossWord() &&
        TypedByte(event->text(), m_view.GetCodePage(), &byte))
    {
        // A refused letter is not typed, but its key press is still used up.
        if (!RefuseSpelledOut(byte, *m_view.m_pCW, m_view.GetCodePage(), m_frame))
        {
            m_view.LetterTyped(byte);
            RepaintChanged(true);
        }
        event->accept();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A three-dimensional crossword pages through its layers; at the
        // first and the last the key does nothing.
        if (mods == Qt::NoModifier && m_view.IsCrossWord() &&
            CCNFocus::Layers(*m_view.m_pCW, m_view.GetSlice()) > 1)
        {
            m_view.StepLayer(event->key() == Qt::Key_PageDown ? 1 : -1);
            RepaintChanged(true);
            event->accept();
            return;
        }
        // Reached with a modifier held, without a crossword, or when the slice has just one layer.
        QAbstractScrollArea::keyPressEvent(event); // scrolls a page
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
        if (mods == Qt::NoModifier)
        {
            // Accepting the press keeps the scroll area and the windows around from acting on it;
            // keyReleaseEvent does the work.
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Everything else goes on to the windows around, the tab view among
    // them (Ctrl+Tab).
    event->ignore();
}

void CAppCWView::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Looks at the modifiers held at the moment of release. Shift is let through, so Shift with an
    // arrow still moves the focus.
    if (mods != Qt::NoModifier || !m_view.IsCrossWord())
    {
        event->ignore();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_Backspace:
        m_view.LetterDeleted();
        break;
    case Qt::Key_Space:
        m_view.MarkKreuzLetter();
        break;
    case Qt::Key_End:
        m_view.MoveFocusDepth();
        break;
    case Qt::Key_Home:
        m_view.MoveFocusHeight();
        break;
    case Qt::Key_Left:
        m_view.MoveFocusLeft();
        break;
    case Qt::Key_Up:
        m_view.MoveFocusUp();
        break;
    case Qt::Key_Right:
        m_view.MoveFocusRight();
        break;
    case Qt::Key_Down:
        m_view.MoveFocusDown();
        break;
    default:
        // Letters end up here too: they were typed on the press, and their release changes
        // nothing.
        event->ignore();
        return;
    }
    // Shared by the handled keys: the focus may have moved out of view, so its cell is scrolled
    // back in.
    RepaintChanged(true);
    event->accept();
}

void CAppCWView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Taking the focus also leads to focusInEvent, which tells the frame that this view is
        // active.
        setFocus(Qt::MouseFocusReason);
        // a press on a word search letter may begin a word
        if (m_view.DragStart(ContentPoint(event->position().toPoint())))
            RepaintChanged(false);
        // Accepted whether or not a word begins, since the release is what sets the focus on a
        // plain click.
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CAppCWView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button, so the set of held buttons is tested. Moves outside a
    // drag go to the base class.
    if ((event->buttons() & Qt::LeftButton) && m_view.IsDragging())
    {
        m_view.DragTo(ContentPoint(event->position().toPoint()));
        RepaintChanged(false);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CAppCWView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // The point in the drawing's coordinates: the drawing is centred or
    // scrolled under the pointer.
    const CNPoint p = ContentPoint(event->position().toPoint());
    if (m_view.IsDragging())
        m_view.DragEnd(p); // a word marked, or a click where it began
    else
        m_view.FocusChanged(p);
    // The focus cell is not scrolled to, so the drawing does not jump under the pointer after a
    // click.
    RepaintChanged(false);
    event->accept();
}

void CAppCWView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_frame.ViewActivated(this);
}

// ---------------------------------------------------------------------------
// Host operations

void CAppCWView::CHostedView::Redraw1()
{
    // In these callbacks, true also scrolls the focus cell into view, while false repaints the
    // changes where they are.
    m_window.RepaintChanged(true);
}

void CAppCWView::CHostedView::RedrawWait()
{
    // Override cursors stack up, so each set needs its restore. repaint() draws before it returns,
    // so the wait cursor covers the whole drawing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_window.RepaintChanged(false);
    QGuiApplication::restoreOverrideCursor();
}

void CAppCWView::CHostedView::Redraw2(int, int, int)
{
    // The three arguments are not needed, as the area to repaint comes from m_view's update
    // rectangle.
    m_window.RepaintChanged(false);
}

void CAppCWView::CHostedView::Redraw3()
{
    m_window.RepaintChanged(true);
}

void CAppCWView::CHostedView::Redraw4()
{
    m_window.RepaintChanged(false);
}

void CAppCWView::CHostedView::Redraw5()
{
    m_window.RepaintChanged(false);
}

void CAppCWView::CHostedView::Redraw6()
{
    m_window.UpdateHints(); // another slice: other layers
    m_window.RepaintChanged(true);
}

bool CAppCWView::CHostedView::IsActiveTab()
{
    // In a tab view a window whose tab is not the current one is hidden.
    const auto* stack = qobject_cast<const QStackedWidget*>(m_window.parentWidget());
    return stack == nullptr || stack->currentWidget() == &m_window;
}

unsigned char CAppCWView::CHostedView::ToUpperInCrosswordLocale(unsigned char ch)
{
    return UpperByte(ch, GetCrossWordLCID());
}

void CAppCWView::CHostedView::GetViewFont(CNLogFont* font)
{
    if (font != nullptr)
        *font = ToLogFont(m_window.m_frame.GetViewFont());
}

COLORREF CAppCWView::CHostedView::GetViewColor1()
{
    // Asked of the frame on each call and not stored, so a changed colour needs no extra step
    // here.
    return m_window.m_frame.GetViewColor1();
}

COLORREF CAppCWView::CHostedView::GetViewColor2()
{
    return m_window.m_frame.GetViewColor2();
}
