/*
 * Turns Qt text and font records into the forms the crossword views work with. A typed character
 * goes through TypedByte, which finds its byte in the code page and has UpperByte raise it.
 * RefuseSpelledOut can then hold that byte back and show a hint.
 */
#include "appviews/viewtext.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "appviews/viewframe.h"
#include "dict/chartable.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "views/cncodepage.h"
#include "views/cnviewbase.h"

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
    // A longer name is cut so that the closing zero still fits.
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
    // Only the first character counts. One outside the basic plane takes two QChars, which are
    // joined here.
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
    // If the upper-case form is not exactly one byte, it does not fit a cell and the byte stays as
    // it was.
    return upper.size() == 1 ? static_cast<unsigned char>(upper[0]) : byte;
}

// True means that the letter was refused and the hint shown; false lets it be typed.
bool RefuseSpelledOut(unsigned char upper, CCW& cw, const CCNCodePage& codePage, CViewFrame& frame)
{
    const CCharTable* table = frame.CharTable();
    const CNLanguage* language = NlsLanguageByLcid(static_cast<uint32_t>(cw.GetLCID()));
    // (a word search takes no typed letter at all: nothing to hint at)
    if (table == nullptr || language == nullptr || cw.GetCNType() == eTypeKreuz)
        return false;
    std::vector<unsigned char> from, to;
    table->ByteLists(language->code, from, to);
    // Read as the puzzle words were derived: the first entry of the byte
    // gives its first letter (0 deletes it), the entries right after it
    // with the same byte the letters that follow.
    const auto first = std::find(from.begin(), from.end(), upper);
    if (first == from.end())
        return false;
    // The lists run in parallel. If a byte has two entries, to A and to E, spelled becomes "AE"
    // and the letter may be refused; a single entry never leads to that.
    std::string spelled;
    for (auto k = static_cast<size_t>(first - from.begin()); k < from.size() && from[k] == upper;
         ++k)
    {
        if (to[k] == 0)
            break;
        spelled += static_cast<char>(to[k]);
    }
    // A letter for which CNSolutionHolds is true stays typable, however the table spells it.
    if (spelled.size() < 2 || CNSolutionHolds(cw, upper))
        return false;
    const std::string shown = NlsUpper(spelled, static_cast<uint32_t>(cw.GetLCID()));
    const QString text =
        FromUtf8(frame.Text(eStrSpelledOut))
            .arg(codePage.ToUnicode(upper),
                 codePage.ToUnicode(reinterpret_cast<const unsigned char*>(shown.data()),
                                    static_cast<int>(shown.size())));
    frame.StatusHint(text.toStdString());
    return true;
}
