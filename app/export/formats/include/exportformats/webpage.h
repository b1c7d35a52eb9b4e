// The solvable web page of a puzzle: one HTML file that holds its style and
// its solver and asks for nothing outside itself, so it works from file://,
// by mail and on a phone. Every type, flat and 3-D (one grid per layer).
#pragma once

#include <cstdint>
#include <string>

#include "exportformats/formats.h"

// The page of puzzle with texts of the crossword's language (see
// CNWebPageLocale). The answers are in the page only scrambled; solution
// writes the answer page instead: the filled grid, nothing to solve.
CFormatResult CNWriteWebPage(const CExportPuzzle& puzzle, const CExportTexts& texts, bool solution);

// The locale whose language pack a page of a crossword in lcid takes its
// texts from: "de_DE" for German crosswords, "en_US" for every other.
std::string CNWebPageLocale(uint32_t lcid);
