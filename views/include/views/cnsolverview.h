// CCNSolverView: the solver's half of the drawing views (flat, OpenGL, cube).
// It holds the focus and turns the solver's keys into the crossword's solving
// operations at it, answers what the crossword can show, follows the focus
// through the crossword's notifications and writes the focus into the state
// record. It declares no virtual function (see CCNViewBase): each view
// overrides the notifications itself, follows them through the Follow…
// operations here and repaints what changed, and keeps its drawing, its
// camera and its host operations.
#pragma once

#include <unordered_map>
#include <vector>

#include "views/cnfocus.h"
#include "views/cnviewbase.h"

namespace cnstate
{
class CWriter;
class CReader;
} // namespace cnstate

class VIEWS_API CCNSolverView : public CCNViewBase
{
public:
    // ---- the solver's input at the focus (typed letters are each view's:
    // they are upper-cased by its host)
    void LetterDeleted();
    void MarkKreuzLetter();
    void MoveFocusLeft();
    void MoveFocusRight();
    void MoveFocusUp();
    void MoveFocusDown();
    void MoveFocusDepth();
    void MoveFocusHeight();
    void HelpWord();
    // A word search: marks the puzzle word whose first and last letters lie
    // in cells a and b (read either way) as found. Its letters are set,
    // never toggled, and the word is ticked, so letters shared with other
    // found words stay marked. False, and nothing changes, when no puzzle
    // word runs between them.
    bool MarkWordFound(CNPoint a, CNPoint b);

    // ---- slices and what the crossword can show
    void SliceChanged(ESlice slice);
    bool IsAvailableSlice(ESlice slice);
    ESlice GetSlice();
    bool CanShowZahlenNumber();
    bool CanShowBeginWordNumber();
    bool CanShowSearchWordNumber();

    // ---- checking and revealing at the focus
    enum ECheck : int
    {
        eCheckLetter,
        eCheckWord,
        eCheckPuzzle
    };
    // Whether there is something to check: a letter at the focus, a word
    // through it (never in a word search), a puzzle.
    bool CanCheck(ECheck what);
    // Finds the wrong letters of the focus cell, the focus word or the
    // whole puzzle, marks them in this view and answers them (empty: none
    // is wrong). The marks live in the view, never in the crossword: a mark
    // shows while its cell holds the letter that was found wrong.
    std::vector<CNPoint> Check(ECheck what);
    // Marks letters that a check in another view found wrong.
    void AddCheckMarks(const std::vector<CNPoint>& cells);
    bool IsCheckedWrong(CNPoint cell) const;
    // Grows with every new mark and with every attach: a drawing kept from
    // before is stale.
    unsigned CheckRevision() const { return m_checkRevision; }
    // Reveal the focus letter (a number crossword: its letter everywhere)
    // or the whole puzzle through the crossword; each counts one help.
    bool CanRevealLetter();
    bool CanRevealPuzzle();
    void RevealLetter();
    void RevealPuzzle();

    const CCNFocus& GetFocus() const { return m_focus; }
    // The layer of the slice plane (0-based).
    int GetLayer() const { return m_focus.m_layer; }

protected:
    // Fields of the focus in a state record, after tag and version.
    static constexpr int kFocusFields = 6;

    explicit CCNSolverView(EViewType type);

    // Attaches cw with the focus at its first word (reset) or the focus
    // restored before, brought into the box; false for null.
    bool AttachFocus(CCW* cw, bool reset);
    // Whether a typed byte goes on: a crossword is attached and the byte
    // is no control code. TypeLetter types the host's upper case of it
    // when a cell takes that (TakesTyped), else nothing changes.
    bool TakesLetter(unsigned char ch) const;
    void TypeLetter(unsigned char upper);
    // A click on a cell of the crossword.
    void CellClicked(CNPoint cell);
    // Moves the plane shown to layer and runs changed() when it moved;
    // false (nothing changes) without a crossword or outside the box.
    template <class F> bool ChangeLayer(int layer, F changed)
    {
        if (!IsLayer(layer))
            return false;
        if (layer != m_focus.m_layer)
        {
            m_focus.m_layer = layer;
            changed();
        }
        return true;
    }

    // ---- following the crossword's notifications; false without a
    // crossword, and then nothing changes
    bool FollowItem(int item);
    bool FollowFocus(CNPoint cell, int word, EFocusMove dir);
    bool FollowLetter(CNPoint next, EFocusMove dir);
    bool FollowMovement(EFocusMove dir, int word);
    // True only when the slice shown changed.
    bool FollowSlice(ESlice slice);

    // ---- the focus in the state record
    void WriteFocus(cnstate::CWriter& w) const;
    static CCNFocus ReadFocus(cnstate::CReader& r);
    // A focus read from a record, brought into the attached crossword.
    void RestoreFocus(const CCNFocus& focus);

    CCNFocus m_focus;

private:
    bool IsLayer(int layer);

    // Checked wrong letters: cell index -> the letter that was checked.
    std::unordered_map<int, unsigned char> m_checked;
    unsigned m_checkRevision = 0;
};
