/*
 * Translates between the bytes of one locale's code page and Unicode. SetLCID fills two tables in
 * one pass, an array indexed by byte and a list of character and byte pairs. FromUnicode searches
 * the list; ToUnicode hands a whole string to NlsToUtf16 and decodes byte by byte only when that
 * fails.
 */
#include "views/cncodepage.h"

#include <algorithm>
#include <string_view>

#include "nls/nls.h"

CCNCodePage::CCNCodePage()
{
    SetLCID(0);
}

void CCNCodePage::SetLCID(std::uint32_t lcid)
{
    // The emptiness test lets the constructor's call with 0 build the tables even when m_lcid
    // already holds 0.
    if (!m_fromUnicode.empty() && lcid == m_lcid)
        return;
    m_lcid = lcid;
    m_codePage = NlsEffectiveCodePage(NlsCodePageOfLcid(lcid));
    m_toUnicode.fill(0);
    m_fromUnicode.clear();
    for (int b = 0x20; b < 0x100; ++b)
    {
        if (b == 0x7F)
            continue;
        const char byte = static_cast<char>(b);
        std::u16string text;
        // Lead bytes of the multi-byte code pages are no character alone.
        if (!NlsToUtf16(std::string_view(&byte, 1), m_codePage, text) || text.size() != 1)
            continue;
        const char16_t ch = text[0];
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0xFFFD)
            continue;
        m_toUnicode[static_cast<size_t>(b)] = ch;
        m_fromUnicode.emplace_back(ch, static_cast<unsigned char>(b));
    }
    // FromUnicode's binary search needs this order. Pairs sort by character and then by byte, so
    // when two bytes give one character the lower byte is the one found.
    std::sort(m_fromUnicode.begin(), m_fromUnicode.end());
}

QString CCNCodePage::ToUnicode(const unsigned char* bytes, int length) const
{
    if (bytes == nullptr || length <= 0)
        return QString();
    const std::string_view view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    std::u16string text;
    if (NlsToUtf16(view, m_codePage, text))
        return QString::fromStdU16String(text);
    // A byte without a character: decode byte by byte, marking the bad ones.
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
    {
        const QChar ch = ToUnicode(bytes[i]);
        out.append(ch.isNull() ? QChar(0xFFFD) : ch);
    }
    return out;
}

bool CCNCodePage::FromUnicode(char32_t ch, unsigned char* byte) const
{
    if (ch > 0xFFFF)
        return false;
    const auto key = static_cast<char16_t>(ch);
    auto it = std::lower_bound(m_fromUnicode.begin(), m_fromUnicode.end(),
                               std::make_pair(key, static_cast<unsigned char>(0)));
    if (it == m_fromUnicode.end() || it->first != key)
        return false;
    if (byte != nullptr)
        *byte = it->second;
    return true;
}
