#include "views/cnsolverview.h"

#include "statebytes.h"

CCNSolverView::CCNSolverView(EViewType type) : CCNViewBase(type) {}

bool CCNSolverView::AttachFocus(CCW* cw, bool reset)
{
    if (!Register(cw))
        return false;
    if (reset)
        m_focus.Reset(*cw);
    else
        m_focus.Clamp(*cw);
    return true;
}

// ---------------------------------------------------------------------------
// The solver's input

bool CCNSolverView::TakesLetter(unsigned char ch) const
{
    return m_pCW != nullptr && CNIsLetterByte(ch);
}

void CCNSolverView::TypeLetter(unsigned char upper)
{
    if (m_pCW != nullptr)
        m_focus.LetterTyped(this, *m_pCW, upper);
}

void CCNSolverView::LetterDeleted()
{
    if (m_pCW != nullptr)
        m_focus.LetterDeleted(this, *m_pCW);
}

void CCNSolverView::MarkKreuzLetter()
{
    if (m_pCW != nullptr)
        m_focus.MarkKreuzLetter(this, *m_pCW);
}

void CCNSolverView::MoveFocusLeft()
{
    if (m_pCW != nullptr)
        m_focus.MoveLeft(*m_pCW);
}

void CCNSolverView::MoveFocusRight()
{
    if (m_pCW != nullptr)
        m_focus.MoveRight(*m_pCW);
}

void CCNSolverView::MoveFocusUp()
{
    if (m_pCW != nullptr)
        m_focus.MoveUp(*m_pCW);
}

void CCNSolverView::MoveFocusDown()
{
    if (m_pCW != nullptr)
        m_focus.MoveDown(*m_pCW);
}

void CCNSolverView::MoveFocusDepth()
{
    if (m_pCW != nullptr)
        m_focus.MoveDepth(*m_pCW);
}

void CCNSolverView::MoveFocusHeight()
{
    if (m_pCW != nullptr)
        m_focus.MoveHeight(*m_pCW);
}

void CCNSolverView::HelpWord()
{
    if (m_pCW != nullptr)
        m_focus.HelpWord(*m_pCW);
}

void CCNSolverView::CellClicked(CNPoint cell)
{
    if (m_pCW != nullptr)
        m_focus.CellClicked(this, *m_pCW, cell);
}

// ---------------------------------------------------------------------------
// Slices

void CCNSolverView::SliceChanged(ESlice slice)
{
    if (m_pCW != nullptr)
        m_focus.ChangeSlice(this, *m_pCW, slice);
}

bool CCNSolverView::IsAvailableSlice(ESlice slice)
{
    return m_pCW != nullptr && m_pCW->IsAvailableSlice(slice);
}

ESlice CCNSolverView::GetSlice()
{
    return m_focus.m_slice;
}

bool CCNSolverView::IsLayer(int layer)
{
    return m_pCW != nullptr && layer >= 0 && layer < CCNFocus::Layers(*m_pCW, m_focus.m_slice);
}

bool CCNSolverView::CanShowZahlenNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowZahlenNumber();
}

bool CCNSolverView::CanShowBeginWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowBeginWordNumber();
}

bool CCNSolverView::CanShowSearchWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowSearchWordNumber();
}

// ---------------------------------------------------------------------------
// Notifications

bool CCNSolverView::FollowItem(int item)
{
    if (m_pCW == nullptr)
        return false;
    m_focus.OnSelectItem(*m_pCW, item);
    return true;
}

bool CCNSolverView::FollowFocus(CNPoint cell, int word, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return false;
    m_focus.OnSelectFocus(*m_pCW, cell, word, dir);
    return true;
}

bool CCNSolverView::FollowLetter(CNPoint next, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return false;
    m_focus.OnChangeLetter(*m_pCW, next, dir);
    return true;
}

bool CCNSolverView::FollowMovement(EFocusMove dir, int word)
{
    if (m_pCW == nullptr)
        return false;
    m_focus.OnChangeMovement(*m_pCW, dir, word);
    return true;
}

bool CCNSolverView::FollowSlice(ESlice slice)
{
    if (m_pCW == nullptr)
        return false;
    const ESlice before = m_focus.m_slice;
    m_focus.OnChangeSlice(*m_pCW, slice);
    return before != m_focus.m_slice;
}

// ---------------------------------------------------------------------------
// State

void CCNSolverView::WriteFocus(cnstate::CWriter& w) const
{
    w.Int(m_focus.m_cell.x).Int(m_focus.m_cell.y).Int(m_focus.m_cell.z);
    w.Int(m_focus.m_dir).Int(m_focus.m_slice).Int(m_focus.m_layer);
}

CCNFocus CCNSolverView::ReadFocus(cnstate::CReader& r)
{
    const int last = CCNFocus::kMaxSide - 1;
    CCNFocus f;
    f.m_cell.x = r.Int(0, last);
    f.m_cell.y = r.Int(0, last);
    f.m_cell.z = r.Int(0, last);
    f.m_dir = static_cast<EFocusMove>(r.Int(eMoveHorizontal, eMoveDepth));
    f.m_slice = static_cast<ESlice>(r.Int(eSliceYZ, eSliceXY));
    f.m_layer = r.Int(0, last);
    return f;
}

void CCNSolverView::RestoreFocus(const CCNFocus& focus)
{
    m_focus = focus;
    if (m_pCW != nullptr)
        m_focus.Clamp(*m_pCW);
}
