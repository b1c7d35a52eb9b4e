/*
 * Decodes the bytes of one dictionary or theme entry into text and numbers. ParseSenses does the
 * bounds-checked walk over a word entry, and the description and the sense list are two renderings
 * of its result. Theme entries have a layout of their own and are read separately. The functions
 * keep no state, and damaged input gives a shorter or empty result.
 */
#include "dict/entry.h"

#include "dict/bytes.h"

#include <algorithm>

namespace dict
{

namespace
{

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsWhite(s[b]))
        ++b;
    while (e > b && IsWhite(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

// The layout is two length-prefixed fields, a count byte, then the senses: a 16-bit length, a
// label length byte, and the label directly followed by the text.
bool ParseSenses(const unsigned char* data, std::size_t length, std::vector<CSense>& senses)
{
    senses.clear();
    std::size_t pos = 0;
    for (int field = 0; field < 2; ++field)
    {
        // The two leading fields are skipped, but one that runs past the end makes the whole entry
        // invalid.
        if (pos >= length || !InRange(length, pos + 1, data[pos]))
            return false;
        pos += 1 + static_cast<std::size_t>(data[pos]);
    }
    // An entry that ends after the two fields is valid and has no senses.
    if (pos >= length)
        return true;
    const unsigned count = data[pos++];
    for (unsigned k = 0; k < count; ++k)
    {
        std::uint32_t senseLength = 0;
        // The count byte is not relied on: a cut-off sense ends the loop, and the senses read so
        // far are kept with a true result.
        if (!ReadU16(data, length, pos, senseLength) || pos + 2 >= length)
            break;
        const std::uint32_t labelLength = data[pos + 2];
        // The sense length covers label and text together, so a longer label would make the text
        // length below wrap around.
        if (labelLength > senseLength || !InRange(length, pos + 3, senseLength))
            break;
        const char* p = reinterpret_cast<const char*>(data + pos + 3);
        senses.push_back(
            {std::string(p, labelLength), std::string(p + labelLength, senseLength - labelLength)});
        pos += 3 + static_cast<std::size_t>(senseLength);
    }
    return true;
}

std::string DescriptionOfEntry(const unsigned char* data, std::size_t length)
{
    std::vector<CSense> senses;
    if (!ParseSenses(data, length, senses))
        return {};
    std::vector<std::string> pieces;
    for (const CSense& sense : senses)
    {
        std::string text;
        text.reserve(sense.text.size());
        for (std::size_t i = 0; i < sense.text.size(); ++i)
        {
            const char c = sense.text[i];
            // A CR LF pair becomes one space, so the second character is skipped; byte 6 also
            // becomes a space.
            if (c == '\r' && i + 1 < sense.text.size() && sense.text[i + 1] == '\n')
            {
                text.push_back(' ');
                ++i;
            }
            else
                text.push_back(c == 6 ? ' ' : c);
        }
        std::size_t start = 0;
        // Splits at semicolons and commas and drops repeats across the senses: "a, b; a" ends up
        // as "a; b".
        while (start <= text.size())
        {
            std::size_t end = text.find_first_of(";,", start);
            if (end == std::string::npos)
                end = text.size();
            std::string piece = Trim(text.substr(start, end - start));
            if (!piece.empty() && std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
                pieces.push_back(std::move(piece));
            start = end + 1;
        }
    }
    std::string joined;
    for (const std::string& piece : pieces)
    {
        if (!joined.empty())
            joined += "; ";
        joined += piece;
    }
    return joined;
}

std::vector<std::string> SensesOfEntry(const unsigned char* data, std::size_t length)
{
    std::vector<CSense> senses;
    std::vector<std::string> list;
    if (!ParseSenses(data, length, senses))
        return list;
    for (const CSense& sense : senses)
    {
        std::string label = Trim(sense.label);
        // One trailing colon is dropped before the brackets are added: "n.:" becomes "(n.)".
        if (!label.empty() && label.back() == ':')
            label.pop_back();
        if (!label.empty())
            label = "(" + label + ")";
        std::size_t b = 0;
        while (b < sense.text.size() && IsWhite(sense.text[b]))
            ++b;
        // The label is stored even when empty, so the list stays in label and text pairs and
        // callers can index it by twos.
        list.push_back(std::move(label));
        list.push_back(sense.text.substr(b));
    }
    return list;
}

std::vector<std::uint16_t> ThemeWordsOfEntry(const unsigned char* data, std::size_t length)
{
    std::vector<std::uint16_t> words;
    if (length == 0)
        return words;
    const std::size_t nameLength = data[0];
    if (length < nameLength + 2)
        return words;
    // One byte after the name is skipped too. With 9 bytes and a name of 3, two words are read
    // from offset 5; an odd last byte is ignored.
    const std::size_t count = (length - nameLength - 2) / 2;
    const std::size_t start = nameLength + 2;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        words.push_back(
            static_cast<std::uint16_t>(data[start + 2 * i] | data[start + 2 * i + 1] << 8));
    return words;
}

} // namespace dict
