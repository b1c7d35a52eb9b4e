/*
 * Stacks header and page pairs in one column inside a scroll area, with a stretch at the end that
 * keeps them at the top. The checked state of a header is the only record of whether its page is
 * expanded: clicks and ExpandPage both change it, and the toggled handler then updates arrow and
 * visibility, emits PageExpanded and scrolls to an opened page. Wheel events of scrolling widgets
 * inside the pages pass through eventFilter.
 */
#include "controls/rollupctrl.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

CRollupCtrl::CRollupCtrl(QWidget* parent) : QScrollArea(parent)
{
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("RollupColumn"));
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
    setWidget(m_column);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

int CRollupCtrl::AddPage(const QString& title, QWidget* page, bool expanded)
{
    const int index = PageCount();
    auto* header = new QToolButton(m_column);
    header->setObjectName(QStringLiteral("RollupHeader%1").arg(index));
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setCheckable(true);
    header->setAutoRaise(false);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setFocusPolicy(Qt::StrongFocus);
    page->setParent(m_column);
    // before the stretch at the end
    m_layout->insertWidget(m_layout->count() - 1, header);
    m_layout->insertWidget(m_layout->count() - 1, page);
    m_pages.push_back({header, page});
    // Needs the entry just pushed, since SetPageTitle ignores an index outside m_pages.
    SetPageTitle(index, title);
    // the first state is set before the connection: adding a page scrolls nowhere
    header->setChecked(expanded);
    // The handler captures the index rather than a reference to the entry, because later additions
    // may move the vector's storage. Pages are only ever appended, so the index keeps meaning the
    // same page.
    connect(header, &QToolButton::toggled, this,
            [this, index](bool on)
            {
                const CPageEntry& e = m_pages[static_cast<size_t>(index)];
                e.m_header->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
                e.m_page->setVisible(on);
                emit PageExpanded(index, on);
                if (on)
                    ScrollToPage(index);
            });
    // The handler was not connected when the header was checked, so arrow and visibility are set
    // by hand here.
    header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    page->setVisible(expanded);
    // Wheel events arrive at the viewport, not at the scroll area itself. Only scroll areas
    // already inside the page at this moment are found; ones created later keep their own wheel
    // handling.
    for (QAbstractScrollArea* inner : page->findChildren<QAbstractScrollArea*>())
        inner->viewport()->installEventFilter(this);
    return index;
}

bool CRollupCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QScrollArea::eventFilter(watched, event);
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* inner = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (inner == nullptr || delta == 0)
        return false;
    const QScrollBar* own = inner->verticalScrollBar();
    // A negative delta scrolls down. With a range of 0 to 100 and a value of 100, a delta of -120
    // goes to the column while +120 stays with the list. A list with nothing to scroll has equal
    // limits and is at its end both ways.
    const bool atEnd = delta < 0 ? own->value() >= own->maximum() : own->value() <= own->minimum();
    if (!atEnd)
        return false;
    QCoreApplication::sendEvent(verticalScrollBar(), event);
    // Stops the event here, so the inner widget does not handle it as well.
    return true;
}

QWidget* CRollupCtrl::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)].m_page : nullptr;
}

void CRollupCtrl::SetPageTitle(int index, const QString& title)
{
    if (index < 0 || index >= PageCount())
        return;
    QToolButton* header = m_pages[static_cast<size_t>(index)].m_header;
    header->setText(title);
    header->setAccessibleName(title);
}

void CRollupCtrl::ExpandPage(int index, bool expand)
{
    // Setting the state it already has emits no toggled signal, so nothing scrolls and
    // PageExpanded stays silent.
    if (index >= 0 && index < PageCount())
        m_pages[static_cast<size_t>(index)].m_header->setChecked(expand);
}

bool CRollupCtrl::IsPageExpanded(int index) const
{
    return index >= 0 && index < PageCount() &&
           m_pages[static_cast<size_t>(index)].m_header->isChecked();
}

void CRollupCtrl::ScrollToPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    const CPageEntry& e = m_pages[static_cast<size_t>(index)];
    // The page comes first and the header second: when both do not fit, the last call wins and the
    // header stays in view.
    if (e.m_page->isVisible())
        ensureWidgetVisible(e.m_page, 0, 0);
    ensureWidgetVisible(e.m_header, 0, 0);
    // the column is never wider than the panel: no sideways scrolling
    horizontalScrollBar()->setValue(0);
}

int CRollupCtrl::MinimumColumnWidth() const
{
    // The column's own hint covers the headers but leaves out hidden pages, so each page is
    // measured separately. A collapsed page needing 180 gives 188 with the margins of 4 on both
    // sides.
    int width = m_column->minimumSizeHint().width();
    const QMargins margins = m_layout->contentsMargins();
    for (const CPageEntry& e : m_pages)
        width =
            std::max(width, e.m_page->minimumSizeHint().width() + margins.left() + margins.right());
    return width;
}
