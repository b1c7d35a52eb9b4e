// What every export of a puzzle shows, taken from a crossword once: cells,
// words, clues, alphabet and search word with their texts in UTF-8. The
// printed pages, ipuz and .puz are all written from this snapshot, so they
// agree, and none of them reads the solver's typed letters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crossword/crossword.h"

struct CExportCell
{
    bool m_letter = false;    // a letter cell (false: a block / empty cell)
    std::string m_text;       // the solution letter in UTF-8
    unsigned char m_byte = 0; // the same letter in the crossword's code page
    int m_number = 0;         // clue number shown in the cell, 0 none
    int m_code = 0;           // number crossword: letter code 1..n, 0 none
    int m_searchPos = -1;     // position in the search word, -1 none
    bool m_given = false;     // part of the help word: its letter is shown
    bool m_filler = false;    // word search: covered by no puzzle word
};

struct CExportWord
{
    int m_index = 0;     // index in the crossword's word array
    std::string m_text;  // solution in UTF-8
    std::string m_bytes; // solution in the crossword's code page
    std::string m_clue;  // clue in UTF-8 ("" when none)
    int m_number = -1;   // the crossword's own number
    int m_orientation = eOrNone;
    CNPoint m_begin{-1, -1, -1};
    int m_length = 0;
    bool m_help = false; // the help word (revealed from the start)
};

class CExportPuzzle
{
public:
    // Takes the snapshot; name is the document's name for titles.
    static CExportPuzzle FromCrossword(CCW& cw, const std::string& name);

    TCNType m_type = eTypeNone;
    int m_x = 0, m_y = 0, m_z = 0;
    uint32_t m_lcid = 0;
    std::string m_name;
    std::vector<CExportCell> m_cells;    // X*Y*Z, index x + X*(y + Y*z)
    std::vector<CExportWord> m_words;    // the puzzle words, fillers left out
    std::vector<std::string> m_alphabet; // number crossword: letter of code i+1
    std::vector<bool> m_givenCodes;      // number crossword: code i+1 is given
    std::vector<std::string> m_search;   // search word letters, empty when none

    bool Is3D() const { return m_z > 1; }
    const CExportCell& Cell(int x, int y, int z) const
    {
        return m_cells[static_cast<size_t>(x + m_x * (y + m_y * z))];
    }
    // Words sorted for a word list: by the crossword language's order,
    // ties by their bytes.
    std::vector<const CExportWord*> SortedWords() const;
    // The words running along one direction (eOrRight, eOrDown, eOrDepth),
    // by number.
    std::vector<const CExportWord*> WordsAlong(int orientation) const;
};

// UTF-8 text of bytes in the code page of lcid; a byte without a character
// becomes U+FFFD.
std::string CNExportText(const unsigned char* bytes, int length, uint32_t lcid);
