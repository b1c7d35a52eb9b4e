// Small crosswords assembled by hand for the model tests.
#pragma once

#include "crossword/crossword.h"

#include <cstring>
#include <string>
#include <vector>

// One word to place: text starting at begin and running along dir. A null clue leaves the word
// without a description, and eOrNone gives it a single cell, however long the text is.
struct PlacedWord
{
    const char* text;
    CNPoint begin;
    EWordOrientation3D dir;
    const char* clue = nullptr;
    int number = -1;
};

// Copies s into a CNAlloc buffer with one extra byte for the closing zero. Nothing here frees it:
// callers hand the pointer on together with a length that leaves the zero out.
inline unsigned char* NewText(const std::string& s)
{
    unsigned char* buf = CNAlloc(s.size() + 1);
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = 0;
    return buf;
}

// Fills cw with the given words and derives occupy, mark and letter arrays.
inline void Build(CCW& cw, TCNType type, int x, int y, int z, const std::vector<PlacedWord>& words,
                  int fillers = 0)
{
    // The pointers below are overwritten without releasing what they held, so cw has to be freshly
    // constructed.
    cw.m_type = type;
    cw.m_maxX = x;
    cw.m_maxY = y;
    cw.m_maxZ = z;
    cw.m_pWordsArray = new CWordsArray();
    // The trailing () zeroes the array, so a cell that no word covers reads as 0, a free cell.
    cw.m_pOccupyArray = new unsigned char[static_cast<std::size_t>(x * y * z)]();
    for (const PlacedWord& s : words)
    {
        const int len = static_cast<int>(std::strlen(s.text));
        auto* w = new COneWord(len, reinterpret_cast<const unsigned char*>(s.text));
        w->SetWordBegin(s.begin);
        w->SetOrientation(s.dir);
        w->SetWordNumber(s.number);
        if (s.clue != nullptr)
            w->SetDescription(NewText(s.clue), static_cast<int>(std::strlen(s.clue)));
        int dx = 0, dy = 0, dz = 0;
        if (!CNDirectionVector(s.dir, &dx, &dy, &dz))
            dx = dy = dz = 0;
        // Cells outside the box stay unwritten: a word may run out of it.
        for (int k = 0; k < (s.dir == eOrNone ? 1 : len); ++k)
        {
            const int cx = s.begin.x + k * dx, cy = s.begin.y + k * dy, cz = s.begin.z + k * dz;
            // x runs fastest: in a 5 x 5 x 1 box the cell (0,2,0) lands at 0 + 5 * (2 + 5 * 0) =
            // 10. Where words cross, the later one overwrites the letter, so both must agree
            // there.
            if (cx >= 0 && cy >= 0 && cz >= 0 && cx < x && cy < y && cz < z)
                cw.m_pOccupyArray[cx + x * (cy + y * cz)] = static_cast<unsigned char>(s.text[k]);
        }
        cw.m_pWordsArray->Add(w);
    }
    // Marks exist for the puzzle words only, as many as words minus fillers. The fillers therefore
    // belong at the end of the list, so that the indexes of the puzzle words start at 0 and fit
    // the array.
    cw.m_dumpWordsCount = fillers;
    const int puzzle = static_cast<int>(words.size()) - fillers;
    cw.m_pMarkArray = new bool[static_cast<std::size_t>(puzzle)]();
    cw.BuildLetterArray();
}

// Takes the length from the return value and keeps blanks, so COW with only its C typed gives "C"
// and two spaces. A null buffer becomes an empty string.
inline std::string Typed(CCW& cw, int i)
{
    unsigned char* t = nullptr;
    const int n = cw.GetCWTypedWord(i, &t);
    return t ? std::string(reinterpret_cast<char*>(t), static_cast<std::size_t>(n)) : std::string();
}

inline bool SamePoint(CNPoint a, CNPoint b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A view that records every notification as a line of text.
class RecordingView : public CCNBase
{
public:
    // The optional log can be shared by several views to keep the order of calls between them. It
    // is not owned and must outlive the view.
    explicit RecordingView(EViewType kind, std::vector<std::string>* log = nullptr) : m_log(log)
    {
        m_viewType = kind;
    }
    std::vector<std::string> calls;

    void SelectItem(CCNBase* sender, int item) override
    {
        Note("SelectItem " + Sender(sender) + " " + std::to_string(item));
    }
    void SelectFocus(CCNBase* sender, CNPoint c, int word, EFocusMove dir) override
    {
        Note("SelectFocus " + Sender(sender) + " " + P(c) + " " + std::to_string(word) + " " +
             std::to_string(dir));
    }
    void NewWord(char* buffer, int size) override
    {
        std::string s = "NewWord";
        // The buffer holds signed numbers, not text. The cast keeps a step of -1 from printing as
        // 255 where plain char is unsigned.
        for (int i = 0; i < size; ++i)
            s += " " + std::to_string(static_cast<int>(static_cast<signed char>(buffer[i])));
        Note(s);
    }
    void RemoveWord() override { Note("RemoveWord"); }
    void ChangeLetter(int letter) override { Note("ChangeLetter " + std::to_string(letter)); }
    void ChangeLetter(CNPoint c, CNPoint next, EFocusMove dir) override
    {
        Note("ChangeLetter " + P(c) + " " + P(next) + " " + std::to_string(dir));
    }
    void MarkKreuzLetterChanged(CNPoint c) override { Note("Mark " + P(c)); }
    void ChangeWord() override { Note("ChangeWord"); }
    void ChangeSlice(CCNBase*, ESlice s) override { Note("ChangeSlice " + std::to_string(s)); }
    void NoSlice(CCNBase*, bool show) override
    {
        Note(std::string("NoSlice ") + (show ? "1" : "0"));
    }
    void ChangeMovement(EFocusMove dir, int word) override
    {
        Note("ChangeMovement " + std::to_string(dir) + " " + std::to_string(word));
    }

private:
    std::vector<std::string>* m_log;
    // Stores the line for this view, and in the shared log puts the view kind in front, as in
    // "4:RemoveWord".
    void Note(const std::string& s)
    {
        calls.push_back(s);
        if (m_log)
            m_log->push_back(std::to_string(m_viewType) + ":" + s);
    }
    static std::string Sender(CCNBase* s) { return s ? std::to_string(s->GetViewType()) : "null"; }
    static std::string P(CNPoint p)
    {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
               ")";
    }
};
