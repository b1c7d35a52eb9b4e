// CCNEdit: the clue text of the word the solver is on. The host shows it.
// Its item (CCNItemView) is the word whose clue is shown.
#pragma once

#include "views/cnitemview.h"

class VIEWS_API CCNEdit : public CCNItemView
{
public:
    CCNEdit();

    void AttachCW(CCW* cw, bool reset);

    // The clue of the current word, NUL-terminated (the crossword's buffer,
    // or an empty text); answers its length, 0 when there is none.
    int GetText(unsigned char** text);

    int GetWord() const { return m_item; }

    // ---- notifications
    void SelectItem(CCNBase* sender, int item) override;
    void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir) override;
    void ChangeMovement(EFocusMove dir, int word) override;

    // ---- host operations, in slot order: both show the clue text anew
    virtual void ShowClueText() = 0;
    virtual void ShowClueText(int reserved) = 0;

private:
    void ShowWord(int word);
};
