// The characters of a crossword: its letters are single bytes in the ANSI
// code page of its locale. The views turn them into Unicode for drawing and
// turn typed characters back into bytes before they reach the model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "views/cnviewtypes.h"

class VIEWS_API CCNCodePage
{
public:
    CCNCodePage();

    // Builds the tables for a locale identifier (0 and unknown locales read
    // as windows-1252).
    void SetLCID(std::uint32_t lcid);
    std::uint32_t GetLCID() const { return m_lcid; }

    // The character of one byte; a null QChar when the byte is none.
    QChar ToUnicode(unsigned char byte) const { return QChar(m_toUnicode[byte]); }
    // A whole text; multi-byte code pages are decoded as a whole, bytes
    // without a character become U+FFFD.
    QString ToUnicode(const unsigned char* bytes, int length) const;

    // The byte of a typed character: false for characters the code page
    // cannot hold in one byte, and for control characters (Tab, Enter, Esc,
    // DEL and the like), which are never letters.
    bool FromUnicode(char32_t ch, unsigned char* byte) const;

private:
    std::uint32_t m_lcid = 0;
    unsigned m_codePage = 1252;
    std::array<char16_t, 256> m_toUnicode{};
    std::vector<std::pair<char16_t, unsigned char>> m_fromUnicode; // sorted by character
};
