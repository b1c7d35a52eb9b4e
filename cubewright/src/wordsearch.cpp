// The word search of the best-of-tries search: as many words as the box
// takes, each crossing the others where it can, so that few cells are left
// for filler letters.
#include <algorithm>
#include <map>

#include "construct.h"
#include "crossword/crossword.h"

namespace cw
{

// Fills a box of cells with crossing words, starting from a random seed. Build starts from an
// empty box, while Rebuild first puts back the words of an earlier try that stay clear of a random
// window; both then let Fill offer the empty cells to Cover, and Evaluate copies the result out.
// Cover uses Reach to see how far a word can run, picks the word that adds the fewest new letters
// and hands it to Place. The per-cell arrays and the used-word flags are shared by these steps, so
// Reset must come first.
CWordSearchBuild::CWordSearchBuild(const CWordTable& table, int X, int Y, int Z,
                                   const CConstructOptions& options)
    : m_table(table), m_options(options), m_size{X, Y, Z}, m_cells(X * Y * Z)
{
    // Every direction a word of two letters fits in; the two directions of
    // one line share its number.
    std::map<int, int> lineOf;
    for (int o = 0; o < 26; ++o)
    {
        CDirection d{};
        d.orientation = o;
        if (!CNDirectionVector(o, &d.step[0], &d.step[1], &d.step[2]))
            continue;
        bool fits = true;
        for (int a = 0; a < 3; ++a)
            fits = fits && (d.step[a] == 0 || m_size[a] >= 2);
        if (!fits)
            continue;
        // Cells are numbered x first, then y, then z, so one step along the word is one fixed
        // index change. In a box 4 wide, step (1, 1, 0) gives 1 + 4 = 5.
        d.stride = d.step[0] + X * (d.step[1] + Y * d.step[2]);
        int sign = 1;
        for (int a = 0; a < 3 && sign == 1; ++a)
            if (d.step[a] != 0)
            {
                sign = d.step[a];
                break;
            }
        // Flipping the step so that its first non-zero part is positive gives opposite directions
        // one key: (-1, 0, 1) and (1, 0, -1) both yield 2 * 9 + 1 * 3 + 0 = 21. The emplace below
        // keeps the number already stored for a known key and gives a new key the next one.
        const int key =
            (sign * d.step[0] + 1) * 9 + (sign * d.step[1] + 1) * 3 + sign * d.step[2] + 1;
        d.line = lineOf.emplace(key, static_cast<int>(lineOf.size())).first->second;
        m_directions.push_back(d);
    }
    CellCoordinates(X, Y, Z, m_coord);
    m_letter.assign(std::size_t(m_cells), 0);
    m_count.assign(std::size_t(m_cells), 0);
    m_lines.assign(std::size_t(m_cells), 0);
    m_used.assign(std::size_t(table.Count()), 0);
}

uint64_t CWordSearchBuild::Next()
{
    return NextRandom(&m_rng);
}

void CWordSearchBuild::Reset(uint64_t seed)
{
    // Every random choice draws from this state, so a seed repeats the same layout unless stop
    // cuts the filling short.
    m_rng = seed;
    std::fill(m_letter.begin(), m_letter.end(), 0);
    std::fill(m_count.begin(), m_count.end(), 0);
    std::fill(m_lines.begin(), m_lines.end(), 0);
    std::fill(m_used.begin(), m_used.end(), 0);
    m_placed.clear();
    m_filled = 0;
}

void CWordSearchBuild::Build(uint64_t seed, const std::function<bool()>& stop, CTry* out)
{
    Reset(seed);
    Fill(stop);
    Evaluate(out);
}

void CWordSearchBuild::Rebuild(uint64_t seed, const CTry& from, const std::function<bool()>& stop,
                               CTry* out)
{
    Reset(seed);
    // The window holds a cell no word covers, where the filler letters go.
    int anchor[3] = {};
    bool anchored = false;
    if (from.filled < m_cells)
    {
        std::vector<uint8_t>& covered = m_letter; // cleared by Reset; used as scratch here
        for (const CPlacement& p : from.words)
            for (int k = 0; k < m_table.Length(p.word); ++k)
                covered[std::size_t(p.cell + k * StrideOf(from, p, m_size[0], m_size[1]))] = 1;
        // Picks the n-th uncovered cell, all equally likely. This relies on from.filled being the
        // number of distinct cells its words cover; n is counted down only on uncovered cells,
        // because the test before it short-circuits.
        int n = static_cast<int>(Next() % static_cast<uint64_t>(m_cells - from.filled));
        for (int c = 0; c < m_cells && !anchored; ++c)
            if (covered[std::size_t(c)] == 0 && n-- == 0)
            {
                for (int a = 0; a < 3; ++a)
                    anchor[a] = m_coord[a][std::size_t(c)];
                anchored = true;
            }
        // Fill and Place take a non-zero entry for a letter, so the scratch marks must be gone
        // before any word is put back.
        std::fill(covered.begin(), covered.end(), 0);
    }
    int lo[3], hi[3];
    RandomWindow(m_size, m_options.windowPercent, m_options.vary, anchored ? anchor : nullptr,
                 &m_rng, lo, hi);
    for (const CPlacement& p : from.words)
    {
        // A placement stores the orientation, but Place wants an index into m_directions. The two
        // can differ, since orientations that do not fit the box were left out of the list.
        const auto d = std::find_if(m_directions.begin(), m_directions.end(),
                                    [&](const CDirection& x) { return x.orientation == p.axis; });
        if (d == m_directions.end())
            continue;
        bool inside = false;
        for (int k = 0; k < m_table.Length(p.word) && !inside; ++k)
        {
            const int c = p.cell + k * d->stride;
            inside = true;
            for (int a = 0; a < 3; ++a)
                inside = inside && m_coord[a][std::size_t(c)] >= lo[a] &&
                         m_coord[a][std::size_t(c)] <= hi[a];
        }
        // One cell in the window is enough to drop the word. The kept words come from one layout,
        // so they agree wherever they cross and can be placed without a check.
        if (!inside)
            Place(p.word, p.cell, static_cast<int>(d - m_directions.begin()));
    }
    Fill(stop);
    Evaluate(out);
}

void CWordSearchBuild::Fill(const std::function<bool()>& stop)
{
    // A second round: words placed later may give a cell passed over the
    // letters a word through it needs.
    for (int round = 0; round < 2; ++round)
    {
        bool placed = false;
        for (int c = 0; c < m_cells; ++c)
        {
            if (m_letter[std::size_t(c)] != 0)
                continue;
            // Stopping here leaves a valid partial layout, which the callers still evaluate.
            if ((c & 15) == 0 && stop())
                return;
            // Cover has to stand first: with the operands swapped, the first success would
            // short-circuit every later call in the round.
            placed = Cover(c) || placed;
        }
        if (!placed)
            return;
    }
}

// Counts the cells, up to max, that a word through the cell can take on one side. It ends at the
// box edge or before a cell already used by a word on the same line, so words cross but never
// overlap lengthwise.
int CWordSearchBuild::Reach(int cell, const CDirection& d, int sign, int max) const
{
    int n = 0;
    int at[3] = {m_coord[0][std::size_t(cell)], m_coord[1][std::size_t(cell)],
                 m_coord[2][std::size_t(cell)]};
    int c = cell;
    while (n < max)
    {
        // The coordinates are checked because the index alone would run on into the next row: in a
        // box 4 wide, cell 3 plus stride 1 is cell 4, the start of another row.
        for (int a = 0; a < 3; ++a)
        {
            at[a] += sign * d.step[a];
            if (at[a] < 0 || at[a] >= m_size[a])
                return n;
        }
        c += sign * d.stride;
        if ((m_lines[std::size_t(c)] >> d.line & 1) != 0)
            return n;
        ++n;
    }
    return n;
}

// Tries every direction, length and offset that puts a word over the cell, and places the best.
// Fewer new letters win, then more crossed letters, then the highest random draw. Returns false,
// changing only the random state, when no unused word fits.
bool CWordSearchBuild::Cover(int cell)
{
    const int maxLen = m_table.MaxLength();
    int bestNew = maxLen + 1;
    int bestFixed = -1;
    uint64_t bestTie = 0;
    int bestWord = -1, bestStart = -1, bestDir = -1;
    // The buffer, like fixedAt below, holds only if the table's longest word has at most 51
    // letters. Stored letters are code + 1 with 0 for empty, so after the subtraction -1 marks an
    // empty cell.
    int code[2 * 51 + 1]; // letters along the line, the cell at index maxLen
    for (int di = 0; di < static_cast<int>(m_directions.size()); ++di)
    {
        const CDirection& d = m_directions[std::size_t(di)];
        if ((m_lines[std::size_t(cell)] >> d.line & 1) != 0)
            continue;
        const int back = Reach(cell, d, -1, maxLen - 1);
        const int fwd = Reach(cell, d, 1, maxLen - 1);
        for (int t = -back; t <= fwd; ++t)
            code[maxLen + t] = m_letter[std::size_t(cell + t * d.stride)] - 1;
        for (int L = 2; L <= std::min(maxLen, back + fwd + 1); ++L)
        {
            if (m_table.OfLength(L).empty())
                continue;
            // i is the cell's position within the word, limited so that both ends stay within
            // reach. With back 1, fwd 2 and L 3, i runs from 0 to 1.
            for (int i = std::max(0, L - 1 - fwd); i <= std::min(L - 1, back); ++i)
            {
                const int* pattern = code + maxLen - i; // pattern[0] is the first letter
                int fixedAt[51];
                int fixed = 0;
                for (int t = 0; t < L; ++t)
                    if (pattern[t] >= 0)
                        fixedAt[fixed++] = t;
                const int fresh = L - fixed;
                // Skips a placement that cannot win before any word is looked up. Filling 1 new
                // cell beats filling 2 however many letters are crossed; at equal new cells, fewer
                // crossings lose.
                if (fresh > bestNew || (fresh == bestNew && fixed < bestFixed))
                    continue;
                // any unused word of the length, from a random place in the list
                if (fixed == 0)
                {
                    const std::vector<int32_t>& all = m_table.OfLength(L);
                    const std::size_t from = std::size_t(Next() % all.size());
                    for (std::size_t j = 0; j < all.size(); ++j)
                    {
                        const int w = all[(from + j) % all.size()];
                        if (m_used[std::size_t(w)] != 0)
                            continue;
                        const uint64_t tie = Next();
                        if (fresh < bestNew || tie > bestTie)
                        {
                            bestNew = fresh;
                            bestFixed = 0;
                            bestTie = tie;
                            bestWord = w;
                            bestStart = cell - i * d.stride;
                            bestDir = di;
                        }
                        // One unused word is enough, as nothing here distinguishes words of equal
                        // length; the draw decides between placements.
                        break;
                    }
                    continue;
                }
                // Scanning the shortest of the candidate lists keeps the work low; the other fixed
                // letters are then compared word by word.
                int pick = 0;
                std::size_t fewest = SIZE_MAX;
                for (int f = 0; f < fixed; ++f)
                {
                    const std::size_t size =
                        m_table.With(L, fixedAt[f], pattern[fixedAt[f]]).size();
                    if (size < fewest)
                    {
                        fewest = size;
                        pick = f;
                    }
                }
                const CWordTable::CRange words =
                    m_table.With(L, fixedAt[pick], pattern[fixedAt[pick]]);
                for (const int32_t* w = words.begin; w != words.end; ++w)
                {
                    if (m_used[std::size_t(*w)] != 0)
                        continue;
                    const uint8_t* codes = m_table.Codes(*w);
                    bool match = true;
                    for (int f = 0; f < fixed && match; ++f)
                        match = codes[fixedAt[f]] == pattern[fixedAt[f]];
                    if (!match)
                        continue;
                    const uint64_t tie = Next();
                    if (fresh < bestNew || fixed > bestFixed || tie > bestTie)
                    {
                        bestNew = fresh;
                        bestFixed = fixed;
                        bestTie = tie;
                        bestWord = *w;
                        bestStart = cell - i * d.stride;
                        bestDir = di;
                    }
                }
            }
        }
    }
    if (bestWord < 0)
        return false;
    Place(bestWord, bestStart, bestDir);
    return true;
}

// Letters already present are kept and not compared, so the caller must have made sure that the
// word matches them and stays in the box.
void CWordSearchBuild::Place(int word, int cell, int d)
{
    const CDirection& dir = m_directions[std::size_t(d)];
    const uint8_t* codes = m_table.Codes(word);
    for (int k = 0; k < m_table.Length(word); ++k)
    {
        const std::size_t q = std::size_t(cell + k * dir.stride);
        if (m_letter[q] == 0)
        {
            m_letter[q] = static_cast<uint8_t>(codes[k] + 1);
            ++m_filled;
        }
        if (m_count[q] < 255)
            ++m_count[q];
        // The bit stands for the line, not the direction, so it also bars a word running the
        // opposite way through this cell.
        m_lines[q] = static_cast<uint16_t>(m_lines[q] | (1u << dir.line));
    }
    m_used[std::size_t(word)] = 1;
    m_placed.push_back(CPlacement{word, cell, dir.orientation});
}

void CWordSearchBuild::Evaluate(CTry* out) const
{
    out->words = m_placed;
    out->filled = m_filled;
    out->anyDirection = true;
    int crossings = 0;
    // Counts cells, not pairs of words: a cell shared by three words adds one.
    for (uint8_t n : m_count)
        crossings += n >= 2 ? 1 : 0;
    out->crossings = crossings;
    out->searchKept = false;
    out->markInWord.assign(m_placed.size(), -1);
    out->markInSearch.assign(m_placed.size(), -1);
}
} // namespace cw
