/*
 * Turns a solver's input into focus moves and letter changes on the attached crossword, and does
 * nothing while m_pCW is null. Input methods hand the work to m_focus together with the crossword;
 * the Follow methods later bring m_focus in line with a notification and tell the derived view
 * whether to repaint. Check results are kept in m_checked as cell index and judged letter, with
 * m_checkRevision counting their changes. AttachFocus has to succeed before the rest has an
 * effect, though a focus restored earlier is kept for it.
 */
#include "views/cnsolverview.h"

#include "statebytes.h"

CCNSolverView::CCNSolverView(EViewType type) : CCNViewBase(type) {}

bool CCNSolverView::AttachFocus(CCW* cw, bool reset)
{
    // A refused registration leaves the focus and the check marks as they were.
    if (!Register(cw))
        return false;
    // marks of another crossword, or of the one before a reload, mean nothing here
    m_checked.clear();
    // The revision moves even when there were no marks to clear.
    ++m_checkRevision;
    // Without a reset the present focus is kept, for instance one that RestoreFocus set before the
    // crossword came, and is only fitted to this crossword.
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
    if (TakesTyped(upper))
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

bool CCNSolverView::MarkWordFound(CNPoint a, CNPoint b)
{
    if (m_pCW == nullptr || m_pCW->GetCNType() != eTypeKreuz)
        return false;
    // A negative index means that no word runs between the two cells; nothing is marked then.
    const int word = CCNFocus::WordBetween(*m_pCW, a, b);
    if (word < 0)
        return false;
    // The crossword's mark toggles: only letters not yet marked are sent.
    for (const CNPoint& c : CCNFocus::WordCells(*m_pCW, word))
    {
        const tagLetter* letter = m_pCW->GetLetterFromArray(c);
        if (letter != nullptr && letter->m_typed == ' ')
            m_pCW->OnMarkKreuzLetterChanged(this, c);
    }
    // The word gets its own mark besides those of its letters, because a letter may already be
    // marked through a crossing word or by hand. CCNView strikes out words by this mark.
    SetWordMarked(word, true);
    return true;
}

void CCNSolverView::CellClicked(CNPoint cell)
{
    if (m_pCW != nullptr)
        m_focus.CellClicked(this, *m_pCW, cell);
}

// ---------------------------------------------------------------------------
// Checking and revealing

bool CCNSolverView::CanCheck(ECheck what)
{
    if (m_pCW == nullptr || m_pCW->GetCNType() == eTypeNone)
        return false;
    switch (what)
    {
    case eCheckLetter:
        return m_pCW->GetLetterFromArray(m_focus.m_cell) != nullptr;
    case eCheckWord:
        // The focus may lie on no word, which is a negative index; a word search has no typed
        // words to check.
        return m_focus.m_word >= 0 && m_pCW->GetCNType() != eTypeKreuz;
    default:
        return true;
    }
}

std::vector<CNPoint> CCNSolverView::Check(ECheck what)
{
    std::vector<CNPoint> wrong;
    if (!CanCheck(what))
        return wrong;
    // The crossword judges all its letters at once; a narrower check filters that list, so the
    // result keeps its order.
    std::vector<CNPoint> all = m_pCW->GetWrongLetters();
    if (what == eCheckPuzzle)
        wrong = std::move(all);
    else
    {
        const std::vector<CNPoint> scope = what == eCheckLetter
                                               ? std::vector<CNPoint>{m_focus.m_cell}
                                               : CCNFocus::WordCells(*m_pCW, m_focus.m_word);
        for (const CNPoint& p : all)
            for (const CNPoint& c : scope)
                if (p.x == c.x && p.y == c.y && p.z == c.z)
                {
                    wrong.push_back(p);
                    // Stops at the first match, so a cell listed twice in the scope is not
                    // reported twice.
                    break;
                }
    }
    AddCheckMarks(wrong);
    return wrong;
}

// Remembers for each cell the letter that was judged wrong, not just the cell, so that
// IsCheckedWrong can tell when the mark is out of date. Marks from earlier checks stay beside the
// new ones.
void CCNSolverView::AddCheckMarks(const std::vector<CNPoint>& cells)
{
    if (m_pCW == nullptr)
        return;
    bool added = false;
    for (const CNPoint& p : cells)
    {
        const tagLetter* l = m_pCW->GetLetterFromArray(p);
        // A blank or zero byte is an empty cell, which has no letter to mark.
        if (l == nullptr || l->m_typed == ' ' || l->m_typed == 0)
            continue;
        // Counts x first, then y, then z: in a crossword 10 wide and 8 high, cell (3, 2, 1) gives
        // 3 + 10 * (2 + 8 * 1) = 103. IsCheckedWrong must use the same formula.
        const int index = p.x + m_pCW->GetCWSizeX() * (p.y + m_pCW->GetCWSizeY() * p.z);
        // An existing entry is left alone by try_emplace, so a mark for a letter typed over since
        // then is replaced below.
        auto [it, fresh] = m_checked.try_emplace(index, l->m_typed);
        if (fresh || it->second != l->m_typed)
        {
            it->second = l->m_typed;
            added = true;
        }
    }
    // Repeating a check with the same result leaves the revision alone.
    if (added)
        ++m_checkRevision;
}

bool CCNSolverView::IsCheckedWrong(CNPoint cell) const
{
    if (m_pCW == nullptr || m_checked.empty())
        return false;
    const tagLetter* l = m_pCW->GetLetterFromArray(cell);
    if (l == nullptr)
        return false;
    const auto it =
        m_checked.find(cell.x + m_pCW->GetCWSizeX() * (cell.y + m_pCW->GetCWSizeY() * cell.z));
    // The mark holds while the judged letter is still in the cell. Typing another hides it without
    // touching m_checked, and typing the same wrong letter again brings it back.
    return it != m_checked.end() && it->second == l->m_typed;
}

bool CCNSolverView::CanRevealLetter()
{
    if (m_pCW == nullptr || m_pCW->GetLetterFromArray(m_focus.m_cell) == nullptr)
        return false;
    const TCNType type = m_pCW->GetCNType();
    // A word search is left out here: its letters are on show already.
    return type == eTypeClassic || type == eTypeZahlen || type == eTypeFillIn;
}

bool CCNSolverView::CanRevealPuzzle()
{
    return m_pCW != nullptr && m_pCW->GetCNType() != eTypeNone && m_pCW->WordsCount() > 0;
}

void CCNSolverView::RevealLetter()
{
    if (CanRevealLetter())
        m_pCW->RevealLetter(m_focus.m_cell, m_focus.m_dir);
}

void CCNSolverView::RevealPuzzle()
{
    if (CanRevealPuzzle())
        m_pCW->RevealPuzzle();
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
    // Unlike the other Follow methods, this one reports whether the slice really changed, so a
    // view can skip the new layout when it did not.
    const ESlice before = m_focus.m_slice;
    m_focus.OnChangeSlice(*m_pCW, slice);
    return before != m_focus.m_slice;
}

// ---------------------------------------------------------------------------
// State

void CCNSolverView::WriteFocus(cnstate::CWriter& w) const
{
    // ReadFocus takes these six values in the same order. The focus word is not stored.
    w.Int(m_focus.m_cell.x).Int(m_focus.m_cell.y).Int(m_focus.m_cell.z);
    w.Int(m_focus.m_dir).Int(m_focus.m_slice).Int(m_focus.m_layer);
}

CCNFocus CCNSolverView::ReadFocus(cnstate::CReader& r)
{
    // The limits are the widest a crossword can have, not those of the attached one; RestoreFocus
    // narrows them. The caller must ask the reader for Ok() before using the result.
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
    // With no crossword attached the focus is stored unfitted, and AttachFocus without a reset
    // clamps it later.
    m_focus = focus;
    if (m_pCW != nullptr)
        m_focus.Clamp(*m_pCW);
}
