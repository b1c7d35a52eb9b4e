#include "views/cnlist.h"

#include <algorithm>
#include <vector>

#include "statebytes.h"

namespace
{
const char kTag[] = "CNLS";
constexpr int kFields = 1;
// Far more items than any crossword holds; a larger selection is damage.
constexpr int kMaxItems = 1 << 20;
} // namespace

CCNList::CCNList()
{
    m_viewType = eViewWordList;
}

CCNList::~CCNList()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

void CCNList::AttachCW(CCW* cw, EListType type, bool reset)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (cw == nullptr)
        return;
    m_pCW = cw;
    cw->AddView(this);
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    const int n = GetItemsCount();
    if (reset || type == eListSelectFirst)
        m_selected = n > 0 ? 0 : -1;
    else
        m_selected = std::clamp(m_selected, -1, n - 1);
    FillList();
    SelectListItem(m_selected);
}

CCW* CCNList::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
    return cw;
}

bool CCNList::IsCrossWord()
{
    return m_pCW != nullptr;
}

unsigned CCNList::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNList::GetSaveData(unsigned char* data)
{
    cnstate::CWriter(kTag, cnstate::kVersion).Int(m_selected).CopyTo(data);
}

bool CCNList::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFields);
    const int selected = r.Int(-1, kMaxItems);
    if (!r.Ok())
        return false;
    m_selected = m_pCW != nullptr ? std::clamp(selected, -1, GetItemsCount() - 1) : selected;
    return true;
}

unsigned long CCNList::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

int CCNList::GetItemsCount()
{
    return m_pCW != nullptr ? m_pCW->WordsCount() : 0;
}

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
    if (m_pCW == nullptr || index < 0 || index >= GetItemsCount())
        return;
    const TCNType type = m_pCW->GetCNType();
    if ((type != eTypeFillIn && type != eTypeKreuz) || m_pCW->IsMarked(index) == mark)
        return;
    m_pCW->SetMarked(index, mark);
    // The crossword sends nothing for a tick; the drawing views cross found
    // words out and the lists show the tick, so all hear of it as a changed
    // word.
    const std::vector<CCNBase*> views = m_pCW->m_views;
    for (CCNBase* v : views)
        v->ChangeWord();
}

int CCNList::GetSelected()
{
    return m_selected;
}

void CCNList::SetSelected(int index)
{
    if (m_pCW == nullptr || index < 0 || index >= GetItemsCount())
        return;
    m_selected = index;
    m_pCW->OnSelectItemChanged(this, index);
}

void CCNList::SelectItem(CCNBase*, int item)
{
    if (m_pCW == nullptr || item < 0 || item >= GetItemsCount())
        return;
    m_selected = item;
    SelectListItem(item);
}

void CCNList::SelectFocus(CCNBase*, CNPoint, int word, EFocusMove)
{
    if (m_pCW == nullptr || word < 0 || word >= GetItemsCount())
        return;
    m_selected = word;
    SelectListItem(word);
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
