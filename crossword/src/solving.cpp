/*
 * Runs the solver's side of a puzzle: moving the focus, typing and deleting, checking, revealing,
 * choosing slices and feeding the preview. Typed text is held twice, in the letter cells and in
 * the words, so each operation that changes a letter updates both and then notifies the attached
 * views. Focus and selection messages pass through Admits, which filters views by puzzle type and
 * view kind. Notifications run over a copy of the view list, because a view may detach during the
 * call.
 */
#include "crossword/crossword.h"

#include "axis.h"

#include <algorithm>
#include <limits>

using cwaxis::DirectionOfAxis;

// ---------------------------------------------------------------------------
// CCNBase: every slot is empty; views override what they need.

CCNBase::~CCNBase() = default;
CCNBase::EViewType CCNBase::GetViewType()
{
    return m_viewType;
}
void CCNBase::SelectItem(CCNBase*, int) {}
void CCNBase::SelectFocus(CCNBase*, CNPoint, int, EFocusMove) {}
void CCNBase::NewWord(char*, int) {}
void CCNBase::RemoveWord() {}
void CCNBase::ChangeLetter(int) {}
void CCNBase::ChangeLetter(CNPoint, CNPoint, EFocusMove) {}
void CCNBase::MarkKreuzLetterChanged(CNPoint) {}
void CCNBase::ChangeWord() {}
void CCNBase::ChangeSlice(CCNBase*, ESlice) {}
void CCNBase::NoSlice(CCNBase*, bool) {}
void CCNBase::ChangeMovement(EFocusMove, int) {}
void CCNBase::SourceDataChanged() {}
bool CCNBase::IsCrossWord()
{
    return m_pCW != nullptr;
}

namespace
{
// Kinds 2, 3 and 7 are treated alike: in fill-in and word search puzzles a word selection reaches
// them only from a sender of the same kind.
bool IsDrawing(int kind)
{
    return kind == 2 || kind == 3 || kind == 7;
}

// Which views hear of a focus change (focus) or a word selection (!focus):
// each puzzle type hides from some views what would give the answer away.
bool Admits(TCNType type, bool focus, int receiver, const int* sender)
{
    // A null sender means the puzzle itself raised the message, and then only the receiver's kind
    // decides.
    const int v = receiver;
    switch (type)
    {
    case eTypeClassic:
        // Kind 4 is cut off both ways here: it neither receives messages nor has its own passed
        // on.
        return v != 4 && (sender == nullptr || *sender != 4);
    case eTypeZahlen:
    {
        auto outside = [](int k) { return k != 4 && k != 5; };
        if (sender == nullptr)
            return outside(v);
        // Kinds 4 and 5 hear only their own kind. A message from a view of kind 4 reaches other
        // views of kind 4, but not kind 5 or kind 1.
        return v == *sender || (outside(v) && outside(*sender));
    }
    case eTypeFillIn:
    case eTypeKreuz:
    {
        // Kinds kept apart from the others for this type and this message.
        auto outside = [type, focus](int k)
        {
            if (type == eTypeFillIn)
                return focus ? (k != 4 && k != 5) : (k != 1 && k != 4 && !IsDrawing(k));
            return focus ? (k != 1 && k != 4 && k != 5) : (k != 4 && !IsDrawing(k));
        };
        if (sender == nullptr)
            return outside(v);
        // This test must precede the same-kind rule below, which would otherwise let one view of
        // kind 4 reach another. Kind 5 keeps that exception, so a focus change from kind 5 still
        // reaches kind 5.
        if (v == 4 || *sender == 4)
            return false;
        return v == *sender || (outside(v) && outside(*sender));
    }
    default:
        return false;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Views

void CCW::AddView(CCNBase* v)
{
    // Null and repeated registrations are ignored, so a view gets each notification once.
    if (v != nullptr && std::find(m_views.begin(), m_views.end(), v) == m_views.end())
        m_views.push_back(v);
}

void CCW::RemoveView(CCNBase* v)
{
    // Removing a view that is not in the list changes nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), v), m_views.end());
}

// ---------------------------------------------------------------------------
// Axis walks

namespace
{
// Steps *coord round the axis until an occupied cell turns up. coord must point into *p, because
// IsOccupy sees the movement only through p. The starting cell is tested last, after size steps,
// so a lone letter is found again where the walk began.
void Walk(CCW& cw, CNPoint* p, int* coord, int size, bool backwards)
{
    // An empty axis would make the modulo below divide by zero.
    if (size <= 0)
        return;
    const int step = backwards ? -1 : 1;
    // Adding size before the second modulo keeps the result from going negative: with size 5,
    // stepping back from 0 gives (-1 + 5) % 5 = 4, the far edge.
    for (int i = 0; i < size; ++i)
    {
        *coord = static_cast<int>(((static_cast<long long>(*coord) + step) % size + size) % size);
        if (cw.IsOccupy(*p) != 0)
            return;
    }
}
} // namespace

void CCW::GetFirstLeftRightPos(CNPoint* p, bool backwards)
{
    Walk(*this, p, &p->x, m_maxX, backwards);
}
void CCW::GetFirstUpDownPos(CNPoint* p, bool backwards)
{
    Walk(*this, p, &p->y, m_maxY, backwards);
}
void CCW::GetFirstHeightDepthPos(CNPoint* p, bool backwards)
{
    Walk(*this, p, &p->z, m_maxZ, backwards);
}

// Picks the axis for the focus at p: the wanted one if p has an occupied neighbour on it,
// otherwise the first other axis that has one. With no neighbour at all dir stays as it was. At a
// box edge the probe asks about a coordinate just outside, such as x = -1, so IsOccupy must accept
// those.
EFocusMove CCW::CheckMove(CNPoint p, EFocusMove dir)
{
    auto along = [this, p](EFocusMove axis)
    {
        CNPoint a = p, b = p;
        int* ca = axis == eMoveHorizontal ? &a.x : axis == eMoveVertical ? &a.y : &a.z;
        int* cb = axis == eMoveHorizontal ? &b.x : axis == eMoveVertical ? &b.y : &b.z;
        // An extreme coordinate has no neighbour inside the box on that side.
        if (*ca > std::numeric_limits<int>::min())
            --*ca;
        if (*cb < std::numeric_limits<int>::max())
            ++*cb;
        return IsOccupy(a) != 0 || IsOccupy(b) != 0;
    };
    EFocusMove order[3];
    switch (dir)
    {
    case eMoveHorizontal:
        order[0] = eMoveHorizontal, order[1] = eMoveVertical, order[2] = eMoveDepth;
        break;
    case eMoveVertical:
        order[0] = eMoveVertical, order[1] = eMoveHorizontal, order[2] = eMoveDepth;
        break;
    case eMoveDepth:
        order[0] = eMoveDepth, order[1] = eMoveHorizontal, order[2] = eMoveVertical;
        break;
    default:
        // A direction that is none of the three axes passes through unchanged.
        return dir;
    }
    for (EFocusMove axis : order)
        if (along(axis))
            return axis;
    return dir;
}

void CCW::OnMoveFocusLeft(CNPoint p, EFocusMove dir)
{
    // The walk has to come first, since CheckMove must judge the neighbours of the cell arrived
    // at, not of the one left. p is a copy, so the caller's position is untouched.
    GetFirstLeftRightPos(&p, true);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

void CCW::OnMoveFocusRight(CNPoint p, EFocusMove dir)
{
    GetFirstLeftRightPos(&p, false);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

void CCW::OnMoveFocusUp(CNPoint p, EFocusMove dir)
{
    GetFirstUpDownPos(&p, true);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

void CCW::OnMoveFocusDown(CNPoint p, EFocusMove dir)
{
    GetFirstUpDownPos(&p, false);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

void CCW::OnMoveFocusHeight(CNPoint p, EFocusMove dir)
{
    // Height walks towards smaller z and Depth towards larger z, both wrapping at the ends of the
    // box.
    GetFirstHeightDepthPos(&p, true);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

void CCW::OnMoveFocusDepth(CNPoint p, EFocusMove dir)
{
    GetFirstHeightDepthPos(&p, false);
    OnFocusChanged(nullptr, p, CheckMove(p, dir));
}

// ---------------------------------------------------------------------------
// Focus and selection

void CCW::OnFocusChanged(CCNBase* sender, CNPoint p, EFocusMove dir)
{
    // A focus on an unoccupied cell is dropped here, without telling the views.
    if (m_pOccupyArray == nullptr || m_pWordsArray == nullptr || IsOccupy(p) == 0)
        return;
    int w = -1;
    // A word search needs no word under the focus, so views get -1 as the index there. The other
    // types must have a word through p along dir, or the message goes no further.
    if (m_type != eTypeKreuz)
    {
        const EWordOrientation3D wanted = DirectionOfAxis(dir);
        const int n = WordsCount();
        // A direction without a matching word orientation skips the search and leaves w at -1,
        // which ends the call below.
        for (int i = 0; i < n && wanted != eOrNone; ++i)
        {
            COneWord* word = m_pWordsArray->GetAt(i);
            unsigned char typed = 0;
            if (word->GetOrientation() == wanted && word->InWord(p, &typed) != 0)
            {
                w = i;
                break;
            }
        }
        if (w == -1)
            return;
    }
    int senderKind = 0;
    // The pointer lets Admits tell "no sender" from a sender whose kind happens to be 0.
    const int* s = nullptr;
    if (sender != nullptr)
    {
        senderKind = sender->GetViewType();
        s = &senderKind;
    }
    const std::vector<CCNBase*> views = m_views; // a view may detach while notified
    for (CCNBase* v : views)
        if (Admits(m_type, true, v->GetViewType(), s))
            v->SelectFocus(sender, p, w, dir);
}

void CCW::OnSelectItemChanged(CCNBase* sender, int item)
{
    int senderKind = 0;
    const int* s = nullptr;
    if (sender != nullptr)
    {
        senderKind = sender->GetViewType();
        s = &senderKind;
    }
    // A view that detaches during the loop is still in this copy and may still be called, so it
    // has to stay alive until the loop ends.
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        if (Admits(m_type, false, v->GetViewType(), s))
            v->SelectItem(sender, item);
}

void CCW::OnTryChangeMovement(CNPoint p, EFocusMove dir)
{
    // GetWordIndex can change the direction it is given. Working on a copy shows whether it did;
    // if so, no word was found along the requested axis as asked and the views keep their
    // movement.
    EFocusMove changed = dir;
    const int w = GetWordIndex(p, &changed);
    if (changed != dir)
        return;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        if (v->GetViewType() != CCNBase::eViewLetterTable)
            v->ChangeMovement(dir, w);
}

// ---------------------------------------------------------------------------
// Typing

namespace
{
// Moves q to the next occupied cell along dir's axis (backwards or not) and
// answers whether that is the direct neighbour of p; false for no axis.
bool NeighbourOnAxis(CCW& cw, CNPoint p, EFocusMove dir, bool backwards, CNPoint* q)
{
    // The walk wraps and jumps over gaps, so comparing with p plus or minus one exposes both. In a
    // box 5 wide, going right from x = 4 wraps to 0, which is not 5; going right from 1 to the
    // next letter at 3 fails against 2. The wide type keeps the sum from overflowing. q must start
    // as a copy of p.
    const long long step = backwards ? -1 : 1;
    switch (dir)
    {
    case eMoveHorizontal:
        cw.GetFirstLeftRightPos(q, backwards);
        return q->x == p.x + step;
    case eMoveVertical:
        cw.GetFirstUpDownPos(q, backwards);
        return q->y == p.y + step;
    case eMoveDepth:
        cw.GetFirstHeightDepthPos(q, backwards);
        return q->z == p.z + step;
    default:
        return false;
    }
}

bool IsAxis(EFocusMove dir)
{
    return dir == eMoveHorizontal || dir == eMoveVertical || dir == eMoveDepth;
}
} // namespace

void CCW::OnSetTypedLetterInPos(CNPoint p, unsigned char ch, EFocusMove dir)
{
    // Word search cells are not typed into; they are toggled through OnMarkKreuzLetterChanged.
    if (m_pWordsArray == nullptr || m_type == eTypeKreuz)
        return;
    // Every word is offered the letter, because words crossing at p each hold their own typed
    // text.
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
        m_pWordsArray->GetAt(i)->SetLetter(p, ch);

    // The focus moves on only to the next cell of the same run of letters.
    CNPoint q = p;
    // The failed walk may have moved q to a distant letter, so it is set back to p and the focus
    // stays put.
    if (!NeighbourOnAxis(*this, p, dir, false, &q))
        q = p;
    if (!Inside(p))
        return;
    if (tagLetter* l = GetLetterFromArray(p))
        l->m_typed = ch;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->ChangeLetter(p, q, dir);
}

void CCW::OnBackSpace(CNPoint p, EFocusMove dir)
{
    if (m_pWordsArray == nullptr)
        return;
    CNPoint q = p;
    // Along an axis the deleted cell is the one before p: with p at x = 3 and a letter at x = 2,
    // the cell at 2 is cleared. Without an axis q stays at p and p itself is cleared.
    if (IsAxis(dir) && !NeighbourOnAxis(*this, p, dir, true, &q))
        return; // a gap or the box edge before p: nothing to delete
    if (!Inside(q))
        return;
    if (tagLetter* l = GetLetterFromArray(q))
        l->m_typed = ' ';
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
        m_pWordsArray->GetAt(i)->SetLetter(q, ' ');
    const std::vector<CCNBase*> views = m_views;
    // Views receive both the old focus p and the cleared cell q.
    for (CCNBase* v : views)
        v->ChangeLetter(p, q, dir);
}

// Enters a letter for a number, and so for all places that share it. If entry 4 of m_usedLetters
// is E and ch is A, every cell with index 4 shows A, and so does every typed position whose
// solution letter is E.
void CCW::OnSetTypedLetterUsedinCW(int pos, unsigned char ch)
{
    if (m_pWordsArray == nullptr || m_usedLetters.m_pData == nullptr ||
        m_typedLetters.m_pData == nullptr || pos < 0 || pos >= m_usedLetters.m_nLength ||
        pos >= m_typedLetters.m_nLength)
        return;
    m_typedLetters.m_pData[pos] = ch;
    if (m_pLettersArray != nullptr)
    {
        // The smaller of the two counts is the limit, so neither the box nor the letter array is
        // overrun.
        const int n = std::min(CellCount(), m_lettersCount);
        for (int i = 0; i < n; ++i)
            if (m_pLettersArray[i] != nullptr && m_pLettersArray[i]->m_letterIndex == pos)
                m_pLettersArray[i]->m_typed = ch;
    }
    const unsigned char used = m_usedLetters.m_pData[pos];
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        if (w->m_solution == nullptr || w->m_typed == nullptr)
            continue;
        // Solution and typed text have separate lengths; the loop stays inside both.
        const int len = std::min(w->m_solutionLength, w->m_typedLength);
        for (int k = 0; k < len; ++k)
            if (w->m_solution[k] == used)
                w->m_typed[k] = ch;
    }
    const std::vector<CCNBase*> views = m_views;
    // Clue text views are the only kind left out of this notification.
    for (CCNBase* v : views)
        if (v->GetViewType() != CCNBase::eViewClueText)
            v->ChangeLetter(pos);
}

void CCW::OnMarkKreuzLetterChanged(CCNBase*, CNPoint p)
{
    if (m_type != eTypeKreuz || m_pWordsArray == nullptr || m_pLettersArray == nullptr ||
        !Inside(p))
        return;
    tagLetter* l = GetLetterFromArray(p);
    if (l == nullptr)
        return;
    // In a word search the typed letter serves as the mark: a blank cell takes its own letter, a
    // marked one returns to a space. Two calls on a blank cell therefore leave it blank.
    const unsigned char mark = l->m_typed == ' ' ? l->m_letter : ' ';
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
        m_pWordsArray->GetAt(i)->SetLetter(p, mark);
    l->m_typed = mark;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->MarkKreuzLetterChanged(p);
}

void CCW::SetMarked(int i, bool mark)
{
    // An index for which Word finds nothing leaves the marks alone.
    if (m_pMarkArray != nullptr && Word(i) != nullptr)
        m_pMarkArray[i] = mark;
}

// ---------------------------------------------------------------------------
// Help

void CCW::HelpWord(CNPoint p, EFocusMove dir)
{
    if (m_pLettersArray == nullptr || m_pWordsArray == nullptr || !Inside(p))
        return;
    switch (m_type)
    {
    case eTypeClassic:
    case eTypeFillIn:
        // Reveals the whole word through p. dir is this method's own copy, so a change made by
        // GetWordIndex does not reach the caller.
        SetOriginalWordToTyped(GetWordIndex(p, &dir));
        break;
    case eTypeZahlen:
    {
        const tagLetter* l = GetLetterFromArray(p);
        if (l == nullptr)
            return; // an empty cell reveals nothing and costs no help
        // Help here gives one letter rather than one word, but it fills every cell with the same
        // number.
        OnSetTypedLetterUsedinCW(l->m_letterIndex, l->m_letter);
        break;
    }
    default:
        // Types without help return before the counter below is raised.
        return;
    }
    ++m_helpCount;
}

void CCW::SetOriginalWordToTyped(int i)
{
    if (m_pWordsArray == nullptr || m_pLettersArray == nullptr)
        return;
    // An index outside the array reveals nothing, yet the views still get ChangeWord.
    if (i >= 0 && i < m_pWordsArray->GetSize())
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        const EWordOrientation3D o = w->GetOrientation();
        // Only words along the three positive axes can be revealed; for others the call ends
        // without a notification.
        if (o != eOrDown && o != eOrRight && o != eOrDepth)
            return;
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(o, &dx, &dy, &dz);
        const CNPoint b = w->GetWordBegin();
        // Copy the solution first: revealing writes into this word's typed text too.
        const std::vector<unsigned char> solution(
            w->m_solution, w->m_solution + (w->m_solution ? w->m_solutionLength : 0));
        for (int k = 0; k < static_cast<int>(solution.size()); ++k)
        {
            const long long cx = static_cast<long long>(b.x) + static_cast<long long>(k) * dx;
            const long long cy = static_cast<long long>(b.y) + static_cast<long long>(k) * dy;
            const long long cz = static_cast<long long>(b.z) + static_cast<long long>(k) * dz;
            if (cx < 0 || cy < 0 || cz < 0 || cx >= m_maxX || cy >= m_maxY || cz >= m_maxZ)
                continue; // a damaged word reaching out of the box
            const CNPoint c(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cz));
            if (tagLetter* l = GetLetterFromArray(c))
                l->m_typed = solution[k];
            // The letter goes to all words, not just w, so that words crossing at c show it too.
            for (int j = 0; j < m_pWordsArray->GetSize(); ++j)
                m_pWordsArray->GetAt(j)->SetLetter(c, solution[k]);
        }
    }
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->ChangeWord();
}

// ---------------------------------------------------------------------------
// Check and reveal

namespace
{
// Calls f(cell, k) for each letter k of w whose cell lies in the box (one
// cell for a word without a direction).
template <class F> void ForEachWordCell(COneWord& w, int maxX, int maxY, int maxZ, F f)
{
    // k remains the letter's position in the word even when cells are skipped. A word starting at
    // x = 3 with step 1 and four letters in a box 5 wide yields k = 0 and 1; x = 5 and 6 are
    // passed over.
    if (w.m_solution == nullptr)
        return;
    int dx = 0, dy = 0, dz = 0;
    const EWordOrientation3D o = w.GetOrientation();
    // An orientation that is set but has no vector visits no cell at all, unlike eOrNone, which
    // visits the first one.
    if (o != eOrNone && !CNDirectionVector(o, &dx, &dy, &dz))
        return;
    const int length = o == eOrNone ? std::min(w.m_solutionLength, 1) : w.m_solutionLength;
    const CNPoint b = w.GetWordBegin();
    for (int k = 0; k < length; ++k)
    {
        const long long x = static_cast<long long>(b.x) + static_cast<long long>(k) * dx;
        const long long y = static_cast<long long>(b.y) + static_cast<long long>(k) * dy;
        const long long z = static_cast<long long>(b.z) + static_cast<long long>(k) * dz;
        if (x >= 0 && y >= 0 && z >= 0 && x < maxX && y < maxY && z < maxZ)
            f(CNPoint(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)), k);
    }
}

bool IsBlank(unsigned char typed)
{
    // Both the space written by deleting and a zero byte count as nothing typed.
    return typed == ' ' || typed == 0;
}
} // namespace

std::vector<CNPoint> CCW::GetWrongLetters()
{
    std::vector<CNPoint> wrong;
    const int n = std::min(CellCount(), m_lettersCount);
    if (m_pLettersArray == nullptr || m_pWordsArray == nullptr || n <= 0)
        return wrong;
    // A word search letter is wrong by where it lies, not by what it is.
    std::vector<char> inWord;
    if (m_type == eTypeKreuz)
    {
        // One flag per cell, filled once from all words, avoids searching the word list again for
        // each letter.
        inWord.assign(static_cast<size_t>(n), 0);
        for (int i = 0; i < WordsCount(); ++i)
            ForEachWordCell(*m_pWordsArray->GetAt(i), m_maxX, m_maxY, m_maxZ,
                            [&](CNPoint c, int)
                            {
                                // The letter array may be shorter than the box, so a cell of a
                                // word can lie beyond the flags.
                                if (CellIndex(c) < n)
                                    inWord[static_cast<size_t>(CellIndex(c))] = 1;
                            });
    }
    for (int i = 0; i < n; ++i)
    {
        const tagLetter* l = m_pLettersArray[i];
        // Cells left blank are unfinished, not wrong, and are not reported.
        if (l == nullptr || IsBlank(l->m_typed))
            continue;
        const bool bad =
            m_type == eTypeKreuz ? inWord[static_cast<size_t>(i)] == 0 : l->m_typed != l->m_letter;
        // Undoes the index x + maxX * (y + maxY * z). In a box 4 wide and 3 high, 17 gives x = 1,
        // y = 4 % 3 = 1 and z = 17 / 12 = 1, and 1 + 4 * (1 + 3) is 17 again.
        if (bad)
            wrong.emplace_back(i % m_maxX, (i / m_maxX) % m_maxY, i / (m_maxX * m_maxY));
    }
    return wrong;
}

bool CCW::IsSolved()
{
    const int n = std::min(CellCount(), m_lettersCount);
    // A puzzle without words or letters never counts as solved.
    if (m_pLettersArray == nullptr || m_pWordsArray == nullptr || WordsCount() <= 0 || n <= 0)
        return false;
    if (m_type == eTypeKreuz)
    {
        for (int i = 0; i < WordsCount(); ++i)
        {
            // A word ticked off in the list counts as found, whatever its cells show. Letters
            // marked outside the words do not matter here either; GetWrongLetters reports those.
            if (IsMarked(i))
                continue;
            bool found = true;
            ForEachWordCell(*m_pWordsArray->GetAt(i), m_maxX, m_maxY, m_maxZ,
                            [&](CNPoint c, int)
                            {
                                const tagLetter* l = GetLetterFromArray(c);
                                // The callback cannot stop the walk, so found stays false once a
                                // single cell fails.
                                found = found && l != nullptr && !IsBlank(l->m_typed);
                            });
            if (!found)
                return false;
        }
        return true;
    }
    if (m_type != eTypeClassic && m_type != eTypeZahlen && m_type != eTypeFillIn)
        return false;
    for (int i = 0; i < n; ++i)
    {
        const tagLetter* l = m_pLettersArray[i];
        // A cell whose letter is 0 has nothing to compare and does not hold back the solution.
        if (l != nullptr && l->m_letter != 0 && l->m_typed != l->m_letter)
            return false;
    }
    return true;
}

void CCW::RevealLetter(CNPoint p, EFocusMove dir)
{
    if (m_pLettersArray == nullptr || m_pWordsArray == nullptr || !Inside(p))
        return;
    tagLetter* l = GetLetterFromArray(p);
    if (l == nullptr)
        return;
    switch (m_type)
    {
    case eTypeClassic:
    case eTypeFillIn:
    {
        l->m_typed = l->m_letter;
        for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
            m_pWordsArray->GetAt(i)->SetLetter(p, l->m_letter);
        const std::vector<CCNBase*> views = m_views;
        // Passing p as both positions names no next cell, unlike ordinary typing.
        for (CCNBase* v : views)
            v->ChangeLetter(p, p, dir);
        break;
    }
    case eTypeZahlen:
        // Leaving here skips the counter, so a reveal that shows nothing costs no help.
        if (l->m_letterIndex < 0)
            return; // a letter outside the alphabet has no number to give
        // This call updates the cells and words and notifies the views itself, so nothing more is
        // needed here.
        OnSetTypedLetterUsedinCW(l->m_letterIndex, l->m_letter);
        break;
    default:
        return;
    }
    ++m_helpCount;
}

void CCW::RevealPuzzle()
{
    const int n = std::min(CellCount(), m_lettersCount);
    if (m_pLettersArray == nullptr || m_pWordsArray == nullptr || n <= 0)
        return;
    switch (m_type)
    {
    case eTypeZahlen:
        // The letter table for the numbers is filled as well, then the case falls through to share
        // the cell loop with the other two types.
        if (m_usedLetters.m_pData != nullptr && m_typedLetters.m_pData != nullptr)
            std::copy_n(m_usedLetters.m_pData,
                        std::min(m_usedLetters.m_nLength, m_typedLetters.m_nLength),
                        m_typedLetters.m_pData);
        [[fallthrough]];
    case eTypeClassic:
    case eTypeFillIn:
        for (int i = 0; i < n; ++i)
            if (tagLetter* l = m_pLettersArray[i])
                l->m_typed = l->m_letter;
        break;
    case eTypeKreuz:
        for (int i = 0; i < WordsCount(); ++i)
        {
            // Each word is both ticked off and marked in the grid. Filler letters outside the
            // words keep whatever state they had.
            SetMarked(i, true);
            ForEachWordCell(*m_pWordsArray->GetAt(i), m_maxX, m_maxY, m_maxZ,
                            [&](CNPoint c, int)
                            {
                                if (tagLetter* l = GetLetterFromArray(c))
                                    l->m_typed = l->m_letter;
                            });
        }
        break;
    default:
        return;
    }
    // Must run after the switch, because it copies the cells' new typed letters into the words.
    TypedWordsFromLetters();
    // Revealing everything adds one to the help count, however many letters were missing.
    ++m_helpCount;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->ChangeWord();
}

// Rebuilds each word's typed text from its own cells, so crossing words agree on the letter they
// share. The caller must have checked m_pWordsArray; there is no test for null here.
void CCW::TypedWordsFromLetters()
{
    // Linear in the letters placed: a word search may hold 100 000 fillers.
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
    {
        COneWord& w = *m_pWordsArray->GetAt(i);
        if (w.m_typed == nullptr)
            continue;
        ForEachWordCell(w, m_maxX, m_maxY, m_maxZ,
                        [&](CNPoint c, int k)
                        {
                            const tagLetter* l = GetLetterFromArray(c);
                            // The walk follows the solution's length, so the typed buffer needs
                            // its own bound.
                            if (l != nullptr && k < w.m_typedLength)
                                w.m_typed[k] = l->m_typed;
                        });
    }
}

// ---------------------------------------------------------------------------
// Slices

void CCW::OnSliceChanged(CCNBase* sender, ESlice s)
{
    // The slice is stored before the check, so m_slice changes even when IsAvailableSlice refuses
    // it and no view is told.
    m_slice = s;
    if (m_views.empty() || !IsAvailableSlice(s))
        return;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->ChangeSlice(sender, s);
}

void CCW::OnNoSliceChanged(CCNBase* sender)
{
    // A box only one cell thick along some axis always has slices switched off; otherwise each
    // call toggles them. The views are told in both cases.
    if (m_maxX == 1 || m_maxY == 1 || m_maxZ == 1)
        m_showSlice = false;
    else
        m_showSlice = !m_showSlice;
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
        v->NoSlice(sender, m_showSlice);
}

// ---------------------------------------------------------------------------
// Preview feed

int CCW::CreateBuffer(char** out)
{
    // Packs the last word of the array into bytes: the three direction steps, then x, y and z for
    // each letter. A return of 0 leaves *out untouched; otherwise the caller owns the buffer and
    // must release it with CNFree.
    if (m_pWordsArray == nullptr || m_pWordsArray->GetSize() == 0)
        return 0;
    COneWord* w = m_pWordsArray->GetAt(m_pWordsArray->GetUpperBound());
    const int len = w->GetWordLength();
    int dx = 0, dy = 0, dz = 0;
    CNDirectionVector(w->GetOrientation(), &dx, &dy, &dz);
    // Three letters need 3 * 3 + 3 = 12 bytes. Starting at (2, 0, 1) along x they hold 1 0 0, 2 0
    // 1, 3 0 1, 4 0 1.
    const int size = 3 * len + 3;
    unsigned char* buf = CNAlloc(static_cast<std::size_t>(size));
    if (buf == nullptr)
        return 0;
    // A step of -1 would be stored as 255, so a reader has to take these bytes as signed.
    buf[0] = static_cast<unsigned char>(dx);
    buf[1] = static_cast<unsigned char>(dy);
    buf[2] = static_cast<unsigned char>(dz);
    const CNPoint b = w->GetWordBegin();
    for (int k = 0; k < len; ++k)
    {
        buf[3 + 3 * k] = static_cast<unsigned char>(static_cast<long long>(b.x) +
                                                    static_cast<long long>(k) * dx);
        buf[4 + 3 * k] = static_cast<unsigned char>(static_cast<long long>(b.y) +
                                                    static_cast<long long>(k) * dy);
        buf[5 + 3 * k] = static_cast<unsigned char>(static_cast<long long>(b.z) +
                                                    static_cast<long long>(k) * dz);
    }
    *out = reinterpret_cast<char*>(buf);
    return size;
}

void CCW::OnAddRemoveWord(bool added)
{
    const std::vector<CCNBase*> views = m_views;
    for (CCNBase* v : views)
    {
        if (v->GetViewType() != CCNBase::eViewPreview)
            continue;
        if (!added)
        {
            v->RemoveWord();
            continue;
        }
        char* buffer = nullptr;
        // CreateBuffer reads the last word, so a new word must already be in the array when this
        // method is called with added set.
        const int size = CreateBuffer(&buffer);
        // Zero means there was no word or no memory; this view is then skipped.
        if (size == 0)
            continue;
        v->NewWord(buffer, size);
        // The buffer is released as soon as NewWord returns, so a view must copy what it wants to
        // keep.
        CNFree(buffer);
    }
}
