// Puzzle words from words: the letters that go into the crossword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Upper-cases a puzzle word with the upper-case mapping of the locale lcid;
// when that locale has none (also for a value that is no locale), with the
// mapping of code page 1252. The text is 8-bit in the locale's code page.
std::string UpperCasePuzzleword(std::string_view text, std::uint32_t lcid);

// Derives the puzzle word of one word with a character table section given
// as two parallel byte lists (from[i] is replaced by to[i]; consecutive
// entries with the same from-byte form a multi-byte replacement; a to-byte 0
// deletes the character). Spaces are removed first, the result is
// upper-cased with the word locale lcid. Only the common length of the two
// lists is used; the caller derives nothing when the lists are empty or of
// different lengths.
std::string DerivePuzzleword(std::string_view word, const std::vector<unsigned char>& from,
                             const std::vector<unsigned char>& to, std::uint32_t lcid);
