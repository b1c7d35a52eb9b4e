// Small crosswords of every type for the export tests.
//
// The flat grid (5 x 4), numbered by the crossword column by column:
//   . . B E D      BED across 3, BAT down 3
//   C . A . .      CAT down 1
//   A R T . .      ART across 2
//   T . . . .
// Numbered row by row (.puz) the same words are BED/BAT 1, CAT 2, ART 3.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crossword/fixture.h"
#include "exportformats/puzzle.h"

inline std::vector<PlacedWord> FlatWords()
{
    return {
        {"BED", {2, 0, 0}, eOrRight, "Place to sleep", 3},
        {"BAT", {2, 0, 0}, eOrDown, "Flying mammal", 3},
        {"CAT", {0, 1, 0}, eOrDown, "Pet that purrs", 1},
        {"ART", {0, 2, 0}, eOrRight, "Paintings and \"sculpture\"", 2},
    };
}

// type: classic, number, fill-in; oneLetter adds "R" (down, number 4) on
// ART's middle letter.
inline std::unique_ptr<CCW> FlatCrossword(TCNType type, bool oneLetter = false)
{
    auto cw = std::make_unique<CCW>();
    std::vector<PlacedWord> words = FlatWords();
    if (oneLetter)
        words.push_back({"R", {1, 2, 0}, eOrDown, "Eighteenth letter", 4});
    Build(*cw, type, 5, 4, 1, words);
    cw->m_lcid = 1033;
    if (type == eTypeZahlen)
    {
        cw->m_usedLetters = {NewText("BEDATCR"), 7};
        cw->m_typedLetters = {NewText("       "), 7};
        cw->m_helpWordIndex = 2; // CAT: C, A, T given
        cw->BuildLetterArray();
    }
    if (type == eTypeFillIn)
    {
        cw->m_helpWordIndex = 0; // BED
        cw->BuildLetterArray();
    }
    return cw;
}

// 4 x 3 word search (layers deep): TOP across, TEN down, PIN left-down,
// with three layers OAK down into the depth; fillers in the free cells.
inline std::unique_ptr<CCW> WordSearch(int layers = 1)
{
    auto cw = std::make_unique<CCW>();
    std::vector<PlacedWord> words = {
        {"TOP", {0, 0, 0}, eOrRight, nullptr, 1},
        {"TEN", {0, 0, 0}, eOrDown, nullptr, 2},
        {"PIN", {2, 0, 0}, eOrLeftDown, nullptr, 3},
    };
    if (layers > 1)
        words.push_back({"OAK", {1, 0, 0}, eOrDownDepth, nullptr, 4});
    const std::string fill = "QWXZVJKUYHGF";
    int fillers = 0;
    std::vector<PlacedWord> all = words;
    // mark covered cells
    std::vector<bool> covered(static_cast<size_t>(4 * 3 * layers), false);
    for (const PlacedWord& w : words)
    {
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(w.dir, &dx, &dy, &dz);
        for (int k = 0; k < 3; ++k)
            covered[static_cast<size_t>(
                w.begin.x + k * dx + 4 * (w.begin.y + k * dy + 3 * (w.begin.z + k * dz)))] = true;
    }
    std::vector<std::string> letters;
    letters.reserve(covered.size()); // the words point into it until Build
    for (size_t i = 0; i < covered.size(); ++i)
        if (!covered[i])
        {
            letters.push_back(std::string(1, fill[i % fill.size()]));
            const int x = static_cast<int>(i % 4), y = static_cast<int>(i / 4 % 3),
                      z = static_cast<int>(i / 12);
            all.push_back({letters.back().c_str(), {x, y, z}, eOrNone, nullptr, -1});
            ++fillers;
        }
    Build(*cw, eTypeKreuz, 4, 3, layers, all, fillers);
    cw->m_lcid = 1033;
    return cw;
}

// A classic crossword of three layers with a word into the depth.
inline std::unique_ptr<CCW> Classic3D()
{
    auto cw = std::make_unique<CCW>();
    Build(*cw, eTypeClassic, 3, 3, 3,
          {
              {"SUN", {0, 0, 0}, eOrRight, "Star of the day", 1},
              {"SEA", {0, 0, 0}, eOrDepth, "Salt water", 1},
              {"NOW", {2, 0, 0}, eOrDown, "At this moment", 2},
          });
    cw->m_lcid = 1033;
    return cw;
}

inline CExportPuzzle Snapshot(CCW& cw, const std::string& name = "sample")
{
    return CExportPuzzle::FromCrossword(cw, name);
}
