#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QFont>

#include "views/cnviewtypes.h"

int CNFontPixelSize(const CNLogFont& font)
{
    // 64-bit: the magnitude of INT32_MIN does not fit in an int.
    const std::int64_t height = font.m_height;
    if (height == 0)
        return CN_FONT_DEFAULT_PIXELS;
    std::int64_t pixels = height < 0 ? -height : height;
    // A positive height counts the cell, internal leading included.
    if (height > 0)
        pixels = pixels * 4 / 5;
    return static_cast<int>(
        std::clamp<std::int64_t>(pixels, CN_FONT_MIN_PIXELS, CN_FONT_MAX_PIXELS));
}

QFont CNFontFromLogFont(const CNLogFont& font, const char* defaultFamily)
{
    const size_t length = strnlen(font.m_faceName, sizeof font.m_faceName);
    QString family = QString::fromLatin1(font.m_faceName, static_cast<qsizetype>(length));
    if (family.trimmed().isEmpty())
        family = QString::fromLatin1(defaultFamily != nullptr ? defaultFamily : "Arial");
    QFont qfont(family);
    qfont.setPixelSize(CNFontPixelSize(font));
    const int weight = font.m_weight <= 0 ? 400 : std::clamp<int>(font.m_weight, 100, 900);
    qfont.setWeight(static_cast<QFont::Weight>(weight));
    qfont.setItalic(font.m_italic != 0);
    qfont.setUnderline(font.m_underline != 0);
    qfont.setStrikeOut(font.m_strikeOut != 0);
    return qfont;
}
