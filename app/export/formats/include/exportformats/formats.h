// The open puzzle formats: ipuz (JSON) for every flat puzzle and Across
// Lite .puz for flat crosswords with clues. Both carry the solution.
#pragma once

#include <string>
#include <vector>

#include "exportformats/puzzle.h"
#include "exportformats/texts.h"

// What a writer made of a puzzle.
struct CFormatResult
{
    bool m_ok = false;
    std::string m_data;                  // the file's bytes when m_ok
    std::string m_error;                 // why the format cannot hold the puzzle
    std::vector<std::string> m_warnings; // what was left out
};

// ipuz v2: classic, number crossword (coded), fill-in (word bank) and word
// search; refuses a three-dimensional puzzle. One-letter words, which the
// format cannot hold as entries, are left out with a warning and a note.
CFormatResult CNWriteIpuz(const CExportPuzzle& puzzle, const CExportTexts& texts);

// .puz version 1.3 of a flat classic crossword: clues in the format's row by
// row order, every checksum, texts in ISO-8859-1. Refuses other types, 3-D
// puzzles, texts outside ISO-8859-1 and grids whose runs of letters are not
// exactly the crossword's words.
CFormatResult CNWritePuz(const CExportPuzzle& puzzle, const CExportTexts& texts);

// The .puz checksum of a byte region, continued from seed.
unsigned short CNPuzChecksum(const unsigned char* data, size_t length, unsigned short seed);
