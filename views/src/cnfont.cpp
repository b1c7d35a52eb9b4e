#include <cstring>
#include <string>

#include <QFont>

#include "fonts/qfontrecord.h"
#include "views/cnviewtypes.h"

// The host's record goes through the program's one conversion of font
// records, so the views show a record as every other window does.
QFont CNFontFromLogFont(const CNLogFont& font, const char* defaultFamily)
{
    CFontRecord record;
    record.m_height = font.m_height;
    record.m_width = font.m_width;
    record.m_escapement = font.m_escapement;
    record.m_orientation = font.m_orientation;
    record.m_weight = font.m_weight;
    record.m_italic = font.m_italic;
    record.m_underline = font.m_underline;
    record.m_strikeOut = font.m_strikeOut;
    record.m_charSet = font.m_charSet;
    record.m_outPrecision = font.m_outPrecision;
    record.m_clipPrecision = font.m_clipPrecision;
    record.m_quality = font.m_quality;
    record.m_pitchAndFamily = font.m_pitchAndFamily;
    record.m_faceName.assign(font.m_faceName, strnlen(font.m_faceName, sizeof font.m_faceName));
    if (record.m_faceName.find_first_not_of(" \t") == std::string::npos)
        record.m_faceName = defaultFamily != nullptr ? defaultFamily : "Arial";
    return QFontFromRecord(record);
}

int CNFontPixelSize(const CNLogFont& font)
{
    return CNFontFromLogFont(font).pixelSize();
}
