// Across Lite .puz writer. The format stores no clue numbers: a reader
// numbers the grid row by row and takes the clues in that order, so the grid's
// runs of letters must be exactly the crossword's words.
#include <map>
#include <utility>

#include "exportformats/exportstrings.h"
#include "exportformats/formats.h"

unsigned short CNPuzChecksum(const unsigned char* data, size_t length, unsigned short seed)
{
    unsigned cksum = seed;
    for (size_t i = 0; i < length; ++i)
    {
        cksum = (cksum & 1) != 0 ? (cksum >> 1) + 0x8000u : cksum >> 1;
        cksum = (cksum + data[i]) & 0xFFFFu;
    }
    return static_cast<unsigned short>(cksum);
}

namespace
{

// UTF-8 to ISO-8859-1; false when a character has no byte there (or is a
// control character, which no reader shows).
bool ToLatin1(const std::string& utf8, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = 0;
        if (c < 0x80)
        {
            cp = c;
            i += 1;
        }
        else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size())
        {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 2;
        }
        else
            return false; // three or more bytes: beyond U+07FF, so beyond Latin-1
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp > 0xFF)
            return false;
        out += static_cast<char>(cp);
    }
    return true;
}

// The title is ours, not the puzzle's: what has no Latin-1 byte becomes '?'.
std::string Latin1Lenient(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        std::string one;
        out += ToLatin1(utf8.substr(i, n), one) ? one : "?";
        i += n;
    }
    return out;
}

void Put16(std::string& s, size_t at, unsigned v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

const unsigned char* U(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

} // namespace

CFormatResult CNWritePuz(const CExportPuzzle& p, const CExportTexts& texts)
{
    CFormatResult r;
    if (p.m_type != eTypeClassic || p.Is3D() || p.m_x < 1 || p.m_y < 1 || p.m_x > 255 ||
        p.m_y > 255)
    {
        r.m_error = texts.Get(eExpPuzClassic);
        return r;
    }

    // The kept words by begin and direction; one-letter words are no entries.
    std::map<std::pair<int, int>, const CExportWord*> across, down;
    int oneLetter = 0;
    for (const CExportWord& w : p.m_words)
    {
        if (w.m_length == 1)
        {
            ++oneLetter;
            continue;
        }
        const std::pair<int, int> at(w.m_begin.x, w.m_begin.y);
        auto& table = w.m_orientation == eOrRight ? across : down;
        if ((w.m_orientation != eOrRight && w.m_orientation != eOrDown) || table.count(at) != 0)
        {
            r.m_error = texts.Format(eExpPuzRun, {w.m_begin.y + 1, w.m_begin.x + 1});
            return r;
        }
        table[at] = &w;
    }

    const int W = p.m_x, H = p.m_y;
    auto letter = [&](int x, int y)
    { return x >= 0 && y >= 0 && x < W && y < H && p.Cell(x, y, 0).m_letter; };
    // Runs of the grid, row by row: each must be one of our words, exactly.
    std::vector<const CExportWord*> order;
    size_t matched = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            if (!letter(x, y))
                continue;
            const bool startsAcross = !letter(x - 1, y) && letter(x + 1, y);
            const bool startsDown = !letter(x, y - 1) && letter(x, y + 1);
            for (int d = 0; d < 2; ++d)
            {
                if (!(d == 0 ? startsAcross : startsDown))
                    continue;
                int length = 0;
                while (letter(x + (d == 0 ? length : 0), y + (d == 0 ? 0 : length)))
                    ++length;
                const auto& table = d == 0 ? across : down;
                const auto it = table.find({x, y});
                if (it == table.end() || it->second->m_length != length)
                {
                    r.m_error = texts.Format(eExpPuzRun, {y + 1, x + 1});
                    return r;
                }
                order.push_back(it->second);
                ++matched;
            }
        }
    if (matched != across.size() + down.size())
    {
        // a word that is part of a longer run, or lies outside the grid
        for (const auto* table : {&across, &down})
            for (const auto& entry : *table)
            {
                bool found = false;
                for (const CExportWord* w : order)
                    found = found || w == entry.second;
                if (!found)
                {
                    r.m_error =
                        texts.Format(eExpPuzRun, {entry.first.second + 1, entry.first.first + 1});
                    return r;
                }
            }
    }

    // Words first, so a letter that cannot be written is reported with its word.
    std::vector<std::string> clues;
    for (const CExportWord* w : order)
    {
        std::string text, clue;
        if (!ToLatin1(w->m_text, text) || !ToLatin1(w->m_clue, clue) ||
            text.find_first_of(".-") != std::string::npos)
        {
            r.m_error = texts.Format(eExpPuzCharset, {w->m_number});
            return r;
        }
        clues.push_back(std::move(clue));
    }
    std::string solution, state;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const CExportCell& c = p.Cell(x, y, 0);
            std::string b;
            if (!c.m_letter)
                solution += '.';
            else if (ToLatin1(c.m_text, b) && b.size() == 1)
                solution += b;
            else
            {
                r.m_error = texts.Format(eExpPuzRun, {y + 1, x + 1});
                return r;
            }
            state += c.m_letter ? '-' : '.';
        }
    if (clues.size() > 0xFFFF)
    {
        r.m_error = texts.Get(eExpPuzClassic);
        return r;
    }

    const std::string title = Latin1Lenient(p.m_name);
    const std::string author, copyright;
    std::string notes;
    if (oneLetter > 0)
    {
        const std::string note = texts.Format(eExpOneLetter, {oneLetter});
        r.m_warnings.push_back(note);
        notes = Latin1Lenient(note);
    }

    std::string file(0x34, '\0');
    file.replace(0x02, 12, std::string("ACROSS&DOWN\0", 12));
    file.replace(0x18, 4, std::string("1.3\0", 4));
    file[0x2C] = static_cast<char>(W);
    file[0x2D] = static_cast<char>(H);
    Put16(file, 0x2E, static_cast<unsigned>(clues.size()));
    Put16(file, 0x30, 1); // a normal (not diagramless) puzzle
    Put16(file, 0x32, 0); // not scrambled

    file += solution;
    file += state;
    for (const std::string* s : {&title, &author, &copyright})
        file += *s + '\0';
    for (const std::string& c : clues)
        file += c + '\0';
    file += notes + '\0';

    // The checksums: the header's CIB, then the text part as the format sums
    // it (title, author, copyright and notes with their NUL when not empty;
    // clues without).
    const unsigned short cib = CNPuzChecksum(U(file) + 0x2C, 8, 0);
    auto texts_sum = [&](unsigned short seed)
    {
        unsigned short c = seed;
        for (const std::string* s : {&title, &author, &copyright})
            if (!s->empty())
                c = CNPuzChecksum(U(*s), s->size() + 1, c);
        for (const std::string& clue : clues)
            c = CNPuzChecksum(U(clue), clue.size(), c);
        if (!notes.empty())
            c = CNPuzChecksum(U(notes), notes.size() + 1, c);
        return c;
    };
    const size_t cells = solution.size();
    unsigned short overall = cib;
    overall = CNPuzChecksum(U(solution), cells, overall);
    overall = CNPuzChecksum(U(state), cells, overall);
    overall = texts_sum(overall);
    const unsigned short sumSolution = CNPuzChecksum(U(solution), cells, 0);
    const unsigned short sumState = CNPuzChecksum(U(state), cells, 0);
    const unsigned short sumText = texts_sum(0);
    Put16(file, 0x00, overall);
    Put16(file, 0x0E, cib);
    const unsigned short parts[4] = {cib, sumSolution, sumState, sumText};
    const char low[] = "ICHE", high[] = "ATED";
    for (int i = 0; i < 4; ++i)
    {
        file[static_cast<size_t>(0x10 + i)] = static_cast<char>(low[i] ^ (parts[i] & 0xFF));
        file[static_cast<size_t>(0x14 + i)] = static_cast<char>(high[i] ^ (parts[i] >> 8));
    }
    r.m_data = std::move(file);
    r.m_ok = true;
    return r;
}
