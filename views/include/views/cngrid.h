// CCNGrid: the letter table of a number crossword, one row per number of the
// alphabet with the letter the solver gave it. The host shows the table.
#pragma once

#include "crossword/crossword.h"
#include "views/cncodepage.h"
#include "views/cnviewtypes.h"

class VIEWS_API CCNGrid : public CCNBase
{
public:
    CCNGrid();
    ~CCNGrid() override;
    CCNGrid(const CCNGrid&) = delete;
    CCNGrid& operator=(const CCNGrid&) = delete;

    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();
    bool IsCrossWord() override;

    // State: the letter the table's focus is on.
    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    bool SetSaveData(unsigned char* data, unsigned size);

    unsigned long GetCrossWordLCID();
    // The alphabet: its size, the solver's letter of entry i (a space when
    // none), whether it is typed and whether it is right.
    int GetLettersCount();
    unsigned char GetLetter(int index);
    bool IsTypedLetter(int index);
    bool IsCorrectLetter(int index);
    // The solver gives entry `index` a letter (a space clears it); control
    // characters and indices outside the alphabet are refused.
    void SetLetter(int index, unsigned char ch);

    // ---- beyond the fixed interface
    int GetCurrentLetter() const { return m_current; }
    void SetCurrentLetter(int index);
    const CCNCodePage& GetCodePage() const { return m_codePage; }

    // ---- notifications
    void ChangeLetter(int letter) override;
    void ChangeWord() override;

    // ---- host operations, in slot order
    virtual void RebuildTable() = 0;
    virtual void RefreshLetter(int index) = 0;

private:
    CCNCodePage m_codePage;
    int m_current = -1;
};
