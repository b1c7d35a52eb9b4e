/*
 * Keeps the selection for views that show the letters or words of a crossword: an index, or -1 for
 * none. It is fitted to the crossword on attach and saved as a record of one field.
 */
#include "views/cnitemview.h"

#include <algorithm>

#include "statebytes.h"

namespace
{
constexpr int kFields = 1;
} // namespace

CCNItemView::CCNItemView(EViewType type, const char* tag, EItems items, int lastItem)
    : CCNViewBase(type), m_tag(tag), m_items(items), m_lastItem(lastItem)
{
}

CCW* CCNItemView::DetachCW()
{
    return Unregister();
}

bool CCNItemView::AttachItems(CCW* cw, bool first)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (!Register(cw))
        return false;
    const int n = ItemCount();
    // A kept index is fitted to the new crossword: 12 becomes 9 among ten items, and -1 among
    // none.
    m_item = first ? (n > 0 ? 0 : -1) : std::clamp(m_item, -1, n - 1);
    return true;
}

int CCNItemView::ItemCount()
{
    if (m_pCW == nullptr)
        return 0;
    return m_items == eItemLetters ? m_pCW->GetUsedLetterCount() : m_pCW->WordsCount();
}

unsigned CCNItemView::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNItemView::GetSaveData(unsigned char* data)
{
    cnstate::CWriter(m_tag, cnstate::kVersion).Int(m_item).CopyTo(data);
}

bool CCNItemView::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, m_tag, kFields);
    const int item = r.Int(-1, m_lastItem);
    if (!r.Ok())
        return false;
    // Without a crossword the count is unknown; AttachItems fits the index later.
    m_item = m_pCW != nullptr ? std::clamp(item, -1, ItemCount() - 1) : item;
    return true;
}
