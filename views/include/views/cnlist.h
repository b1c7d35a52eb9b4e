// CCNList: the word list of a crossword - clues of a classic and a number
// crossword, the words of a fill-in puzzle and a word search, which the
// solver ticks. The host shows the list. Its item (CCNItemView) is the
// selected word.
#pragma once

#include "views/cnitemview.h"

class VIEWS_API CCNList : public CCNItemView
{
public:
    CCNList();

    void AttachCW(CCW* cw, EListType type, bool reset);

    int GetItemsCount();
    // Item `index`: its text (a clue, or the word for a fill-in puzzle and a
    // word search; the buffer stays the crossword's), the word's number, its
    // direction and its length. Answers the text's length.
    int GetText(int index, unsigned char** text, int* number, EWordOrientation3D* dir, int* second);
    TCNType GetCNType();
    bool IsWordTyped(int index);
    bool IsWordCorrectTyped(int index);
    bool IsMarked(int index);
    // Ticks or unticks a word (fill-in puzzle and word search only); the
    // drawing views hear of it as a changed word.
    void SetMarked(bool mark, int index);
    int GetSelected();
    // The solver selected an item: the crossword tells the other views.
    void SetSelected(int index);

    // ---- notifications
    void SelectItem(CCNBase* sender, int item) override;
    void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir) override;
    void ChangeLetter(int letter) override;
    void ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir) override;
    void ChangeWord() override;

    // ---- host operations, in slot order
    virtual void SelectListItem(int index) = 0;
    virtual void FillList() = 0;
    virtual void RefreshListItem(int index) = 0;

private:
    void RefreshAll();
    void Select(int item);
};
