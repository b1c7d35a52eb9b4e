/*
 * Shows the words of a crossword as a list and keeps its selection in step with the other views. A
 * choice made through SetSelected is reported to the crossword; SelectItem and SelectFocus bring
 * in choices from elsewhere and move only the list's own selection. Changed letters and words lead
 * to refreshed rows, which the host then reads again.
 */
#include "views/cnlist.h"

#include <algorithm>
#include <vector>

namespace
{
// Far more items than any crossword holds; a larger selection is damage.
constexpr int kMaxItems = 1 << 20;
} // namespace

CCNList::CCNList() : CCNItemView(eViewWordList, "CNLS", eItemWords, kMaxItems) {}

void CCNList::AttachCW(CCW* cw, EListType type, bool reset)
{
    if (!AttachItems(cw, reset || type == eListSelectFirst))
        return;
    // The rows have to exist before one can be selected. m_item is -1 here when nothing is
    // selected.
    FillList();
    SelectListItem(m_item);
}

int CCNList::GetItemsCount()
{
    return ItemCount();
}

// Each output pointer may be null. *text gets an empty string first, so it is usable even when a
// bad index returns 0; number, dir and second are then left untouched.
int CCNList::GetText(int index, unsigned char** text, int* number, EWordOrientation3D* dir,
                     int* second)
{
    static unsigned char empty[1] = {0};
    if (text != nullptr)
        *text = empty;
    if (m_pCW == nullptr || index < 0 || index >= GetItemsCount())
        return 0;
    int length = 0;
    unsigned char* out = nullptr;
    int textLength = m_pCW->GetTextForList(index, &out, &length);
    if (out == nullptr)
        textLength = 0;
    if (text != nullptr && out != nullptr)
        *text = out;
    if (number != nullptr)
        *number = m_pCW->GetWordNumber(index);
    if (dir != nullptr)
        *dir = m_pCW->GetWordOrientation(index);
    if (second != nullptr)
        *second = length;
    return std::max(0, textLength);
}

TCNType CCNList::GetCNType()
{
    return m_pCW != nullptr ? m_pCW->GetCNType() : eTypeNone;
}

bool CCNList::IsWordTyped(int index)
{
    return m_pCW != nullptr && m_pCW->IsWordTyped(index);
}

// A word counts as correct only once it is fully reported as typed.
bool CCNList::IsWordCorrectTyped(int index)
{
    return m_pCW != nullptr && m_pCW->IsWordTyped(index) && m_pCW->IsWordCorrect(index);
}

bool CCNList::IsMarked(int index)
{
    return m_pCW != nullptr && m_pCW->IsMarked(index);
}

void CCNList::SetMarked(bool mark, int index)
{
    if (index < GetItemsCount())
        SetWordMarked(index, mark);
}

int CCNList::GetSelected()
{
    return m_item;
}

void CCNList::SetSelected(int index)
{
    if (m_pCW == nullptr || index < 0 || index >= GetItemsCount())
        return;
    m_item = index;
    m_pCW->OnSelectItemChanged(this, index);
}

// For choices made elsewhere. Unlike SetSelected it reports nothing to the crossword, so a
// notification is not answered with another one.
void CCNList::Select(int item)
{
    if (m_pCW == nullptr || item < 0 || item >= GetItemsCount())
        return;
    m_item = item;
    SelectListItem(item);
}

void CCNList::SelectItem(CCNBase*, int item)
{
    Select(item);
}

void CCNList::SelectFocus(CCNBase*, CNPoint, int word, EFocusMove)
{
    Select(word);
}

void CCNList::RefreshAll()
{
    for (int i = 0; i < GetItemsCount(); ++i)
        RefreshListItem(i);
}

void CCNList::ChangeLetter(int)
{
    RefreshAll();
}

void CCNList::ChangeLetter(CNPoint cell, CNPoint next, EFocusMove)
{
    if (m_pCW == nullptr)
        return;
    // The words through either cell: a typed letter changes the focus cell,
    // a backspace clears the next one.
    const auto at = [](CNPoint a, CNPoint b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const int n = GetItemsCount();
    for (int i = 0; i < n; ++i)
    {
        CNPoint begin;
        EWordOrientation3D o = eOrNone;
        int length = 0;
        m_pCW->GetItemInfo(&begin, &o, &length, i);
        int dx = 0, dy = 0, dz = 0;
        if (!CNDirectionVector(o, &dx, &dy, &dz))
            continue;
        // A word that begins at x = 2 with step 1, 0, 0 and length 3 covers x = 2, 3 and 4. One
        // hit is enough, so a row is refreshed once even if both cells lie on its word.
        for (int k = 0; k < length; ++k)
        {
            const CNPoint p(begin.x + k * dx, begin.y + k * dy, begin.z + k * dz);
            if (at(p, cell) || at(p, next))
            {
                RefreshListItem(i);
                break;
            }
        }
    }
}

void CCNList::ChangeWord()
{
    RefreshAll();
}
