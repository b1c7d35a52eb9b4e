// CCNItemView: what the letter table, the word list and the clue text share.
// Each is on one item of the attached crossword - a letter of its alphabet or
// one of its words - which its state record keeps. No virtual function is
// declared here (see CCNViewBase).
#pragma once

#include "views/cnviewbase.h"

class VIEWS_API CCNItemView : public CCNViewBase
{
public:
    CCW* DetachCW();

    // State: the item the view is on.
    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    // False (state unchanged) for bytes of another class or version, of
    // another size, or with an item out of range. Attached, the item is
    // brought into the crossword's range.
    bool SetSaveData(unsigned char* data, unsigned size);

protected:
    // What the items are.
    enum EItems : int
    {
        eItemWords = 0,
        eItemLetters = 1
    };
    // tag: four letters naming the class in its state record; lastItem: the
    // largest item a record may hold.
    CCNItemView(EViewType type, const char* tag, EItems items, int lastItem);

    // Attaches cw on its first item (first), or on the item restored
    // before, brought into range; false for null.
    bool AttachItems(CCW* cw, bool first);
    // The attached crossword's words or letters; 0 without one.
    int ItemCount();

    int m_item = -1; // -1: none

private:
    const char* m_tag;
    EItems m_items;
    int m_lastItem;
};
