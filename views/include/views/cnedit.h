// CCNEdit: the clue text of the word the solver is on. The host shows it.
#pragma once

#include "crossword/crossword.h"
#include "views/cncodepage.h"
#include "views/cnviewtypes.h"

class VIEWS_API CCNEdit : public CCNBase
{
public:
    CCNEdit();
    ~CCNEdit() override;
    CCNEdit(const CCNEdit&) = delete;
    CCNEdit& operator=(const CCNEdit&) = delete;

    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();
    bool IsCrossWord() override;

    // State: the word whose clue is shown.
    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    bool SetSaveData(unsigned char* data, unsigned size);

    unsigned long GetCrossWordLCID();
    // The clue of the current word, NUL-terminated (the crossword's buffer,
    // or an empty text); answers its length, 0 when there is none.
    int GetText(unsigned char** text);

    int GetWord() const { return m_word; }
    const CCNCodePage& GetCodePage() const { return m_codePage; }

    // ---- notifications
    void SelectItem(CCNBase* sender, int item) override;
    void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir) override;
    void ChangeMovement(EFocusMove dir, int word) override;

    // ---- host operations, in slot order: both show the clue text anew
    virtual void ShowClueText() = 0;
    virtual void ShowClueText(int reserved) = 0;

private:
    void ShowWord(int word);

    CCNCodePage m_codePage;
    int m_word = -1;
};
