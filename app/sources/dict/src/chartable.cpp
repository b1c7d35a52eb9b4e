/*
 * Reads a text table of character replacements and hands it out as pairs of byte lists. A
 * "[number]" line opens a section and the lines after it give one source character and its
 * replacements. LoadFromText stores each pair with its section number; ByteLists and
 * ConvertedLists later pick the pairs of one code together with those of section 0, which apply to
 * every code. The two differ in how a 16-bit value becomes a byte: one cuts it, the other converts
 * it to a code page.
 */
#include "dict/chartable.h"

#include "dict/nlsadapter.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

// Section numbers are kept within 0 to 65535, so -1 cannot be mistaken for one.
constexpr int kNoSection = -1;

} // namespace

bool CCharTable::Load(const std::string& path)
{
    // Clearing first means that a file that cannot be opened leaves an empty table, not the old
    // one. An empty file counts as loaded.
    Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    LoadFromText(text.str());
    return true;
}

void CCharTable::Clear()
{
    m_sections.clear();
    m_pairs.clear();
}

void CCharTable::LoadFromText(std::string_view text)
{
    Clear();
    int section = kNoSection;
    std::size_t lineStart = 0;
    while (lineStart < text.size())
    {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        // A '[' anywhere makes the line a section line, and whatever stands before it is ignored.
        // "[12]" gives 1, then 1 * 10 + 2 = 12; "[]" gives 0.
        const std::size_t open = line.find('[');
        if (open != std::string_view::npos)
        {
            // Every character up to ']' adds its value minus '0'; the number
            // is kept modulo 2^16 so no line can overflow it.
            unsigned number = 0;
            for (std::size_t i = open + 1; i < line.size() && line[i] != ']' && line[i] != '\r';
                 ++i)
                number = (number * 10 + static_cast<unsigned>(static_cast<unsigned char>(line[i])) -
                          48u) &
                         0xFFFFu;
            section = static_cast<int>(number);
            m_sections.push_back(section & 0xFF);
            continue;
        }
        // Lines before the first section belong to no code and are skipped.
        if (section == kNoSection)
            continue;

        unsigned from = 0;
        unsigned to = 0;
        bool haveFrom = false;
        bool haveTo = false;
        bool afterEquals = false;
        // Stores the pair once both numbers and the '=' have been seen. The source number stays,
        // so "65=192,193" stores 65 to 192 at the comma and 65 to 193 at the end of the line.
        auto take = [&]()
        {
            if (haveFrom && haveTo && afterEquals)
                m_pairs.push_back(
                    {section, static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to)});
        };
        for (char ch : line)
        {
            // Spaces are skipped even inside a number, so "1 9 2" reads as 192.
            if (ch == ' ')
                continue;
            if (ch >= '0' && ch <= '9')
            {
                const unsigned digit = static_cast<unsigned>(ch - '0');
                if (afterEquals)
                {
                    to = (to * 10 + digit) & 0xFFFFu;
                    haveTo = true;
                }
                else
                {
                    from = (from * 10 + digit) & 0xFFFFu;
                    haveFrom = true;
                }
                continue;
            }
            if (ch == '=' && !afterEquals)
            {
                afterEquals = true;
                continue;
            }
            if (ch == ',' && haveFrom && haveTo && afterEquals)
            {
                take();
                to = 0;
                // Without this reset a trailing comma, as in "65=192,", would add a second pair
                // with replacement 0.
                haveTo = false;
                continue;
            }
            // Anything else (a CR too) ends the useful part of the line.
            break;
        }
        // The pair pending at the end of the useful part is complete too,
        // so CR LF files read like LF files.
        take();
    }
}

// Fills two parallel lists in file order: from[i] is replaced by to[i]. Only the low byte of each
// number is kept, so 321 becomes 65.
void CCharTable::ByteLists(int code, std::vector<unsigned char>& from,
                           std::vector<unsigned char>& to) const
{
    from.clear();
    to.clear();
    for (const CPair& p : m_pairs)
    {
        if (p.section != 0 && p.section != code)
            continue;
        from.push_back(static_cast<unsigned char>(p.from & 0xFF));
        to.push_back(static_cast<unsigned char>(p.to & 0xFF));
    }
}

// Like ByteLists, but treats the numbers as UTF-16 units and converts them to codePage. Only the
// first byte of a converted character is used.
void CCharTable::ConvertedLists(int code, int codePage, std::vector<unsigned char>& from,
                                std::vector<unsigned char>& to) const
{
    from.clear();
    to.clear();
    auto convert = [codePage](std::uint16_t unit, unsigned char& out)
    {
        // Zero is passed through without asking the converter, so a pair may have 0 as its
        // replacement.
        if (unit == 0)
        {
            out = 0;
            return true;
        }
        std::string bytes;
        if (!dict::FromUtf16Unit(static_cast<char16_t>(unit), codePage, bytes) || bytes.empty())
            return false;
        out = static_cast<unsigned char>(bytes[0]);
        return true;
    };
    for (const CPair& p : m_pairs)
    {
        if (p.section != 0 && p.section != code)
            continue;
        unsigned char f = 0;
        unsigned char t = 0;
        // Both halves must convert before either is added; otherwise the lists would differ in
        // length and later pairs would no longer match up.
        if (convert(p.from, f) && convert(p.to, t))
        {
            from.push_back(f);
            to.push_back(t);
        }
    }
}
