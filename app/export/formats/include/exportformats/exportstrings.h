// Numbered texts of the printed pages, the export formats and the export
// commands; every language pack holds each of them.
#pragma once

#include <cstddef>

enum EExportString : unsigned
{
    eExpAcross = 60800,       // clue list heading, words along x
    eExpDown = 60801,         // along y
    eExpDepth = 60802,        // along z
    eExpLayer = 60803,        // "Layer %d of %d"
    eExpAnswerKey = 60804,    // heading of the answer key pages
    eExpLetterKey = 60805,    // number crossword: the code table
    eExpWordBank = 60806,     // fill-in: the words to place
    eExpFindWords = 60807,    // word search: the words to find
    eExpLetters = 60808,      // "%d letters", a word bank group
    eExpSearchWord = 60809,   // the boxes that collect the search word
    eExpNote3DSearch = 60810, // how the words of a 3-D word search run
    eExpNote3DKey = 60811,    // how the key shows words that cross layers
    eExpPage = 60812,         // "Page %d of %d"
    eExpSize2 = 60813,        // "%d × %d"
    eExpSize3 = 60814,        // "%d × %d × %d"
    eExpOneLetter = 60820,    // "%d one-letter words left out ..."
    eExpNo3DIpuz = 60821,     // a 3-D puzzle cannot be written as ipuz
    eExpPuzClassic = 60822,   // .puz holds flat crosswords with clues only
    eExpPuzCharset = 60823,   // word %d cannot be written in ISO-8859-1
    eExpPuzRun = 60824,       // row %d, column %d: a run of letters is no word
    eExpUntitled = 60825      // the name of a document never saved
};

constexpr unsigned kExportStringIds[] = {60800, 60801, 60802, 60803, 60804, 60805, 60806,
                                         60807, 60808, 60809, 60810, 60811, 60812, 60813,
                                         60814, 60820, 60821, 60822, 60823, 60824, 60825};
constexpr std::size_t kExportStringIdCount = sizeof(kExportStringIds) / sizeof(kExportStringIds[0]);
