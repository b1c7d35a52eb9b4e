// The figures by which an editor compares puzzles: how many words, how much
// of the box they fill and how well their letters are checked by crossing
// words. The statistics dialog, `crucinet-cli show` and `dump` all read them
// from here, so they never disagree.
#pragma once

#include <map>
#include <string>

#include "crossword/crossword.h"

struct CCWFigures
{
    int m_words = 0;     // puzzle words; the fillers of a word search are none
    int m_cells = 0;     // cells covered by the puzzle words
    int m_boxCells = 0;  // cells of the box
    int m_crossings = 0; // cells covered by two or more puzzle words
    // Percent in tenths, rounded half up: used cells of the box, and
    // crossings of the used cells (0 when there is nothing to divide by).
    int m_densityTenths = 0;
    int m_checkedTenths = 0;
    std::map<int, int> m_lengths; // letters -> words of that length
};

// Cells of a word outside the box (a damaged file) are not counted.
CROSSWORD_API CCWFigures CNPuzzleFigures(CCW& cw);

// Tenths as a decimal number with one decimal: 431 -> "43.1".
CROSSWORD_API std::string CNTenthsText(int tenths);
