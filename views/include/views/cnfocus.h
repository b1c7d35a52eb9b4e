// The solver's place in a crossword, shared by the drawing views (flat and
// OpenGL): the focus cell, the typing axis, the word under the focus, the
// slice plane shown and its layer. It turns the solver's input into the
// crossword's solving operations at the focus and follows the crossword's
// notifications; it draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "crossword/crossword.h"
#include "views/cnviewtypes.h"

class VIEWS_API CCNFocus
{
public:
    // Largest box side a crossword may have; restored states beyond it are
    // refused.
    static constexpr int kMaxSide = 50;

    CNPoint m_cell{0, 0, 0};
    EFocusMove m_dir = eMoveHorizontal;
    int m_word = -1;
    ESlice m_slice = eSliceXY;
    int m_layer = 0; // coordinate on the axis across the slice plane

    // ---- taking a crossword over
    // The focus at the first word, the slice from the crossword.
    void Reset(CCW& cw);
    // A restored focus, slice and layer moved into the crossword's box.
    void Clamp(CCW& cw);

    // ---- the slice plane: columns, rows and layers of each plane
    static int Columns(CCW& cw, ESlice s);
    static int Rows(CCW& cw, ESlice s);
    static int Layers(CCW& cw, ESlice s);
    static int LayerOf(CNPoint p, ESlice s);
    static int ColumnOf(CNPoint p, ESlice s);
    static int RowOf(CNPoint p, ESlice s);
    static CNPoint CellAt(int column, int row, int layer, ESlice s);
    // A slice the crossword can show: s when available, else the first
    // available one, else XY.
    static ESlice UsableSlice(CCW& cw, ESlice s);

    // ---- the solver's input (sender: the view that took the input)
    void LetterTyped(CCNBase* sender, CCW& cw, unsigned char ch);
    void LetterDeleted(CCNBase* sender, CCW& cw);
    void MarkKreuzLetter(CCNBase* sender, CCW& cw);
    void MoveLeft(CCW& cw) { cw.OnMoveFocusLeft(m_cell, m_dir); }
    void MoveRight(CCW& cw) { cw.OnMoveFocusRight(m_cell, m_dir); }
    void MoveUp(CCW& cw) { cw.OnMoveFocusUp(m_cell, m_dir); }
    void MoveDown(CCW& cw) { cw.OnMoveFocusDown(m_cell, m_dir); }
    void MoveDepth(CCW& cw) { cw.OnMoveFocusDepth(m_cell, m_dir); }
    void MoveHeight(CCW& cw) { cw.OnMoveFocusHeight(m_cell, m_dir); }
    void HelpWord(CCW& cw) { cw.HelpWord(m_cell, m_dir); }
    // A click on cell p: on the focus cell it turns the typing axis to the
    // next axis with a word, elsewhere it moves the focus there.
    void CellClicked(CCNBase* sender, CCW& cw, CNPoint p);
    // Moves the focus to the letter cell p, keeping the typing axis when a
    // word runs along it there, else turning to one that has a word.
    void MoveTo(CCNBase* sender, CCW& cw, CNPoint p);
    void ChangeSlice(CCNBase* sender, CCW& cw, ESlice s);

    // ---- following the crossword's notifications
    void OnSelectFocus(CCW& cw, CNPoint p, int word, EFocusMove dir);
    void OnSelectItem(CCW& cw, int item);
    void OnChangeLetter(CCW& cw, CNPoint next, EFocusMove dir);
    void OnChangeMovement(CCW& cw, EFocusMove dir, int word);
    void OnChangeSlice(CCW& cw, ESlice s);

    // The first puzzle word that covers p and runs along dir; -1 when none
    // (and always for a word search, whose words the focus does not follow).
    static int WordAt(CCW& cw, CNPoint p, EFocusMove dir);
    // The cells of word i, in order.
    static std::vector<CNPoint> WordCells(CCW& cw, int i);
    // The puzzle word whose first and last letters lie in cells a and b,
    // read either way (an unticked one before a ticked one); -1 when none.
    static int WordBetween(CCW& cw, CNPoint a, CNPoint b);
    // The letter cell of plane `layer` nearest to column and row: that cell
    // itself when it holds a letter; of equally near ones the upper, then
    // the left one. False when the plane holds no letter.
    static bool NearestLetter(CCW& cw, ESlice s, int layer, int column, int row, CNPoint* cell);

private:
    void SetCell(CNPoint p);
};
