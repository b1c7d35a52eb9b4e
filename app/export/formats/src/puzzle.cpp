/*
 * Copies a crossword into a snapshot with UTF-8 texts and hands out its words in sorted order.
 * FromCrossword reads the words first, marks the cells they cover, and then walks the grid, which
 * needs those marks. The search word comes last, and the cells' search positions are checked
 * against its length. SortedWords and WordsAlong return pointers into m_words, so their results
 * hold only while the snapshot lives and that vector stays unchanged.
 */
#include "exportformats/puzzle.h"

#include <algorithm>

#include "nls/nls.h"

std::string CNExportText(const unsigned char* bytes, int length, uint32_t lcid)
{
    // Lengths arrive straight from the crossword's getters; a negative one cast to size_t would
    // become huge.
    if (bytes == nullptr || length <= 0)
        return std::string();
    const unsigned codePage = NlsCodePageOfLcid(lcid);
    const std::string_view in(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    std::string out;
    if (NlsToUtf8(in, codePage, out))
        return out;
    // Byte by byte, so one stray byte does not cost the rest of the text.
    out.clear();
    for (char c : in)
    {
        std::string one;
        out += NlsToUtf8(std::string_view(&c, 1), codePage, one) ? one : "\xEF\xBF\xBD";
    }
    return out;
}

namespace
{

// Keeps the raw bytes beside the UTF-8 text, because SortedWords builds its sort keys from them.
std::string Bytes(const unsigned char* p, int n)
{
    return p != nullptr && n > 0
               ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
               : std::string();
}

} // namespace

CExportPuzzle CExportPuzzle::FromCrossword(CCW& cw, const std::string& name)
{
    CExportPuzzle p;
    p.m_type = cw.m_type;
    // Negative sizes become 0, so the product below cannot wrap; with any size 0 there are no
    // cells and the grid loops do not run.
    p.m_x = std::max(cw.m_maxX, 0);
    p.m_y = std::max(cw.m_maxY, 0);
    p.m_z = std::max(cw.m_maxZ, 0);
    p.m_lcid = cw.m_lcid;
    p.m_name = name;
    // Each factor is widened before multiplying, so the product is not computed in int.
    const size_t count =
        static_cast<size_t>(p.m_x) * static_cast<size_t>(p.m_y) * static_cast<size_t>(p.m_z);
    p.m_cells.resize(count);

    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        CExportWord w;
        w.m_index = i;
        unsigned char* text = nullptr;
        const int length = cw.GetCWWord(i, &text);
        w.m_bytes = Bytes(text, length);
        w.m_text = CNExportText(text, length, p.m_lcid);
        unsigned char* clue = nullptr;
        const int clueLength = cw.GetWordDescription(i, &clue);
        w.m_clue = CNExportText(clue, clueLength, p.m_lcid);
        w.m_number = cw.GetWordNumber(i);
        w.m_orientation = cw.GetWordOrientation(i);
        w.m_begin = cw.GetWordBegin(i);
        w.m_length = length;
        // A word search never gets a help word, so none of its cells is marked as given.
        w.m_help = cw.IsHelpWord(i) && p.m_type != eTypeKreuz;
        p.m_words.push_back(std::move(w));
    }

    // Cells covered by a puzzle word (the rest of a word search are fillers),
    // and those of the help word.
    std::vector<char> covered(count, 0), given(count, 0);
    // A word without a direction vector covers nothing but stays in m_words. Cells outside the box
    // are skipped one by one, so the rest of such a word still counts.
    for (const CExportWord& w : p.m_words)
    {
        int dx = 0, dy = 0, dz = 0;
        if (!CNDirectionVector(w.m_orientation, &dx, &dy, &dz))
            continue;
        for (int k = 0; k < w.m_length; ++k)
        {
            // Computed in long long, so a large begin or length cannot overflow before the range
            // check.
            const long long x =
                static_cast<long long>(w.m_begin.x) + static_cast<long long>(k) * dx;
            const long long y =
                static_cast<long long>(w.m_begin.y) + static_cast<long long>(k) * dy;
            const long long z =
                static_cast<long long>(w.m_begin.z) + static_cast<long long>(k) * dz;
            if (x < 0 || y < 0 || z < 0 || x >= p.m_x || y >= p.m_y || z >= p.m_z)
                continue;
            // Same order as Cell(): in a 5 x 4 x 3 box the cell (2, 1, 1) has index 2 + 5 * (1 + 4
            // * 1) = 27.
            const size_t index = static_cast<size_t>(x + p.m_x * (y + p.m_y * z));
            covered[index] = 1;
            if (w.m_help)
                given[index] = 1;
        }
    }

    const int used = cw.GetUsedLetterCount();
    if (p.m_type == eTypeZahlen)
    {
        for (int i = 0; i < used; ++i)
            p.m_alphabet.push_back(CNExportText(cw.m_usedLetters.m_pData + i, 1, p.m_lcid));
        // Sized before the grid walk, which sets entries by code - 1.
        p.m_givenCodes.assign(static_cast<size_t>(used), false);
    }

    for (int z = 0; z < p.m_z; ++z)
        for (int y = 0; y < p.m_y; ++y)
            for (int x = 0; x < p.m_x; ++x)
            {
                const size_t index = static_cast<size_t>(x + p.m_x * (y + p.m_y * z));
                tagLetter* l = cw.GetLetterFromArray(CNPoint(x, y, z));
                const unsigned char letter = cw.IsOccupy(CNPoint(x, y, z));
                // A 0 byte means no letter; the cell then keeps its defaults, which describe a
                // block.
                if (letter == 0)
                    continue;
                CExportCell& c = p.m_cells[index];
                c.m_letter = true;
                c.m_byte = letter;
                c.m_text = CNExportText(&letter, 1, p.m_lcid);
                c.m_filler = p.m_type == eTypeKreuz && covered[index] == 0;
                c.m_given = given[index] != 0;
                // Without a cell record the number stays 0 and the search position -1.
                if (l != nullptr)
                {
                    if ((l->m_flags & CELL_WORD_BEGIN) != 0 && l->m_number > 0)
                        c.m_number = l->m_number;
                    if ((l->m_flags & CELL_SEARCH_LETTER) != 0)
                        c.m_searchPos = l->m_searchPos;
                }
                if (p.m_type == eTypeZahlen)
                {
                    // The range check keeps code - 1 inside m_givenCodes; a code outside it leaves
                    // m_code at 0. One given cell is enough to mark its code: a help word cell
                    // with code 4 sets entry 3.
                    const int code = cw.GetLetterNo(letter);
                    if (code > 0 && code <= used)
                    {
                        c.m_code = code;
                        if (c.m_given)
                            p.m_givenCodes[static_cast<size_t>(code - 1)] = true;
                    }
                }
            }

    const CNStringD search = cw.GetSearchWord();
    // If the search word is not to be shown, m_search stays empty and the loop below clears every
    // mark. With four letters, positions 0 to 3 stay and 4 becomes -1. The cast to int there
    // matters: compared as unsigned, -1 would be the largest value.
    if (cw.CanShowSearchWordNumber() && cw.m_search)
        for (int i = 0; i < search.m_nLength; ++i)
            p.m_search.push_back(CNExportText(search.m_pData + i, 1, p.m_lcid));
    // A marked cell outside the search word's letters cannot be shown.
    for (CExportCell& c : p.m_cells)
        if (c.m_searchPos >= static_cast<int>(p.m_search.size()))
            c.m_searchPos = -1;
    return p;
}

// Each sort key is built once per word, not again in every comparison.
std::vector<const CExportWord*> CExportPuzzle::SortedWords() const
{
    std::vector<std::pair<std::string, const CExportWord*>> keyed;
    keyed.reserve(m_words.size());
    for (const CExportWord& w : m_words)
        keyed.emplace_back(NlsSortKey(w.m_bytes, m_lcid), &w);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b)
                     {
                         // Words equal in key and bytes keep their order in m_words, as the sort
                         // is stable.
                         if (a.first != b.first)
                             return a.first < b.first;
                         return a.second->m_bytes < b.second->m_bytes;
                     });
    std::vector<const CExportWord*> out;
    for (const auto& k : keyed)
        out.push_back(k.second);
    return out;
}

std::vector<const CExportWord*> CExportPuzzle::WordsAlong(int orientation) const
{
    std::vector<const CExportWord*> out;
    for (const CExportWord& w : m_words)
        if (w.m_orientation == orientation)
            out.push_back(&w);
    // Words sharing a number stay in array order, so repeated exports list them alike.
    std::stable_sort(out.begin(), out.end(),
                     [](const CExportWord* a, const CExportWord* b)
                     { return a->m_number < b->m_number; });
    return out;
}
