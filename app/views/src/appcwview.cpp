#include "appviews/appcwview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>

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
}

CAppCWView::~CAppCWView() = default;

// ---------------------------------------------------------------------------
// Document side

void CAppCWView::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    m_view.AttachCW(cw, reset);
    UpdateScrollSizes();
    viewport()->update();
}

void CAppCWView::DetachCW()
{
    m_view.DetachCW();
    m_view.TakeUpdateRect();
    UpdateScrollSizes();
    viewport()->update();
}

bool CAppCWView::GetViewState(CViewState& state)
{
    state.m_data.assign(m_view.GetSaveDataSize(), 0);
    m_view.GetSaveData(state.m_data.data());
    state.m_font = CFontRecord();
    return true;
}

void CAppCWView::SetViewState(const CViewState& state)
{
    if (state.m_data.empty())
        return;
    std::vector<unsigned char> bytes = state.m_data;
    m_view.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void CAppCWView::SourceDataChanged()
{
    m_view.SourceDataChanged();
}

// ---------------------------------------------------------------------------
// Commands

bool CAppCWView::UpdateCommand(int id, CCommandState& state)
{
    const bool attached = m_view.IsCrossWord();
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
        state.m_enabled = attached;
        state.m_checked = false;
        return true;
    default:
        return false;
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
    default:
        return false;
    }
}

QMenu* CAppCWView::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const int id :
         std::initializer_list<int>{ID_SLICE_YZ, ID_SLICE_XZ, ID_SLICE_XY, 0, ID_HELP_WORD})
    {
        if (id == 0)
        {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromUtf8(m_frame.Text(static_cast<unsigned>(id))));
        CCommandState state;
        UpdateCommand(id, state);
        action->setEnabled(state.m_enabled);
        if (id != ID_HELP_WORD)
        {
            action->setCheckable(true);
            action->setChecked(state.m_checked);
        }
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

void CAppCWView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu(this);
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
    const int square = m_view.GetSquareSize();
    const QSize content(square * m_view.GetCWWidth(), square * m_view.GetCWHeight());
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(square);
    verticalScrollBar()->setSingleStep(square);
}

void CAppCWView::RepaintChanged(bool showFocus)
{
    UpdateScrollSizes();
    if (showFocus && m_view.IsCrossWord())
    {
        // keep the focus cell in view
        const QRect cell = m_view.CellRect(m_view.GetFocus().m_cell);
        if (!cell.isEmpty())
        {
            const QRect visible(ScrollOffset(), viewport()->size());
            if (!visible.contains(cell))
            {
                if (cell.left() < visible.left())
                    horizontalScrollBar()->setValue(cell.left() - cell.width() / 2);
                else if (cell.right() > visible.right())
                    horizontalScrollBar()->setValue(cell.right() + cell.width() / 2 -
                                                    visible.width());
                if (cell.top() < visible.top())
                    verticalScrollBar()->setValue(cell.top() - cell.height() / 2);
                else if (cell.bottom() > visible.bottom())
                    verticalScrollBar()->setValue(cell.bottom() + cell.height() / 2 -
                                                  visible.height());
            }
        }
    }
    const QRect changed = m_view.TakeUpdateRect();
    if (!changed.isEmpty())
        viewport()->repaint(changed.translated(-ScrollOffset()));
}

void CAppCWView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    const QPoint offset = ScrollOffset();
    m_view.DrawCrossWord(&painter, CNPoint(-offset.x(), -offset.y(), 0));
}

void CAppCWView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

// ---------------------------------------------------------------------------
// Input

void CAppCWView::keyPressEvent(QKeyEvent* event)
{
    // Keys that move or delete act on release; here only characters type.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    unsigned char byte = 0;
    if (mods == Qt::NoModifier && m_view.IsCrossWord() &&
        TypedByte(event->text(), m_view.GetCodePage(), &byte))
    {
        m_view.LetterTyped(byte);
        RepaintChanged(true);
        event->accept();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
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
        event->ignore();
        return;
    }
    RepaintChanged(true);
    event->accept();
}

void CAppCWView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CAppCWView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // The click point in the drawing's coordinates: scrolled content moves
    // the cells under the pointer.
    const QPoint p = event->position().toPoint() + ScrollOffset();
    m_view.FocusChanged(CNPoint(p.x(), p.y(), 0));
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
    m_window.RepaintChanged(true);
}

void CAppCWView::CHostedView::RedrawWait()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_window.RepaintChanged(false);
    QGuiApplication::restoreOverrideCursor();
}

void CAppCWView::CHostedView::Redraw2(int, int, int)
{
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
    return m_window.m_frame.GetViewColor1();
}

COLORREF CAppCWView::CHostedView::GetViewColor2()
{
    return m_window.m_frame.GetViewColor2();
}
