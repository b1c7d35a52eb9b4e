// ipuz writer. The JSON is written by hand: the document is small, its shape
// fixed, and the output stays byte-for-byte stable for tests and diffs.
#include <map>

#include "exportformats/exportstrings.h"
#include "exportformats/formats.h"
#include "exportformats/jsonstring.h"

namespace
{

// A grid of JSON values, one row per line.
std::string Grid(const CExportPuzzle& p, const std::string& indent,
                 std::string (*cell)(const CExportPuzzle&, const CExportCell&))
{
    // Only layer z = 0 is read, so a 3-D puzzle has to be turned away before this is called. Each
    // row sits two spaces deeper than indent, and the closing bracket sits at indent itself.
    std::string out = "[\n";
    for (int y = 0; y < p.m_y; ++y)
    {
        out += indent + "  [";
        for (int x = 0; x < p.m_x; ++x)
            out += (x > 0 ? ", " : "") + cell(p, p.Cell(x, y, 0));
        // JSON allows no comma after the last element, so the last row ends without one.
        out += y + 1 < p.m_y ? "],\n" : "]\n";
    }
    return out + indent + "]";
}

// The "#" here has to stay equal to the "block" value that CNWriteIpuz declares; the cell
// functions for the puzzle grid use the same mark.
std::string SolutionCell(const CExportPuzzle&, const CExportCell& c)
{
    return c.m_letter ? JsonString(c.m_text) : "\"#\"";
}

// The labels of the kept words only: a number that belonged to a left-out
// one-letter word alone is not shown.
std::string ClassicCell(const CExportPuzzle&, const CExportCell& c)
{
    if (!c.m_letter)
        return "\"#\"";
    // A cell without a label gives a bare 0, which is the value declared as "empty" in the
    // document.
    return std::to_string(c.m_number);
}

std::string CodedCell(const CExportPuzzle&, const CExportCell& c)
{
    if (!c.m_letter)
        return "\"#\"";
    // The code goes out as a string label: a given cell with code 7 and letter A becomes {"cell":
    // "7", "value": "A"}, one that is not given just {"cell": "7"}.
    std::string out = "{\"cell\": " + JsonString(std::to_string(c.m_code));
    if (c.m_given)
        out += ", \"value\": " + JsonString(c.m_text);
    return out + "}";
}

std::string FillInCell(const CExportPuzzle&, const CExportCell& c)
{
    if (!c.m_letter)
        return "\"#\"";
    // Only the object form can carry a shown letter; its "cell": 0 says the cell has no label,
    // like the plain 0 below.
    if (c.m_given)
        return "{\"cell\": 0, \"value\": " + JsonString(c.m_text) + "}";
    return "0";
}

// A word search declares no block mark, so a cell without a letter becomes an empty string instead
// of "#".
std::string LetterCell(const CExportPuzzle&, const CExportCell& c)
{
    return JsonString(c.m_letter ? c.m_text : std::string());
}

} // namespace

// Builds the document as one string, key by key, after settling which words and labels stay. On
// failure only m_error is filled and no data is written; left-out one-letter words are a warning,
// not an error.
CFormatResult CNWriteIpuz(const CExportPuzzle& puzzle, const CExportTexts& texts)
{
    CFormatResult r;
    if (puzzle.Is3D())
    {
        r.m_error = texts.Get(eExpNo3DIpuz);
        return r;
    }
    // A copy, since words and labels are changed below and the caller's snapshot is const.
    CExportPuzzle p = puzzle;
    int oneLetter = 0;
    // A number crossword is left as it is: its cells show codes, and no list in its document names
    // a word.
    if (p.m_type != eTypeZahlen)
    {
        // Cell labels are rebuilt from the words that stay.
        std::vector<CExportWord> kept;
        for (const CExportWord& w : p.m_words)
            if (w.m_length == 1)
                ++oneLetter;
            else
                kept.push_back(w);
        // All labels are cleared and then set again from the kept words, because a label can be
        // shared. If a one-letter word and a longer word both begin in a cell numbered 5, the 5
        // comes back; if only the one-letter word begins there, it is gone.
        if (oneLetter > 0)
        {
            for (CExportCell& c : p.m_cells)
                c.m_number = 0;
            // The range check keeps a word with a begin outside the grid (-1 is the default) from
            // writing past m_cells. The index needs no z term, as only layer 0 exists here.
            for (const CExportWord& w : kept)
                if (w.m_begin.x >= 0 && w.m_begin.y >= 0 && w.m_begin.z == 0 &&
                    w.m_begin.x < p.m_x && w.m_begin.y < p.m_y)
                    p.m_cells[static_cast<size_t>(w.m_begin.x + p.m_x * w.m_begin.y)].m_number =
                        w.m_number;
            p.m_words = std::move(kept);
        }
    }
    // The same sentence serves twice: as a warning to the caller and as "notes" in the document.
    std::string note;
    if (oneLetter > 0)
    {
        note = texts.Format(eExpOneLetter, {oneLetter});
        r.m_warnings.push_back(note);
    }

    const std::string in = "  ";
    std::string j = "{\n";
    j += in + "\"version\": \"http://ipuz.org/v2\",\n";
    switch (p.m_type)
    {
    case eTypeZahlen:
        j += in + "\"kind\": [\"http://ipuz.org/crossword#1\", "
                  "\"http://crosswordnexus.com/ipuz/coded#1\"],\n";
        break;
    case eTypeKreuz:
        j += in + "\"kind\": [\"http://ipuz.org/wordsearch#1\"],\n";
        break;
    default:
        j += in + "\"kind\": [\"http://ipuz.org/crossword#1\"],\n";
        break;
    }
    j += in + "\"title\": " + JsonString(p.m_name) + ",\n";
    j += in + "\"origin\": \"Crucinet\",\n";
    if (!note.empty())
        j += in + "\"notes\": " + JsonString(note) + ",\n";

    // The word bank is written twice, as a readable sentence in "intro" and as data grouped by
    // length. The words AB, CD and EFG give the field {"2": ["AB", "CD"], "3": ["EFG"]}.
    if (p.m_type == eTypeFillIn)
    {
        // length -> words in the language's order
        std::map<int, std::vector<const CExportWord*>> bank;
        // The pointers lead into p.m_words, so that vector must not change from here on. The map
        // then yields the lengths in ascending order.
        for (const CExportWord* w : p.SortedWords())
            bank[w->m_length].push_back(w);
        std::string intro = texts.Get(eExpWordBank) + ":";
        std::string field = "{";
        bool firstGroup = true;
        for (const auto& group : bank)
        {
            intro += (firstGroup ? " " : "; ") + texts.Format(eExpLetters, {group.first}) + ":";
            field +=
                std::string(firstGroup ? "" : ", ") + "\"" + std::to_string(group.first) + "\": [";
            for (size_t i = 0; i < group.second.size(); ++i)
            {
                intro += (i > 0 ? ", " : " ") + group.second[i]->m_text;
                field += (i > 0 ? ", " : "") + JsonString(group.second[i]->m_text);
            }
            field += "]";
            firstGroup = false;
        }
        field += "}";
        // intro is plain text up to this point and is escaped once as a whole; field is already
        // JSON with its words escaped, so it goes in raw.
        j += in + "\"intro\": " + JsonString(intro) + ",\n";
        j += in + "\"org.crucinet:wordbank\": " + field + ",\n";
    }

    j += in + "\"dimensions\": {\"width\": " + std::to_string(p.m_x) +
         ", \"height\": " + std::to_string(p.m_y) + "},\n";

    // A word search ends here: its "solution" is a flat list of words, not a grid, and it has no
    // clues. This branch therefore closes the JSON object itself.
    if (p.m_type == eTypeKreuz)
    {
        j += in + "\"puzzle\": " + Grid(p, in, LetterCell) + ",\n";
        j += in + "\"solution\": [";
        bool first = true;
        for (const CExportWord* w : p.SortedWords())
        {
            j += (first ? "" : ", ") + JsonString(w->m_text);
            first = false;
        }
        j += "]\n}\n";
        r.m_data = std::move(j);
        r.m_ok = true;
        return r;
    }

    j += in + "\"block\": \"#\",\n";
    j += in + "\"empty\": 0,\n";
    auto cell = p.m_type == eTypeZahlen   ? CodedCell
                : p.m_type == eTypeFillIn ? FillInCell
                                          : ClassicCell;
    j += in + "\"puzzle\": " + Grid(p, in, cell) + ",\n";
    j += in + "\"solution\": " + Grid(p, in, SolutionCell) + ",\n";

    // Only a classic crossword fills these lists; the other types get "[]", so both keys are still
    // present. The same "[]" results when no word runs in the direction, because first is then
    // still true.
    auto clues = [&](int orientation)
    {
        std::string list = "[";
        if (p.m_type == eTypeClassic)
        {
            bool first = true;
            for (const CExportWord* w : p.WordsAlong(orientation))
            {
                list += std::string(first ? "\n" : ",\n") + in + in + "[" +
                        std::to_string(w->m_number) + ", " + JsonString(w->m_clue) + "]";
                first = false;
            }
            if (!first)
                list += "\n" + in;
        }
        return list + "]";
    };
    j += in + "\"clues\": {\n";
    j += in + in + "\"Across\": " + clues(eOrRight) + ",\n";
    j += in + in + "\"Down\": " + clues(eOrDown) + "\n";
    j += in + "}\n}\n";
    r.m_data = std::move(j);
    r.m_ok = true;
    return r;
}
