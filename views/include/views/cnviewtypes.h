// Value types shared by the views classes and their host windows: the logical
// font record a host hands over, colours, the device context, and the
// enumerations of the view operations.
#pragma once

#include <cstdint>

#include "crossword/crossword.h"

class QFont;
class QPainter;

// Symbols of the views library that the program uses.
#define VIEWS_API __attribute__((visibility("default")))

// The device context the flat view draws on.
using CDC = QPainter;

// A colour as 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF CNRGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr int CNRed(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int CNGreen(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int CNBlue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// A logical font in the 60-byte record's fields: height (negative: character
// height in pixels, positive: cell height, 0: not set), width, escapement,
// orientation, weight (0 default, 400 normal, 700 bold), the eight byte
// fields, and a NUL-terminated face name.
struct CNLogFont
{
    std::int32_t m_height = 0;
    std::int32_t m_width = 0;
    std::int32_t m_escapement = 0;
    std::int32_t m_orientation = 0;
    std::int32_t m_weight = 0;
    std::uint8_t m_italic = 0;
    std::uint8_t m_underline = 0;
    std::uint8_t m_strikeOut = 0;
    std::uint8_t m_charSet = 0;
    std::uint8_t m_outPrecision = 0;
    std::uint8_t m_clipPrecision = 0;
    std::uint8_t m_quality = 0;
    std::uint8_t m_pitchAndFamily = 0;
    char m_faceName[32] = {};
};

// The font a record describes, by the program's one conversion of font
// records (fonts/qfontrecord.h: heights beyond 1000 pixels are clamped); an
// empty face name gives defaultFamily.
VIEWS_API QFont CNFontFromLogFont(const CNLogFont& font, const char* defaultFamily = "Arial");
// Pixel height of the font a record describes.
VIEWS_API int CNFontPixelSize(const CNLogFont& font);

// A byte the model may take as a typed letter: printable, no control code.
constexpr bool CNIsLetterByte(unsigned char byte)
{
    return byte >= 0x20 && byte != 0x7F;
}

// Paper of the three-dimensional view: white, textured, none.
enum EPaperType : int
{
    ePaperWhite = 0,
    ePaperTexture = 1,
    ePaperNone = 2
};

// How the word list takes a crossword over: after a generation the first
// item is selected; after loading, the selection of the restored state stays.
enum EListType : int
{
    eListKeepSelection = -1,
    eListSelectFirst = 0
};
