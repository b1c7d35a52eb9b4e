/*
 * Gives indexed access to the letters used in a number crossword and refreshes their table when
 * they change. Counting, selection and saved state come from CCNItemView, while the index checks
 * are made here. Without a crossword the count is 0, so no index passes.
 */
#include "views/cngrid.h"

#include <algorithm>

namespace
{
// The alphabet of a number crossword holds at most 50 letters; more room for
// damaged or future files costs nothing.
constexpr int kMaxLetters = 255;
} // namespace

// 254 is the highest index accepted from a saved selection.
CCNGrid::CCNGrid() : CCNItemView(eViewLetterTable, "CNGR", eItemLetters, kMaxLetters - 1) {}

void CCNGrid::AttachCW(CCW* cw, bool reset)
{
    if (AttachItems(cw, reset))
        RebuildTable();
}

int CCNGrid::GetLettersCount()
{
    return ItemCount();
}

unsigned char CCNGrid::GetLetter(int index)
{
    if (m_pCW == nullptr || index < 0 || index >= GetLettersCount())
        return ' ';
    return m_pCW->GetTypedLetterUsedinCW(index);
}

bool CCNGrid::IsTypedLetter(int index)
{
    return m_pCW != nullptr && index >= 0 && index < GetLettersCount() &&
           m_pCW->IsTypedLetter(index);
}

bool CCNGrid::IsCorrectLetter(int index)
{
    return m_pCW != nullptr && index >= 0 && index < GetLettersCount() &&
           m_pCW->IsCorrectLetter(index);
}

void CCNGrid::SetLetter(int index, unsigned char ch)
{
    if (m_pCW == nullptr || index < 0 || index >= GetLettersCount() || !TakesTyped(ch))
        return;
    m_pCW->OnSetTypedLetterUsedinCW(index, ch);
}

void CCNGrid::SetCurrentLetter(int index)
{
    // An index past the end selects the last letter; -1 means no selection and is also the result
    // when there are no letters.
    m_item = std::clamp(index, -1, std::max(-1, GetLettersCount() - 1));
}

void CCNGrid::ChangeLetter(int letter)
{
    if (m_pCW != nullptr && letter >= 0 && letter < GetLettersCount())
        RefreshLetter(letter);
}

void CCNGrid::ChangeWord()
{
    // a whole word revealed: any letter may have changed
    if (m_pCW == nullptr)
        return;
    for (int i = 0; i < GetLettersCount(); ++i)
        RefreshLetter(i);
}
