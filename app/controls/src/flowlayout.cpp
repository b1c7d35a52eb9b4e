/*
 * Places items left to right at their size hints and wraps to a new row when the next one does not
 * fit. Arrange is the single pass behind both measuring and placing, so the height promised by
 * heightForWidth matches what setGeometry lays out. The layout owns its items until takeAt hands
 * one out.
 */
#include "controls/flowlayout.h"

#include <QWidget>
#include <algorithm>

CFlowLayout::CFlowLayout(int spacing) : m_spacing(spacing) {}

CFlowLayout::~CFlowLayout()
{
    for (QLayoutItem* item : m_items)
        delete item;
}

void CFlowLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

int CFlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* CFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem* CFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // From here the caller owns the item; the destructor no longer reaches it.
    QLayoutItem* item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

Qt::Orientations CFlowLayout::expandingDirections() const
{
    return {};
}

bool CFlowLayout::hasHeightForWidth() const
{
    return true;
}

int CFlowLayout::heightForWidth(int width) const
{
    // The zero height does no harm, as Arrange uses only the left, top and right edges of the
    // area.
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize CFlowLayout::sizeHint() const
{
    // everything in one row
    const QMargins m = contentsMargins();
    int width = 0, height = 0;
    for (const QLayoutItem* item : m_items)
    {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_spacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize CFlowLayout::minimumSize() const
{
    // the widest item alone in its row
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void CFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int CFlowLayout::Arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : m_items)
    {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // The first item of a row stays even when it is too wide, otherwise it would wrap forever
        // downwards. QRect::right() is x + width - 1, hence the + 1. With width 100, no margins,
        // spacing 4 and three items 40 wide, x runs 0, 44, 88; the third would end at 128 and
        // wraps.
        if (x > area.x() && x + size.width() > area.right() + 1)
        {
            x = area.x();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin, so only the bottom one is added: two rows 20 high with
    // spacing 4 and no margins give 24 + 20 = 44.
    return y + rowHeight - rect.y() + m.bottom();
}
