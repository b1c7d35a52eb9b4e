// CCNGrid: the letter table of a number crossword, one row per number of the
// alphabet with the letter the solver gave it. The host shows the table.
// Its item (CCNItemView) is the letter the table's focus is on.
#pragma once

#include "views/cnitemview.h"

class VIEWS_API CCNGrid : public CCNItemView
{
public:
    CCNGrid();

    void AttachCW(CCW* cw, bool reset);

    // The alphabet: its size, the solver's letter of entry i (a space when
    // none), whether it is typed and whether it is right.
    int GetLettersCount();
    unsigned char GetLetter(int index);
    bool IsTypedLetter(int index);
    bool IsCorrectLetter(int index);
    // The solver gives entry `index` a letter, upper-cased already (a space
    // clears it); what a cell would not take (TakesTyped) and indices
    // outside the alphabet are refused.
    void SetLetter(int index, unsigned char ch);

    // ---- beyond the fixed interface
    int GetCurrentLetter() const { return m_item; }
    void SetCurrentLetter(int index);

    // ---- notifications
    void ChangeLetter(int letter) override;
    void ChangeWord() override;

    // ---- host operations, in slot order
    virtual void RebuildTable() = 0;
    virtual void RefreshLetter(int index) = 0;
};
