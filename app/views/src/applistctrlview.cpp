/*
 * Shows a crossword's words or clues in a three-column tree and keeps the tree in step with the
 * hosted list, m_list. Data goes from m_list to the tree through FillList, RefreshListItem and
 * SelectListItem, while the user's ticks and selection go back through ItemChanged and
 * CurrentChanged. Rows are matched by position: an item's top-level index is its index in m_list,
 * so rows must stay in list order. Echoes between the two sides are stopped by blocked signals, by
 * m_guard and by comparing with the list's value before setting it.
 */
#include "appviews/applistctrlview.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

#include "appviews/viewtext.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "viewimages.h"

namespace
{

// The image number is stored beside the icon because a QIcon cannot tell which image it was made
// from. RefreshListItem compares against it and ItemImage reads it back.
constexpr int kImageRole = Qt::UserRole + 1;

// These types have a tick box in column 0, the others a state icon. Filling, refreshing and
// reacting to changes must agree on this, so they ask here.
bool HasCheckBoxes(TCNType type)
{
    return type == eTypeFillIn || type == eTypeKreuz;
}

} // namespace

CAppListCtrlView::CAppListCtrlView(CViewFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_caption(new QLabel(this)), m_control(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("CAppListCtrlView"));
    // Height 0 means that no font has been chosen for this window: ApplyFont then uses the frame's
    // list font, and FillList adopts that font once there are items.
    m_listFont.m_height = 0;
    m_caption->setObjectName(QStringLiteral("ListCaption"));
    m_caption->setText(FromUtf8(m_frame.DialogText(262, 1208)));
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    m_caption->setBuddy(m_control);

    m_control->setObjectName(QStringLiteral("WordList"));
    m_control->setAccessibleName(m_caption->text());
    m_control->setRootIsDecorated(false);
    m_control->setUniformRowHeights(true);
    m_control->setAllColumnsShowFocus(true);
    m_control->setSelectionMode(QAbstractItemView::SingleSelection);
    m_control->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_control->setColumnCount(3);
    m_control->setHeaderLabels({FromUtf8(m_frame.Text(eStrListSolved)),
                                FromUtf8(m_frame.Text(eStrListNumber)),
                                FromUtf8(m_frame.Text(eStrListWord))});
    m_control->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    QHeaderView* header = m_control->header();
    header->setStretchLastSection(true);
    header->resizeSection(0, 28);
    header->resizeSection(1, 40);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    m_control->setColumnWidth(2, 200);
    // Focus events go to the tree and not to this widget, so a filter is needed to notice them.
    m_control->installEventFilter(this);

    connect(m_control, &QTreeWidget::itemChanged, this, &CAppListCtrlView::ItemChanged);
    connect(m_control, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentChanged(current); });
    // Focus given to the view lands on the tree, so the keyboard works in the list at once.
    setFocusProxy(m_control);
    ApplyFont();
    Layout();
}

CAppListCtrlView::~CAppListCtrlView() = default;

// ---------------------------------------------------------------------------
// Items

int CAppListCtrlView::ComputeImage(int index)
{
    // The state is 0 for a word not typed, 1 for typed but not correct, 2 for correct. Images lie
    // in groups of three per state, in the order right, down, depth: a correct word running down
    // gives 2 * 3 + 1 = 7, an untyped one running right gives 0. With any other direction the bare
    // state is the result.
    const int state = !m_list.IsWordTyped(index) ? 0 : m_list.IsWordCorrectTyped(index) ? 2 : 1;
    EWordOrientation3D dir = eOrNone;
    // Only the direction is wanted; the outputs not needed are passed as null.
    m_list.GetText(index, nullptr, nullptr, &dir, nullptr);
    switch (dir)
    {
    case eOrDown:
        return state * 3 + 1;
    case eOrRight:
        return state * 3;
    case eOrDepth:
        return state * 3 + 2;
    default:
        return state;
    }
}

// Returns -1 both for an index without a row and for a row that stores no image, as is the case
// with tick-box rows.
int CAppListCtrlView::ItemImage(int index) const
{
    const QTreeWidgetItem* item = m_control->topLevelItem(index);
    if (item == nullptr)
        return -1;
    const QVariant image = item->data(0, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

// Rebuilds the whole tree from the list. For a change in a single word RefreshListItem is enough
// and keeps the rows.
void CAppListCtrlView::CHostedList::FillList()
{
    CAppListCtrlView& w = m_window;
    const TCNType type = GetCNType();
    // The list font: the window's own, else the application's first one for
    // clues and its second one for words.
    const int n = GetItemsCount();
    // An empty list forgets the font, so the next list with items adopts the frame's font again. A
    // font already set survives a refill.
    if (n == 0)
    {
        w.m_listFont = CFontRecord();
        w.m_listFont.m_height = 0;
    }
    else if (w.m_listFont.m_height == 0)
        w.m_listFont = w.m_frame.GetListFont(type == eTypeClassic ? 0 : 1);
    w.ApplyFont();

    // Keeps ItemChanged and CurrentChanged from running while rows are being replaced. The block
    // lasts until the function returns.
    const QSignalBlocker block(w.m_control);
    w.m_control->clear();
    // Clues have numbers; the words of a fill-in or a word search have
    // their lengths in that column instead, and its header says so.
    const bool numbered = type == eTypeClassic || type == eTypeZahlen;
    QTreeWidgetItem* headerItem = w.m_control->headerItem();
    headerItem->setText(1, FromUtf8(w.m_frame.Text(numbered ? eStrListNumber : eStrListLetters)));
    headerItem->setToolTip(1, numbered ? QString() : FromUtf8(w.m_frame.Text(eStrListLettersTip)));
    QHeaderView* header = w.m_control->header();
    // The column only grows: a translated header wider than the initial 40 pixels gets room, and a
    // column already wide enough keeps its width.
    if (header->sectionSize(1) < header->sectionSizeHint(1))
        header->resizeSection(1, header->sectionSizeHint(1));
    const bool checks = HasCheckBoxes(type);
    QList<QTreeWidgetItem*> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i)
    {
        unsigned char* text = nullptr;
        int number = 0, second = 0;
        EWordOrientation3D dir = eOrNone;
        // The text comes with its length, so the conversion does not depend on a terminating zero.
        // The bytes are in the list's code page, not UTF-8.
        const int length = GetText(i, &text, &number, &dir, &second);
        auto* item = new QTreeWidgetItem();
        item->setText(2, GetCodePage().ToUnicode(text, length));
        item->setText(1, QString::number(numbered ? number : second));
        item->setTextAlignment(1, Qt::AlignCenter);
        if (checks)
        {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, IsMarked(i) ? Qt::Checked : Qt::Unchecked);
        }
        else
        {
            // Tree items are user-checkable by default, so the flag has to be removed for the
            // types that show an icon.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            const int image = w.ComputeImage(i);
            item->setData(0, kImageRole, image);
            item->setIcon(0, WordStateIcon(image));
        }
        items.append(item);
    }
    // The tree takes ownership of the items here. Adding them in one call, in the order of i,
    // makes row and list index equal.
    w.m_control->addTopLevelItems(items);
}

void CAppListCtrlView::CHostedList::RefreshListItem(int index)
{
    CAppListCtrlView& w = m_window;
    const TCNType type = GetCNType();
    // Gives null for an index outside the tree, and the refresh is then skipped.
    QTreeWidgetItem* item = w.m_control->topLevelItem(index);
    if (item == nullptr)
        return;
    // Without this, setCheckState would raise itemChanged and ItemChanged would handle a change
    // that came from the list itself.
    const QSignalBlocker block(w.m_control);
    if (HasCheckBoxes(type))
    {
        // a tick set elsewhere (another list) shows here too
        const Qt::CheckState check = IsMarked(index) ? Qt::Checked : Qt::Unchecked;
        if (item->checkState(0) != check)
            item->setCheckState(0, check);
        return;
    }
    const int image = w.ComputeImage(index);
    // The icon is replaced only when the image number differs, which spares a repaint for words
    // whose state stayed the same.
    if (item->data(0, kImageRole).toInt() != image)
    {
        item->setData(0, kImageRole, image);
        item->setIcon(0, WordStateIcon(image));
    }
}

void CAppListCtrlView::CHostedList::SelectListItem(int index)
{
    CAppListCtrlView& w = m_window;
    // While the guard is set CurrentChanged returns at once, so a selection made by the list is
    // not reported back to it. It must be cleared again on the way out, or the user's clicks would
    // be ignored.
    w.m_guard = true;
    // Done before the lookup, so an index without a row leaves nothing highlighted.
    w.m_control->clearSelection();
    QTreeWidgetItem* item = w.m_control->topLevelItem(index);
    if (item != nullptr)
    {
        w.m_control->setCurrentItem(item);
        item->setSelected(true);
        w.m_control->scrollToItem(item);
    }
    w.m_guard = false;
}

void CAppListCtrlView::ItemChanged(QTreeWidgetItem* item, int column)
{
    // The signal comes for a change in any column, but only a tick in column 0 of a tick-box type
    // matters to the list.
    if (column != 0 || item == nullptr || !HasCheckBoxes(m_list.GetCNType()))
        return;
    const int index = m_control->indexOfTopLevelItem(item);
    const bool checked = item->checkState(0) == Qt::Checked;
    // SetMarked is called only on a real difference: a box now ticked for an unmarked word marks
    // it, a box that already agrees does nothing.
    if (index >= 0 && checked != m_list.IsMarked(index))
        m_list.SetMarked(checked, index);
}

void CAppListCtrlView::CurrentChanged(QTreeWidgetItem* current)
{
    // The current item is null when the tree loses its current row, for example when it is
    // cleared; that must not change the list's selection.
    if (m_guard || current == nullptr)
        return;
    const int index = m_control->indexOfTopLevelItem(current);
    if (index >= 0 && index != m_list.GetSelected())
        m_list.SetSelected(index);
}

void CAppListCtrlView::ApplyFont()
{
    const TCNType type = m_list.GetCNType();
    // The fallback is used without being stored, so m_listFont still says whether the window has a
    // font of its own.
    const CFontRecord& font =
        m_listFont.m_height != 0 ? m_listFont : m_frame.GetListFont(type == eTypeClassic ? 0 : 1);
    m_control->setFont(QFontFromRecord(font));
}

// ---------------------------------------------------------------------------
// Document side

void CAppListCtrlView::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        // Attaching null is the same as detaching.
        DetachCW();
        return;
    }
    // A new crossword starts from the application's list font.
    if (reset)
        m_listFont.m_height = 0;
    // The font height must be reset before this call, because FillList adopts a new font only
    // while the height is 0. A reset also selects the first word, otherwise the selection is kept.
    m_list.AttachCW(cw, reset ? eListSelectFirst : eListKeepSelection, reset);
}

void CAppListCtrlView::DetachCW()
{
    m_list.DetachCW();
    const QSignalBlocker block(m_control);
    m_control->clear();
}

bool CAppListCtrlView::GetViewState(CViewState& state)
{
    // The buffer must have its full size before GetSaveData writes into it.
    state.m_data.assign(m_list.GetSaveDataSize(), 0);
    m_list.GetSaveData(state.m_data.data());
    state.m_font = m_listFont;
    return true;
}

void CAppListCtrlView::SetViewState(const CViewState& state)
{
    // Empty data means there is no saved state, and the view stays as it is.
    if (state.m_data.empty())
        return;
    // SetSaveData takes a pointer to writable bytes and the state is const, so it works on a copy.
    std::vector<unsigned char> bytes = state.m_data;
    // The font is taken over only if the list accepts the data, so the two always come from the
    // same state.
    if (m_list.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())))
        m_listFont = state.m_font;
}

void CAppListCtrlView::SourceDataChanged()
{
    ApplyFont();
}

// ---------------------------------------------------------------------------
// Layout and painting

void CAppListCtrlView::Layout()
{
    // With a caption 16 high in a window 200 high, the caption covers 4 to 20 and the tree starts
    // at 28 with height 168, leaving 4 pixels below. The max calls keep sizes from going negative
    // in a tiny window.
    const int w = width(), h = height();
    const int ch = m_caption->sizeHint().height();
    m_caption->setGeometry(4, 4, std::max(0, w - 8), ch);
    m_control->setGeometry(4, ch + 12, std::max(0, w - 8), std::max(0, h - ch - 16));
}

void CAppListCtrlView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CAppListCtrlView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // caption, in the gap that Layout leaves.
    const int y = m_caption->geometry().bottom() + 1;
    p.drawLine(4, y, width() - 4, y);
}

bool CAppListCtrlView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control && event->type() == QEvent::FocusIn)
        m_frame.ViewActivated(this);
    // The event is only observed; the tree still receives it.
    return QWidget::eventFilter(watched, event);
}
