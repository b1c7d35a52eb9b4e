// Crosswords built by hand for the views tests, and views whose host
// operations only count what they were asked.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>

#include "../crossword/fixture.h"
#include "views/cngrid.h"
#include "views/cnlist.h"
#include "views/cnview.h"

// A 5 x 5 classic crossword:
//   C A T . .      CAT  (0,0) right 1     CUP (0,0) down 1
//   U . O . .      TON  (2,0) down  2     PEN (0,2) right 3
//   P E N . .
inline void BuildFlat(CCW& cw, TCNType type = eTypeClassic)
{
    Build(cw, type, 5, 5, 1,
          {{"CAT", {0, 0, 0}, eOrRight, "a pet", 1},
           {"CUP", {0, 0, 0}, eOrDown, "for tea", 1},
           {"TON", {2, 0, 0}, eOrDown, nullptr, 2},
           {"PEN", {0, 2, 0}, eOrRight, "to write with", 3}});
    cw.SetLCID(1033);
}

// A 3 x 3 x 3 crossword: CAT (0,0,0) right, TEN (2,0,0) into the depth,
// NOD (2,0,2) down in the back layer.
inline void BuildCube(CCW& cw)
{
    Build(cw, eTypeClassic, 3, 3, 3,
          {{"CAT", {0, 0, 0}, eOrRight, "a pet", 1},
           {"TEN", {2, 0, 0}, eOrDepth, "a number", 2},
           {"NOD", {2, 0, 2}, eOrDown, "a sign", 3}});
    cw.SetLCID(1033);
    cw.m_slice = eSliceXY;
}

// Gives a number crossword its alphabet (every solution letter once, in
// order of first appearance) and rebuilds the letter records.
inline void SetAlphabet(CCW& cw)
{
    std::string used;
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        unsigned char* text = nullptr;
        const int n = cw.GetCWWord(i, &text);
        for (int k = 0; k < n; ++k)
            if (used.find(static_cast<char>(text[k])) == std::string::npos)
                used += static_cast<char>(text[k]);
    }
    cw.m_usedLetters = {NewText(used), static_cast<int>(used.size())};
    cw.m_typedLetters = {NewText(std::string(used.size(), ' ')), static_cast<int>(used.size())};
    cw.BuildLetterArray();
}

// A number crossword of five letters: CAT right, TEN down from the T.
inline void BuildNumbers(CCW& cw)
{
    Build(cw, eTypeZahlen, 5, 5, 1,
          {{"CAT", {0, 0, 0}, eOrRight, "a pet", 1}, {"TEN", {2, 0, 0}, eOrDown, nullptr, 2}});
    cw.SetLCID(1033);
    SetAlphabet(cw);
}

// The state record a view writes.
template <class V> std::vector<unsigned char> StateOf(V& view)
{
    std::vector<unsigned char> bytes(view.GetSaveDataSize());
    view.GetSaveData(bytes.data());
    return bytes;
}

// Bytes written as hexadecimal digits; spaces between them are for reading.
inline std::vector<unsigned char> Hex(const char* text)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Host operations that count repaints and answer fixed settings.
class CTestView : public CCNView
{
public:
    int m_redraws = 0;
    CNLogFont m_font = []
    {
        CNLogFont f;
        f.m_height = -20;
        std::strcpy(f.m_faceName, "DejaVu Sans");
        return f;
    }();
    void Redraw1() override { ++m_redraws; }
    void RedrawWait() override { ++m_redraws; }
    void Redraw2(int, int, int) override { ++m_redraws; }
    void Redraw3() override { ++m_redraws; }
    void Redraw4() override { ++m_redraws; }
    void Redraw5() override { ++m_redraws; }
    void Redraw6() override { ++m_redraws; }
    bool IsActiveTab() override { return true; }
    unsigned char ToUpperInCrosswordLocale(unsigned char ch) override
    {
        return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 32) : ch;
    }
    void GetViewFont(CNLogFont* font) override { *font = m_font; }
    COLORREF GetViewColor1() override { return 0x00FF0000; }
    COLORREF GetViewColor2() override { return 0x00FFFF00; }
};

class CTestGrid : public CCNGrid
{
public:
    std::vector<int> m_refreshed;
    int m_rebuilt = 0;
    void RebuildTable() override { ++m_rebuilt; }
    void RefreshLetter(int index) override { m_refreshed.push_back(index); }
};

class CTestList : public CCNList
{
public:
    std::vector<int> m_selected;
    // The "typed and correct" mark of each item as last drawn.
    std::map<int, bool> m_shownCorrect;
    void SelectListItem(int index) override { m_selected.push_back(index); }
    void FillList() override
    {
        for (int i = 0; i < GetItemsCount(); ++i)
            RefreshListItem(i);
    }
    void RefreshListItem(int index) override { m_shownCorrect[index] = IsWordCorrectTyped(index); }
};
