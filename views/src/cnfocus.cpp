/*
 * Holds the solver's focus: cell, direction, word, slice and layer, and maps box cells to the
 * columns and rows of a slice plane. The input methods change none of these members; they ask the
 * crossword, and the On... methods record the outcome when its notifications are passed on. Reset
 * and Clamp set the members directly when a crossword is taken over. Word lookups scan the
 * crossword's word list on each call, so nothing here goes stale when words change.
 */
#include "views/cnfocus.h"

#include <algorithm>

namespace
{

EWordOrientation3D OrientationOfAxis(EFocusMove dir)
{
    switch (dir)
    {
    case eMoveHorizontal:
        return eOrRight;
    case eMoveVertical:
        return eOrDown;
    case eMoveDepth:
        return eOrDepth;
    default:
        return eOrNone;
    }
}

EFocusMove AxisOfOrientation(EWordOrientation3D o)
{
    switch (o)
    {
    case eOrRight:
        return eMoveHorizontal;
    case eOrDown:
        return eMoveVertical;
    case eOrDepth:
        return eMoveDepth;
    default:
        return eMoveNone;
    }
}

bool Same(CNPoint a, CNPoint b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The cell one step along the axis; the box edge gives p itself.
CNPoint Step(CCW& cw, CNPoint p, EFocusMove dir, int step)
{
    CNPoint q = p;
    switch (dir)
    {
    case eMoveHorizontal:
        q.x += step;
        break;
    case eMoveVertical:
        q.y += step;
        break;
    case eMoveDepth:
        q.z += step;
        break;
    default:
        return p;
    }
    // An unoccupied cell stops the step just as the edge does, so callers compare the result with
    // p to learn whether there is anywhere to go.
    return cw.IsOccupy(q) != 0 ? q : p;
}

} // namespace

// ---------------------------------------------------------------------------
// Planes

int CCNFocus::Columns(CCW& cw, ESlice s)
{
    return s == eSliceYZ ? cw.GetCWSizeZ() : cw.GetCWSizeX();
}

int CCNFocus::Rows(CCW& cw, ESlice s)
{
    return s == eSliceXZ ? cw.GetCWSizeZ() : cw.GetCWSizeY();
}

int CCNFocus::Layers(CCW& cw, ESlice s)
{
    switch (s)
    {
    case eSliceYZ:
        return cw.GetCWSizeX();
    case eSliceXZ:
        return cw.GetCWSizeY();
    default:
        return cw.GetCWSizeZ();
    }
}

int CCNFocus::LayerOf(CNPoint p, ESlice s)
{
    return s == eSliceYZ ? p.x : s == eSliceXZ ? p.y : p.z;
}

int CCNFocus::ColumnOf(CNPoint p, ESlice s)
{
    return s == eSliceYZ ? p.z : p.x;
}

int CCNFocus::RowOf(CNPoint p, ESlice s)
{
    return s == eSliceXZ ? p.z : p.y;
}

// The inverse of ColumnOf, RowOf and LayerOf; the four must change together. In eSliceYZ, column
// 2, row 3 and layer 4 give the cell (4, 3, 2), whose z is the column, y the row and x the layer.
CNPoint CCNFocus::CellAt(int column, int row, int layer, ESlice s)
{
    switch (s)
    {
    case eSliceYZ:
        return CNPoint(layer, row, column);
    case eSliceXZ:
        return CNPoint(column, layer, row);
    default:
        return CNPoint(column, row, layer);
    }
}

ESlice CCNFocus::UsableSlice(CCW& cw, ESlice s)
{
    if (cw.IsAvailableSlice(s))
        return s;
    // The fallback order is fixed, and eSliceXY is answered even when the crossword offers no
    // slice at all.
    for (ESlice t : {eSliceXY, eSliceXZ, eSliceYZ})
        if (cw.IsAvailableSlice(t))
            return t;
    return eSliceXY;
}

// ---------------------------------------------------------------------------
// Taking a crossword over

void CCNFocus::SetCell(CNPoint p)
{
    m_cell = p;
    // The layer is read off the cell in the current slice, so m_slice has to be set before this is
    // called.
    m_layer = LayerOf(p, m_slice);
}

void CCNFocus::Reset(CCW& cw)
{
    m_slice = UsableSlice(cw, cw.GetCWSizeZ() > 1 ? cw.GetSlice() : eSliceXY);
    m_dir = eMoveHorizontal;
    CNPoint cell(0, 0, 0);
    bool found = false;
    if (cw.WordsCount() > 0)
    {
        const CNPoint begin = cw.GetWordBegin(0);
        if (cw.IsOccupy(begin) != 0)
        {
            cell = begin;
            found = true;
            const EFocusMove axis = AxisOfOrientation(cw.GetWordOrientation(0));
            if (axis != eMoveNone)
                m_dir = axis;
        }
    }
    // Reached without a result when there are no words or the first one begins on an unoccupied
    // cell. The scan runs along x, then y, then z and takes the first occupied cell; in an empty
    // box the focus stays at (0, 0, 0).
    for (int z = 0; !found && z < cw.GetCWSizeZ(); ++z)
        for (int y = 0; !found && y < cw.GetCWSizeY(); ++y)
            for (int x = 0; !found && x < cw.GetCWSizeX(); ++x)
                if (cw.IsOccupy(CNPoint(x, y, z)) != 0)
                {
                    cell = CNPoint(x, y, z);
                    found = true;
                }
    SetCell(cell);
    if (cw.GetCNType() != eTypeKreuz && WordAt(cw, cell, m_dir) < 0)
        m_dir = cw.CheckMove(cell, m_dir);
    // Looked up again because CheckMove may have changed the direction; it is -1 when no word runs
    // that way, and for eTypeKreuz.
    m_word = WordAt(cw, cell, m_dir);
}

void CCNFocus::Clamp(CCW& cw)
{
    // The layer and slice are copied first because Reset below overwrites both members.
    const int layer = m_layer;
    const ESlice slice = UsableSlice(cw, m_slice);
    CNPoint p = m_cell;
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires, even for a side of
    // 0. With a side of 5, a stored x of 9 becomes 4.
    p.x = std::clamp(p.x, 0, std::max(0, cw.GetCWSizeX() - 1));
    p.y = std::clamp(p.y, 0, std::max(0, cw.GetCWSizeY() - 1));
    p.z = std::clamp(p.z, 0, std::max(0, cw.GetCWSizeZ() - 1));
    EFocusMove dir = m_dir >= eMoveHorizontal && m_dir <= eMoveDepth ? m_dir : eMoveHorizontal;
    if (cw.IsOccupy(p) == 0)
    {
        Reset(cw);
        p = m_cell;
        dir = m_dir;
    }
    // Puts the restored slice back after a possible Reset, and before SetCell, which derives the
    // layer from it.
    m_slice = slice;
    SetCell(p);
    if (cw.GetCNType() != eTypeKreuz && WordAt(cw, p, dir) < 0)
        dir = cw.CheckMove(p, dir);
    m_dir = dir;
    m_word = WordAt(cw, p, dir);
    // A layer restored apart from the focus stays, inside the box.
    m_layer = std::clamp(layer, 0, std::max(0, Layers(cw, m_slice) - 1));
}

// ---------------------------------------------------------------------------
// Input

void CCNFocus::LetterTyped(CCNBase* sender, CCW& cw, unsigned char ch)
{
    if (!CNIsLetterByte(ch))
        return;
    switch (cw.GetCNType())
    {
    case eTypeClassic:
    case eTypeFillIn:
        cw.OnSetTypedLetterInPos(m_cell, ch, m_dir);
        return;
    case eTypeZahlen:
    {
        // The letter goes to its number everywhere; the focus then steps on
        // as in the other types.
        const tagLetter* letter = cw.GetLetterFromArray(m_cell);
        if (letter == nullptr || letter->m_letterIndex < 0)
            return;
        // Copied before the crossword is called, since its notifications can move m_cell; the step
        // must start from the cell that was typed in.
        const CNPoint here = m_cell;
        cw.OnSetTypedLetterUsedinCW(letter->m_letterIndex, ch);
        const CNPoint next = Step(cw, here, m_dir, 1);
        if (!Same(next, here))
            cw.OnFocusChanged(sender, next, m_dir);
        return;
    }
    default:
        return; // word search letters are marked, never typed
    }
}

void CCNFocus::LetterDeleted(CCNBase* sender, CCW& cw)
{
    switch (cw.GetCNType())
    {
    case eTypeClassic:
    case eTypeFillIn:
        cw.OnBackSpace(m_cell, m_dir);
        return;
    case eTypeZahlen:
    {
        // As in the other types: the cell before the focus loses its letter
        // (here: its number's letter) and takes the focus.
        const CNPoint previous = Step(cw, m_cell, m_dir, -1);
        // With no occupied cell before the focus nothing is deleted, not even the letter under the
        // focus.
        if (Same(previous, m_cell))
            return;
        const tagLetter* letter = cw.GetLetterFromArray(previous);
        if (letter == nullptr || letter->m_letterIndex < 0)
            return;
        // A space stands for no letter; it clears the number wherever it occurs, not just in this
        // cell.
        cw.OnSetTypedLetterUsedinCW(letter->m_letterIndex, ' ');
        cw.OnFocusChanged(sender, previous, m_dir);
        return;
    }
    default:
        return;
    }
}

void CCNFocus::MarkKreuzLetter(CCNBase* sender, CCW& cw)
{
    if (cw.GetCNType() == eTypeKreuz)
        cw.OnMarkKreuzLetterChanged(sender, m_cell);
}

void CCNFocus::CellClicked(CCNBase* sender, CCW& cw, CNPoint p)
{
    if (cw.IsOccupy(p) == 0)
        return;
    if (cw.GetCNType() == eTypeKreuz)
    {
        MoveTo(sender, cw, p);
        return;
    }
    if (Same(p, m_cell))
    {
        // the next axis along which a word runs through the cell
        EFocusMove dir = m_dir;
        for (int i = 0; i < 2; ++i)
        {
            // Turns the direction through 1, 2, 3 and back to 1: 2 % 3 + 1 is 3, and 3 % 3 + 1 is
            // 1. Two turns cover the other two axes, so a cell with a word along the present axis
            // alone sends nothing.
            dir = static_cast<EFocusMove>(dir % 3 + 1);
            if (WordAt(cw, p, dir) >= 0)
            {
                cw.OnTryChangeMovement(p, dir);
                return;
            }
        }
        return;
    }
    MoveTo(sender, cw, p);
}

void CCNFocus::MoveTo(CCNBase* sender, CCW& cw, CNPoint p)
{
    if (cw.IsOccupy(p) == 0)
        return;
    EFocusMove dir = m_dir;
    if (cw.GetCNType() != eTypeKreuz)
    {
        // The present direction is kept if a word runs along it through p; otherwise CheckMove
        // proposes one, and the loop below turns on from there until a word is found. If there is
        // none, three turns bring a direction of 1 to 3 back to where it began, and the focus
        // moves all the same.
        if (WordAt(cw, p, dir) < 0)
            dir = cw.CheckMove(p, dir);
        for (int i = 0; i < 3 && WordAt(cw, p, dir) < 0; ++i)
            dir = static_cast<EFocusMove>(dir % 3 + 1);
    }
    cw.OnFocusChanged(sender, p, dir);
}

void CCNFocus::ChangeSlice(CCNBase* sender, CCW& cw, ESlice s)
{
    if (cw.IsAvailableSlice(s))
        cw.OnSliceChanged(sender, s);
}

// ---------------------------------------------------------------------------
// Notifications

void CCNFocus::OnSelectFocus(CCW& cw, CNPoint p, int word, EFocusMove dir)
{
    if (cw.IsOccupy(p) == 0)
        return;
    // Also moves m_layer, so the plane shown follows the focus.
    SetCell(p);
    if (dir >= eMoveHorizontal && dir <= eMoveDepth)
        m_dir = dir;
    // The word is taken as the sender gave it, while OnChangeLetter, which receives none, looks it
    // up.
    m_word = cw.GetCNType() == eTypeKreuz ? -1 : word;
}

void CCNFocus::OnSelectItem(CCW& cw, int item)
{
    if (item < 0 || item >= cw.WordsCount())
        return;
    const EFocusMove axis = AxisOfOrientation(cw.GetWordOrientation(item));
    const CNPoint begin = cw.GetWordBegin(item);
    // A word along none of the three axes, such as a diagonal one, cannot give a direction; the
    // focus then stays entirely as it was.
    if (axis == eMoveNone || cw.IsOccupy(begin) == 0)
        return;
    SetCell(begin);
    m_dir = axis;
    m_word = cw.GetCNType() == eTypeKreuz ? -1 : item;
}

void CCNFocus::OnChangeLetter(CCW& cw, CNPoint next, EFocusMove dir)
{
    if (cw.IsOccupy(next) == 0)
        return;
    SetCell(next);
    if (dir >= eMoveHorizontal && dir <= eMoveDepth)
        m_dir = dir;
    // Uses m_dir rather than dir, which may have been out of range and ignored.
    m_word = WordAt(cw, next, m_dir);
}

void CCNFocus::OnChangeMovement(CCW& cw, EFocusMove dir, int word)
{
    if (dir >= eMoveHorizontal && dir <= eMoveDepth)
        m_dir = dir;
    m_word = cw.GetCNType() == eTypeKreuz || word >= cw.WordsCount() ? -1 : word;
}

void CCNFocus::OnChangeSlice(CCW& cw, ESlice s)
{
    if (!cw.IsAvailableSlice(s))
        return;
    m_slice = s;
    // The cell stays and the plane turns about it: with the focus on (4, 3, 2), going from
    // eSliceXY to eSliceYZ changes the layer from 2 to 4.
    m_layer = LayerOf(m_cell, s);
}

// ---------------------------------------------------------------------------
// Words

std::vector<CNPoint> CCNFocus::WordCells(CCW& cw, int i)
{
    std::vector<CNPoint> cells;
    if (i < 0 || i >= cw.WordsCount())
        return cells;
    CNPoint begin;
    EWordOrientation3D o = eOrNone;
    int length = 0;
    cw.GetItemInfo(&begin, &o, &length, i);
    int dx = 0, dy = 0, dz = 0;
    // Without an orientation the step is (0, 0, 0), so more than one cell would only repeat the
    // first.
    if (o == eOrNone)
        length = std::min(length, 1);
    else if (!CNDirectionVector(o, &dx, &dy, &dz))
        return cells;
    // Keeps a negative length from turning into a huge size in reserve, and bounds the loop.
    length = std::clamp(length, 0, 3 * kMaxSide);
    cells.reserve(static_cast<size_t>(length));
    for (int k = 0; k < length; ++k)
        cells.emplace_back(begin.x + k * dx, begin.y + k * dy, begin.z + k * dz);
    return cells;
}

int CCNFocus::WordBetween(CCW& cw, CNPoint a, CNPoint b)
{
    if (Same(a, b))
        return -1;
    // Remembers the first ticked match as second choice. If words 3 and 7 both run between a and b
    // and only 3 is ticked, the answer is 7; with both ticked it is 3.
    int ticked = -1;
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        const std::vector<CNPoint> cells = WordCells(cw, i);
        if (cells.size() < 2)
            continue;
        const CNPoint first = cells.front(), last = cells.back();
        if (!(Same(first, a) && Same(last, b)) && !(Same(first, b) && Same(last, a)))
            continue;
        if (!cw.IsMarked(i))
            return i;
        if (ticked < 0)
            ticked = i;
    }
    return ticked;
}

bool CCNFocus::NearestLetter(CCW& cw, ESlice s, int layer, int column, int row, CNPoint* cell)
{
    if (layer < 0 || layer >= Layers(cw, s))
        return false;
    const int columns = Columns(cw, s), rows = Rows(cw, s);
    long best = -1;
    // rows from the top, columns from the left: the first of equally near
    // cells is kept
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const CNPoint p = CellAt(c, r, layer, s);
            if (cw.IsOccupy(p) == 0)
                continue;
            // Squared distance suffices for comparing: from column 2, row 1, the cell at column 4,
            // row 2 is 4 + 1 = 5 away. The target itself need not lie inside the plane.
            const long d = static_cast<long>(c - column) * (c - column) +
                           static_cast<long>(r - row) * (r - row);
            if (best < 0 || d < best)
            {
                best = d;
                if (cell != nullptr)
                    *cell = p;
            }
        }
    return best >= 0;
}

int CCNFocus::WordAt(CCW& cw, CNPoint p, EFocusMove dir)
{
    if (cw.GetCNType() == eTypeKreuz)
        return -1;
    const EWordOrientation3D wanted = OrientationOfAxis(dir);
    if (wanted == eOrNone)
        return -1;
    const int n = cw.WordsCount();
    for (int i = 0; i < n; ++i)
    {
        if (cw.GetWordOrientation(i) != wanted)
            continue;
        CNPoint begin;
        EWordOrientation3D o = eOrNone;
        int length = 0;
        cw.GetItemInfo(&begin, &o, &length, i);
        // Becomes the offset of p from the word's first cell, and stays -1 when p is off the
        // word's line. For a horizontal word from x = 2 with length 4, x = 5 gives 3, which is
        // inside, and x = 6 gives 4, which is not. Of several matching words the lowest index
        // wins.
        int k = -1;
        if (dir == eMoveHorizontal && p.y == begin.y && p.z == begin.z)
            k = p.x - begin.x;
        else if (dir == eMoveVertical && p.x == begin.x && p.z == begin.z)
            k = p.y - begin.y;
        else if (dir == eMoveDepth && p.x == begin.x && p.y == begin.y)
            k = p.z - begin.z;
        if (k >= 0 && k < length)
            return i;
    }
    return -1;
}
