#include "appviews/viewtext.h"

#include <algorithm>
#include <cstring>

#include "nls/nls.h"
#include "views/cncodepage.h"

CNLogFont ToLogFont(const CFontRecord& font)
{
    CNLogFont f;
    f.m_height = font.m_height;
    f.m_width = font.m_width;
    f.m_escapement = font.m_escapement;
    f.m_orientation = font.m_orientation;
    f.m_weight = font.m_weight;
    f.m_italic = font.m_italic;
    f.m_underline = font.m_underline;
    f.m_strikeOut = font.m_strikeOut;
    f.m_charSet = font.m_charSet;
    f.m_outPrecision = font.m_outPrecision;
    f.m_clipPrecision = font.m_clipPrecision;
    f.m_quality = font.m_quality;
    f.m_pitchAndFamily = font.m_pitchAndFamily;
    const size_t n = std::min(font.m_faceName.size(), sizeof f.m_faceName - 1);
    std::memcpy(f.m_faceName, font.m_faceName.data(), n);
    f.m_faceName[n] = 0;
    return f;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool TypedByte(const QString& text, const CCNCodePage& codePage, unsigned char* byte)
{
    if (text.isEmpty())
        return false;
    const char32_t ch = text.at(0).isHighSurrogate() && text.size() > 1
                            ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                            : text.at(0).unicode();
    if (!QChar::isPrint(ch))
        return false;
    unsigned char b = 0;
    if (!codePage.FromUnicode(ch, &b))
        return false;
    if (byte != nullptr)
        *byte = UpperByte(b, codePage.GetLCID());
    return true;
}

unsigned char UpperByte(unsigned char byte, unsigned long lcid)
{
    const char in = static_cast<char>(byte);
    const std::string upper = NlsUpper(std::string_view(&in, 1), static_cast<uint32_t>(lcid));
    return upper.size() == 1 ? static_cast<unsigned char>(upper[0]) : byte;
}
