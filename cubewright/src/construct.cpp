// One randomized construction of the best-of-tries search and its ranking.
#include "construct.h"

#include <algorithm>
#include <cstring>

#include "crossword/crossword.h"

namespace cw
{
namespace
{
// The finalizer of the SplitMix64 generator. Xor-shifts and multiplications by odd constants can
// each be undone modulo 2^64, so different inputs give different outputs.
uint64_t Mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Odd, so repeated addition modulo 2^64 runs through every 64-bit value before one comes back.
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
} // namespace

// Gives try k the value that the (k + 1)th call of NextRandom would return from a state starting
// at runSeed. It is computed directly, so a try can be reproduced without running the ones before
// it, and different k of one run get different seeds.
uint64_t TrySeed(uint64_t runSeed, uint64_t k)
{
    return Mix(runSeed + (k + 1) * kGolden);
}

// Cells are numbered with x fastest, then y, then z. With X = 4 and Y = 3, cell 17 is x = 17 % 4 =
// 1, y = (17 / 4) % 3 = 1, z = 17 / 12 = 1, and back again 1 + 4 * 1 + 12 * 1 = 17. Sides must fit
// in an int16_t.
void CellCoordinates(int X, int Y, int Z, std::vector<int16_t> coord[3])
{
    const int cells = X * Y * Z;
    for (int a = 0; a < 3; ++a)
        coord[a].resize(std::size_t(cells));
    for (int c = 0; c < cells; ++c)
    {
        coord[0][std::size_t(c)] = static_cast<int16_t>(c % X);
        coord[1][std::size_t(c)] = static_cast<int16_t>((c / X) % Y);
        coord[2][std::size_t(c)] = static_cast<int16_t>(c / (X * Y));
    }
}

uint64_t NextRandom(uint64_t* state)
{
    *state += kGolden;
    return Mix(*state);
}

// Draws a box-shaped window whose corners lo and hi both belong to it. The number of values taken
// from rng is fixed by vary, which keeps a seeded sequence reproducible. A non-null anchor has to
// be a cell inside the box, otherwise the range of starts can be empty.
void RandomWindow(const int size[3], int percent, bool vary, const int* anchor, uint64_t* rng,
                  int lo[3], int hi[3])
{
    // Spreads the percentage from half to about twice its value: 40 becomes 20 plus 0 to 60, so 20
    // to 80.
    if (vary)
        percent = percent / 2 +
                  static_cast<int>(NextRandom(rng) % static_cast<uint64_t>(percent * 3 / 2 + 1));
    for (int a = 0; a < 3; ++a)
    {
        // Rounds up and keeps at least one cell: 30 percent of 15 is (450 + 99) / 100 = 5. A
        // percentage above 100 gives a window wider than the side; it then starts at 0 and hi lies
        // past the last cell, which still works for a containment test.
        const int w = std::max(1, (size[a] * percent + 99) / 100);
        // the window's first cell: anywhere it fits, or so that it holds the anchor
        int first = 0, last = std::max(0, size[a] - w);
        if (anchor != nullptr)
        {
            // With side 10, width 4 and anchor 6 the start may be 3 to 6, so the windows run from
            // 3..6 to 6..9 and each holds cell 6.
            first = std::max(first, anchor[a] - w + 1);
            last = std::min(last, anchor[a]);
        }
        lo[a] = first + static_cast<int>(NextRandom(rng) % static_cast<uint64_t>(last - first + 1));
        hi[a] = lo[a] + w - 1;
    }
}

// ---------------------------------------------------------------------------
// The word table

CWordTable::CWordTable(int maxLength) : m_maxLength(std::clamp(maxLength, 0, 51))
{
    // -1 stands for a byte that occurs in no word, until Build hands out the codes.
    std::fill(std::begin(m_codeOf), std::end(m_codeOf), -1);
}

// Takes a word into the list, or silently skips it if it is null, shorter than 2, longer than the
// limit, or already there. Words are compared byte by byte, so upper and lower case differ.
// Accepted words are numbered in the order they arrive, and that number identifies a word
// everywhere else.
void CWordTable::Add(const unsigned char* text, int length)
{
    if (text == nullptr || length < 2 || length > m_maxLength)
        return;
    // With the zero byte kept out at most 255 different letters occur, so codes end at 254 and
    // code + 1, which the construction stores per cell with 0 for empty, still fits in a byte.
    if (std::memchr(text, 0, static_cast<std::size_t>(length)) != nullptr)
        return;
    // A repeated word would get a second number, and since use is tracked by number it could then
    // stand in one crossword twice.
    if (!m_seen.emplace(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
             .second)
        return;
    m_start.push_back(static_cast<int32_t>(m_text.size()));
    m_length.push_back(length);
    m_text.insert(m_text.end(), text, text + length);
}

// Turns the collected text into letter codes and an index by length, position and letter. Call it
// after the last Add: it forgets the words seen, so a later Add could no longer recognise a
// duplicate, and its word would be absent from the index until the next Build.
void CWordTable::Build()
{
    m_seen.clear();
    // Codes in order of the letters' byte values, so the table does not
    // depend on the order of the list beyond the word numbers.
    bool present[256] = {};
    for (unsigned char ch : m_text)
        present[ch] = true;
    // Codes are dense from 0: if only A, C and T occur, they become 0, 1 and 2.
    m_letters = 0;
    for (int ch = 0; ch < 256; ++ch)
        m_codeOf[ch] = present[ch] ? m_letters++ : -1;
    m_codes.resize(m_text.size());
    std::vector<long long> counts(static_cast<std::size_t>(m_letters) + 1, 0);
    for (std::size_t i = 0; i < m_text.size(); ++i)
    {
        m_codes[i] = static_cast<uint8_t>(m_codeOf[m_text[i]]);
        ++counts[m_codes[i]];
    }
    // Share of each letter in the whole text in 1/1024, rounded down: 5 of 100 letters give 5 *
    // 1024 / 100 = 51.
    m_frequency.assign(static_cast<std::size_t>(m_letters), 0);
    for (int c = 0; c < m_letters; ++c)
        m_frequency[std::size_t(c)] = m_text.empty()
                                          ? 0
                                          : static_cast<int>(counts[std::size_t(c)] * 1024 /
                                                             static_cast<long long>(m_text.size()));

    m_ofLength.assign(static_cast<std::size_t>(m_maxLength) + 1, {});
    const std::size_t L = static_cast<std::size_t>(m_maxLength) + 1;
    const std::size_t A = static_cast<std::size_t>(std::max(m_letters, 1));
    // One entry more than there are keys, so the end of the last key's range can be read like any
    // other, as the start of the next.
    m_offset.assign(L * L * A + 1, 0);
    // Flattens the three parts into one number. With L = 6 and A = 3, length 4, position 2 and
    // code 1 give (4 * 6 + 2) * 3 + 1 = 79. With repeats this formula and the two must stay the
    // same.
    const auto key = [&](int length, int i, int c)
    {
        return (static_cast<std::size_t>(length) * L + static_cast<std::size_t>(i)) * A +
               std::size_t(c);
    };
    // First pass of a counting sort. Counts go one entry too far on purpose, so that the running
    // sum below leaves in m_offset[k] the number of entries before key k: counts 2, 0, 3 become
    // starts 0, 2, 2 and end 5.
    for (int w = 0; w < Count(); ++w)
    {
        m_ofLength[std::size_t(Length(w))].push_back(w);
        for (int i = 0; i < Length(w); ++i)
            ++m_offset[key(Length(w), i, Codes(w)[i]) + 1];
    }
    for (std::size_t k = 1; k < m_offset.size(); ++k)
        m_offset[k] += m_offset[k - 1];
    m_index.assign(static_cast<std::size_t>(m_offset.back()), 0);
    // Write positions are a copy because they move while the index is filled, and m_offset must
    // keep the starts. Words are entered in ascending number, so every range is sorted by word
    // number.
    std::vector<int32_t> fill(m_offset.begin(), m_offset.end() - 1);
    for (int w = 0; w < Count(); ++w)
        for (int i = 0; i < Length(w); ++i)
            m_index[static_cast<std::size_t>(fill[key(Length(w), i, Codes(w)[i])]++)] = w;
}

// The words of the given length that have letter code c at position i, as a range inside m_index;
// it is empty if there are none. Needs a finished Build, a length up to the maximum, i below the
// length and a code in use. The next Build invalidates the range.
CWordTable::CRange CWordTable::With(int length, int i, int c) const
{
    const std::size_t L = static_cast<std::size_t>(m_maxLength) + 1;
    const std::size_t A = static_cast<std::size_t>(std::max(m_letters, 1));
    const std::size_t k =
        (static_cast<std::size_t>(length) * L + std::size_t(i)) * A + std::size_t(c);
    const int32_t* base = m_index.data();
    return CRange{base + m_offset[k], base + m_offset[k + 1]};
}

// ---------------------------------------------------------------------------
// Ranking and the search word

CRank RankOf(const CTry& t)
{
    // A rank holds the figures without the words, so a history of ranks is cheap to keep.
    return CRank{t.searchKept, static_cast<int>(t.words.size()), t.crossings, t.filled,
                 t.anyDirection};
}

// A strict order: equal ranks outrank each other in neither direction, so the negation with
// swapped arguments means "at least as good". The search word comes before everything else, but
// only if one was asked for; then the number of words decides.
bool Outranks(const CRank& a, const CRank& b, bool searchAsked)
{
    if (searchAsked && a.searchKept != b.searchKept)
        return a.searchKept;
    if (a.words != b.words)
        return a.words > b.words;
    // Here the filled cells count before the crossings, the reverse of the order below. Only a's
    // flag is read, so both ranks should come from the same kind of construction.
    if (a.anyDirection)
    {
        if (a.filled != b.filled)
            return a.filled > b.filled;
        return a.crossings > b.crossings;
    }
    if (a.crossings != b.crossings)
        return a.crossings > b.crossings;
    return a.filled > b.filled;
}

bool Outranks(const CTry& a, const CTry& b, bool searchAsked)
{
    return Outranks(RankOf(a), RankOf(b), searchAsked);
}

// The step in cell numbers from one letter of a placement to the next. In an any-direction try
// p.axis is a direction number rather than 0 to 2, and the step can be negative. With X = 10 and Y
// = 8, direction (1, 1, 0) gives 1 + 10 = 11 and (-1, 0, 1) gives -1 + 80 = 79.
int StrideOf(const CTry& t, const CPlacement& p, int X, int Y)
{
    if (!t.anyDirection)
        return p.axis == 0 ? 1 : p.axis == 1 ? X : X * Y;
    int dx = 0, dy = 0, dz = 0;
    CNDirectionVector(p.axis, &dx, &dy, &dz);
    return dx + X * (dy + Y * dz);
}

namespace
{
// A small max-flow: search letters -> cells -> words. Each unit of flow marks
// one cell with one letter, attributed to one word.
class CFlow
{
public:
    // Edges of a node form a linked list through CEdge::next; m_first holds its head and -1 ends
    // it.
    explicit CFlow(int nodes) : m_first(static_cast<std::size_t>(nodes), -1) {}

    // Adds the edge and its reverse, which starts without capacity, as neighbours in m_edges. The
    // forward edge thus has an even number and e ^ 1 is the partner of either one. The returned
    // number is what Used expects.
    int AddEdge(int from, int to, int capacity)
    {
        m_edges.push_back(CEdge{to, capacity, m_first[std::size_t(from)]});
        m_first[std::size_t(from)] = static_cast<int>(m_edges.size()) - 1;
        m_edges.push_back(CEdge{from, 0, m_first[std::size_t(to)]});
        m_first[std::size_t(to)] = static_cast<int>(m_edges.size()) - 1;
        return static_cast<int>(m_edges.size()) - 2;
    }

    // Adds one unit per augmenting path until no path is left, at which point the flow is the
    // largest possible. The capacities keep the result, so Used is to be asked afterwards.
    int Run(int source, int sink)
    {
        int flow = 0;
        for (;;)
        {
            m_seen.assign(m_first.size(), 0);
            if (!Augment(source, sink))
                return flow;
            ++flow;
        }
    }

    // True if no capacity is left. For an edge made with capacity 1 that means it carries the
    // unit.
    bool Used(int edge) const { return m_edges[std::size_t(edge)].capacity == 0; }

private:
    struct CEdge
    {
        int to;
        int capacity;
        int next;
    };

    // Iterative depth-first search for one augmenting path.
    bool Augment(int source, int sink)
    {
        std::vector<int> path; // edges
        // Each node's place in its edge list. When the search comes back to a node it goes on from
        // there, so no edge is examined from the start again within one search.
        std::vector<int> cursor(m_first.begin(), m_first.end());
        int node = source;
        m_seen[std::size_t(source)] = 1;
        while (node != sink)
        {
            int& e = cursor[std::size_t(node)];
            while (e >= 0 && (m_edges[std::size_t(e)].capacity == 0 ||
                              m_seen[std::size_t(m_edges[std::size_t(e)].to)] != 0))
                e = m_edges[std::size_t(e)].next;
            if (e < 0)
            {
                if (path.empty())
                    return false;
                const int back = path.back();
                path.pop_back();
                // The partner of an edge points to where that edge began, so this steps back to
                // the previous node.
                node = m_edges[std::size_t(back ^ 1)].to;
                continue;
            }
            path.push_back(e);
            node = m_edges[std::size_t(e)].to;
            // The mark stays when the search backs out: a node that led nowhere once would lead
            // nowhere again in this search.
            m_seen[std::size_t(node)] = 1;
        }
        // Every edge on the path had at least one unit free. What is taken from it goes to its
        // partner, which lets a later path undo this choice and give a cell or word to another
        // letter.
        for (int e : path)
        {
            --m_edges[std::size_t(e)].capacity;
            ++m_edges[std::size_t(e ^ 1)].capacity;
        }
        return true;
    }

    std::vector<int> m_first;
    std::vector<CEdge> m_edges;
    std::vector<uint8_t> m_seen;
};
} // namespace

// Looks for a separate cell and a separate word for each letter of the search word, repeated
// letters included. It is all or nothing: if one letter finds no place, searchKept stays false and
// all marks stay -1. On success a word carries at most one mark, given as its position in the word
// and in the search word.
void MarkSearchWord(const CWordTable& table, int X, int Y, int Z, const std::string& search,
                    CTry* t)
{
    const int n = static_cast<int>(t->words.size());
    t->markInWord.assign(std::size_t(n), -1);
    t->markInSearch.assign(std::size_t(n), -1);
    t->searchKept = false;
    const int m = static_cast<int>(search.size());
    // Each word can supply one letter, so a search word with more letters than there are words
    // cannot succeed.
    if (m == 0 || m > n)
        return;
    const int cells = X * Y * Z;

    // The cells whose letter occurs in the search word, and the words over them.
    int demand[256] = {};
    // How often each letter is needed: LETTER asks for L 1, E 2, T 2, R 1.
    for (unsigned char ch : search)
        ++demand[ch];
    // Gives the useful cells compact numbers in cellList. A cell where words cross is entered
    // once, whichever word reaches it first.
    std::vector<int> cellNode(std::size_t(cells), -1);
    std::vector<int> cellList;
    for (int j = 0; j < n; ++j)
    {
        const CPlacement& p = t->words[std::size_t(j)];
        const unsigned char* text = table.Text(p.word);
        const int stride = StrideOf(*t, p, X, Y);
        for (int k = 0; k < table.Length(p.word); ++k)
        {
            const int c = p.cell + k * stride;
            if (demand[text[k]] > 0 && cellNode[std::size_t(c)] < 0)
            {
                cellNode[std::size_t(c)] = static_cast<int>(cellList.size());
                cellList.push_back(c);
            }
        }
    }
    // nodes: source, sink, 256 letters, cells, words
    const int source = 0, sink = 1, letter0 = 2, cell0 = letter0 + 256;
    const int word0 = cell0 + static_cast<int>(cellList.size());
    CFlow flow(word0 + n);
    // The capacity limits a letter to as many cells as the search word has copies of it.
    for (int ch = 0; ch < 256; ++ch)
        if (demand[ch] > 0)
            flow.AddEdge(source, letter0 + ch, demand[ch]);
    std::vector<unsigned char> cellLetter(cellList.size(), 0);
    std::vector<int> letterEdge(cellList.size(), -1);
    struct CCellWord
    {
        int edge, cell, word, k;
    };
    std::vector<CCellWord> cellWords;
    for (int j = 0; j < n; ++j)
    {
        const CPlacement& p = t->words[std::size_t(j)];
        const unsigned char* text = table.Text(p.word);
        const int stride = StrideOf(*t, p, X, Y);
        for (int k = 0; k < table.Length(p.word); ++k)
        {
            const int c = p.cell + k * stride;
            const int node = cellNode[std::size_t(c)];
            if (node < 0)
                continue;
            // The edge from letter to cell is made on the first visit only. With its capacity of 1
            // a crossing cell is marked once, even though several words could claim it.
            if (letterEdge[std::size_t(node)] < 0)
            {
                cellLetter[std::size_t(node)] = text[k];
                letterEdge[std::size_t(node)] = flow.AddEdge(letter0 + text[k], cell0 + node, 1);
            }
            cellWords.push_back(CCellWord{flow.AddEdge(cell0 + node, word0 + j, 1), node, j, k});
        }
        // One unit per word, so two letters of the search word cannot fall into the same word.
        flow.AddEdge(word0 + j, sink, 1);
    }
    if (flow.Run(source, sink) < m)
        return;

    // Letters of the search word in order onto the marked cells of their letter.
    std::vector<int> next(256, 0);
    // The pointers go into cellWords, which must not grow from here on.
    std::vector<std::vector<const CCellWord*>> byLetter(256);
    for (const CCellWord& cw : cellWords)
        if (flow.Used(cw.edge))
            byLetter[cellLetter[std::size_t(cw.cell)]].push_back(&cw);
    // A full flow of m fills every letter's demand exactly, so each list has as many entries as
    // the letter has copies and next[ch] stays in range. The second T of LETTER takes the second
    // entry of T's list.
    for (int k = 0; k < m; ++k)
    {
        const unsigned char ch = static_cast<unsigned char>(search[std::size_t(k)]);
        const CCellWord* cw = byLetter[ch][std::size_t(next[ch]++)];
        t->markInWord[std::size_t(cw->word)] = cw->k;
        t->markInSearch[std::size_t(cw->word)] = k;
    }
    t->searchKept = true;
}

// ---------------------------------------------------------------------------
// The construction

CConstruction::CConstruction(const CWordTable& table, int X, int Y, int Z,
                             const CConstructOptions& options)
    : m_table(table), m_base(options), m_options(options), m_size{X, Y, Z}, m_stride{1, X, X * Y},
      m_cells(X * Y * Z)
{
    // m_letter holds 0 for an empty cell and otherwise the letter code + 1; m_cover has bit a set
    // where a word along axis a lies. The use flags are sized by the table's word count, so the
    // table has to be filled first.
    m_letter.assign(std::size_t(m_cells), 0);
    m_cover.assign(std::size_t(m_cells), 0);
    m_used.assign(std::size_t(table.Count()), 0);
    CellCoordinates(X, Y, Z, m_coord);
    m_state.resize(std::size_t(std::max({X, Y, Z})) + 1);
    // A line is named by its first cell, the one with coordinate 0 along the axis. A 5 x 4 x 3 box
    // has 12 lines along axis 0. An axis of length 1 cannot hold a word and gets no lines.
    for (int a = 0; a < 3; ++a)
    {
        m_lineBest[a].resize(std::size_t(m_cells));
        m_dirty[a].assign(std::size_t(m_cells), 1);
        if (m_size[a] < 2)
            continue;
        for (int c = 0; c < m_cells; ++c)
            if (m_coord[a][std::size_t(c)] == 0)
                m_lines[a].push_back(c);
    }
}

uint64_t CConstruction::Next()
{
    return NextRandom(&m_rng);
}

// Empties the box and restarts the random sequence, so a try does not depend on the one before.
// The cached line results are left as they were: Build has Grow mark every line, and Rebuild
// clears them itself.
void CConstruction::Reset(uint64_t seed)
{
    m_rng = seed;
    std::fill(m_letter.begin(), m_letter.end(), 0);
    std::fill(m_cover.begin(), m_cover.end(), 0);
    std::fill(m_used.begin(), m_used.end(), 0);
    m_placed.clear();
    m_filled = 0;
}

// Adds the best-scoring word over all lines, one at a time, until none fits or stop returns true.
// Each line's best candidate is cached and searched again only when it may have changed. allLines
// throws away every cached result first; without it the caller must have set up the cache and the
// dirty flags.
void CConstruction::Grow(const std::function<bool()>& stop, bool allLines)
{
    if (allLines)
        for (int a = 0; a < 3; ++a)
            for (int base : m_lines[a])
                m_dirty[a][std::size_t(base)] = 1;
    m_longPhase = true;
    bool first = true;
    while (!stop())
    {
        // With longUntilPercent 30 and 200 cells, the long phase lasts while fewer than 60 cells
        // are filled.
        const bool longPhase = m_filled * 100 < m_options.longUntilPercent * m_cells;
        // The phase is part of the score, so after a switch the cached candidates are no longer
        // comparable with new ones and every line is searched again. In the first round nothing
        // has been scored yet.
        if (m_options.lengthRule == ELengthRule::eLongThenShort && longPhase != m_longPhase &&
            !first)
        {
            m_longPhase = longPhase;
            for (int a = 0; a < 3; ++a)
                for (int base : m_lines[a])
                    m_dirty[a][std::size_t(base)] = 1;
        }
        // Has to be set before the lines are searched, since BestOfLine reads it.
        m_longPhase = longPhase;
        first = false;
        CCandidate best;
        for (int a = 0; a < 3; ++a)
            for (int base : m_lines[a])
            {
                CCandidate& line = m_lineBest[a][std::size_t(base)];
                // A line is also searched again if its cached word has meanwhile been placed
                // elsewhere. That does not touch the line's cells, so no dirty flag reports it.
                if (m_dirty[a][std::size_t(base)] != 0 ||
                    (line.word >= 0 && m_used[std::size_t(line.word)] != 0))
                {
                    line = BestOfLine(a, base);
                    m_dirty[a][std::size_t(base)] = 0;
                }
                if (line.word >= 0 && line.score > best.score)
                    best = line;
            }
        if (best.word < 0)
            break;
        Place(best.word, best.cell, best.axis);
    }
}

// Makes a crossword from nothing. The options are restored because Rebuild changes its working
// copy. If stop is already true the result is a valid try without words, and a later stop yields
// what has been placed so far.
void CConstruction::Build(uint64_t seed, const std::function<bool()>& stop, CTry* out)
{
    Reset(seed);
    m_options = m_base;
    if (!stop() && PlaceFirst())
        Grow(stop, true);
    Evaluate(out);
}

// Returns a flag for each word of from telling whether it stays when the window is cleared. Words
// with a letter in the window go, some return as separators, and finally one connected group
// remains. Placements must run along the three axes.
std::vector<uint8_t> CConstruction::KeepOutside(const CTry& from, const int lo[3],
                                                const int hi[3]) const
{
    const int n = static_cast<int>(from.words.size());
    std::vector<uint8_t> keep(std::size_t(n), 1);
    // the words over each cell (at most one per axis)
    std::vector<int>& at = m_at;
    at.assign(std::size_t(m_cells) * 3, -1);
    for (int j = 0; j < n; ++j)
    {
        const CPlacement& p = from.words[std::size_t(j)];
        for (int k = 0; k < m_table.Length(p.word); ++k)
        {
            const int c = p.cell + k * m_stride[p.axis];
            at[std::size_t(c) * 3 + std::size_t(p.axis)] = j;
            // One letter inside the window is enough to drop the whole word.
            bool inside = true;
            for (int a = 0; a < 3; ++a)
                inside = inside && m_coord[a][std::size_t(c)] >= lo[a] &&
                         m_coord[a][std::size_t(c)] <= hi[a];
            if (inside)
                keep[std::size_t(j)] = 0;
        }
    }
    // A word whose two neighbouring letters both stay keeps them apart as
    // one word: without it they would read as a word of their own.
    std::vector<int>& covered = m_coverCount;
    // Counts the kept words over each cell; above 0 means the letter stays.
    covered.assign(std::size_t(m_cells), 0);
    const auto cover = [&](int j, int by)
    {
        const CPlacement& p = from.words[std::size_t(j)];
        for (int k = 0; k < m_table.Length(p.word); ++k)
            covered[std::size_t(p.cell + k * m_stride[p.axis])] += by;
    };
    for (int j = 0; j < n; ++j)
        if (keep[std::size_t(j)])
            cover(j, 1);
    // A word brought back covers more cells, which can make another dropped word necessary, so
    // this repeats until a round changes nothing. It ends because words here go from dropped to
    // kept and not back.
    for (bool changed = true; changed;)
    {
        changed = false;
        for (int j = 0; j < n; ++j)
        {
            if (keep[std::size_t(j)])
                continue;
            const CPlacement& p = from.words[std::size_t(j)];
            for (int k = 0; k + 1 < m_table.Length(p.word); ++k)
            {
                const int c = p.cell + k * m_stride[p.axis];
                if (covered[std::size_t(c)] > 0 && covered[std::size_t(c + m_stride[p.axis])] > 0)
                {
                    keep[std::size_t(j)] = 1;
                    cover(j, 1);
                    changed = true;
                    break;
                }
            }
        }
    }
    // The biggest group of kept words joined by shared cells stays.
    std::vector<int> group(std::size_t(n), -1);
    int bestGroup = -1, bestSize = 0;
    std::vector<int> todo;
    for (int j = 0; j < n; ++j)
    {
        if (!keep[std::size_t(j)] || group[std::size_t(j)] >= 0)
            continue;
        // Flood fill from word j over shared cells. Words carry the number of the word that
        // started their group, and are marked when queued so that each is counted once.
        todo.assign(1, j);
        group[std::size_t(j)] = j;
        int size = 0;
        while (!todo.empty())
        {
            const CPlacement& p = from.words[std::size_t(todo.back())];
            todo.pop_back();
            ++size;
            for (int k = 0; k < m_table.Length(p.word); ++k)
                for (int a = 0; a < 3; ++a)
                {
                    const int i =
                        at[std::size_t(p.cell + k * m_stride[p.axis]) * 3 + std::size_t(a)];
                    if (i >= 0 && keep[std::size_t(i)] && group[std::size_t(i)] < 0)
                    {
                        group[std::size_t(i)] = j;
                        todo.push_back(i);
                    }
                }
        }
        // Of equally big groups the one found first stays.
        if (size > bestSize)
        {
            bestSize = size;
            bestGroup = j;
        }
    }
    for (int j = 0; j < n; ++j)
        keep[std::size_t(j)] = bestGroup >= 0 && group[std::size_t(j)] == bestGroup ? 1 : 0;
    return keep;
}

// Makes a new try from an old one by clearing a random window and filling the gap again. Words
// taken away are free for use once more. from must belong to the same box and word table.
void CConstruction::Rebuild(uint64_t seed, const CTry& from, const std::function<bool()>& stop,
                            CTry* out)
{
    Reset(seed);
    m_options = m_base;
    int lo[3], hi[3];
    RandomWindow(m_size, m_options.windowPercent, m_options.vary, nullptr, &m_rng, lo, hi);
    // A repair fills its window wherever there is room; the pull to the
    // centre only shapes the first constructions.
    m_options.nearCentre = false;
    // Shifts the preferred length by -1, 0 or +1.
    if (m_options.vary)
        m_options.preferredLength += static_cast<int>(Next() % 3) - 1;
    const std::vector<uint8_t> keep = KeepOutside(from, lo, hi);
    // The crossword it comes from had no room left for another word (unless
    // it was stopped): only the lines near the words taken away can take
    // one now.
    for (int a = 0; a < 3; ++a)
        for (int base : m_lines[a])
        {
            m_lineBest[a][std::size_t(base)] = CCandidate();
            m_dirty[a][std::size_t(base)] = 0;
        }
    // Kept words go in without marking lines, since their surroundings are the same as before. A
    // removed word marks the lines it touched, and this has to come after the flags were cleared
    // above.
    for (std::size_t j = 0; j < keep.size(); ++j)
    {
        const CPlacement& p = from.words[j];
        if (keep[j] != 0)
            Place(p.word, p.cell, p.axis, false);
        else
            DirtyAround(p.word, p.cell, p.axis);
    }
    // No word survived, so there is nothing to cross; a first word is placed and all lines are
    // searched, as in Build.
    if (m_placed.empty())
    {
        if (!stop() && PlaceFirst())
            Grow(stop, true);
        Evaluate(out);
        return;
    }
    Grow(stop, false);
    Evaluate(out);
}

// Puts a word into the empty box, because BestOfLine finds only words that cross an existing
// letter. Returns false if no axis has two cells or no word fits the chosen one.
bool CConstruction::PlaceFirst()
{
    // The longest axis (a random one of equals) takes the first word.
    int axis = -1;
    // Counts the equally long axes met so far. The second replaces the first with chance 1/2 and
    // the third replaces the holder with chance 1/3, so three equal axes each end up with 1/3.
    int ties = 0;
    for (int a = 0; a < 3; ++a)
    {
        if (m_size[a] < 2)
            continue;
        if (axis < 0 || m_size[a] > m_size[axis])
        {
            axis = a;
            ties = 1;
        }
        else if (m_size[a] == m_size[axis] && Next() % static_cast<uint64_t>(++ties) == 0)
            axis = a;
    }
    if (axis < 0)
        return false;
    const int side = m_size[axis];
    int longest = 0;
    for (int L = std::min(side, m_table.MaxLength()); L >= 2 && longest == 0; --L)
        if (!m_table.OfLength(L).empty())
            longest = L;
    if (longest == 0)
        return false;
    // A long first word spans the box; without that idea any word will do.
    std::vector<int32_t> pool;
    // If the longest fitting length is 12 the pool holds lengths 10 to 12; if it is 3, lengths 2
    // and 3.
    const int shortest = m_options.longFirstWord ? std::max(2, longest - 2) : 2;
    for (int L = shortest; L <= longest; ++L)
        pool.insert(pool.end(), m_table.OfLength(L).begin(), m_table.OfLength(L).end());
    // The pool contains at least the words of the longest length. The draw is even over words, so
    // a length with many words comes up more often.
    const int word = pool[std::size_t(Next() % pool.size())];
    const int len = m_table.Length(word);
    int coord[3];
    for (int a = 0; a < 3; ++a)
    {
        // The highest start along the word's axis, or the highest coordinate on another one. Side
        // 15 and length 11 leave room 4, centred at 2. For an odd room such as 5 the extra random
        // bit chooses between 2 and 3.
        const int room = a == axis ? side - len : m_size[a] - 1;
        if (m_options.centred)
            coord[a] = a == axis ? (room + static_cast<int>(Next() % 2)) / 2 : m_size[a] / 2;
        else
            coord[a] = static_cast<int>(Next() % static_cast<uint64_t>(room + 1));
        coord[a] = std::clamp(coord[a], 0, std::max(room, 0));
    }
    Place(word, coord[0] + m_stride[1] * coord[1] + m_stride[2] * coord[2], axis);
    return true;
}

// Tells whether the neighbours of a cell on the two other axes are empty; the border counts as
// empty. A new letter beside an existing one would form a run across that no word stands for. The
// cell itself is not checked.
bool CConstruction::FreeAcross(int cell, int axis) const
{
    for (int b = 0; b < 3; ++b)
    {
        if (b == axis)
            continue;
        const int at = m_coord[b][std::size_t(cell)];
        if (at > 0 && m_letter[std::size_t(cell - m_stride[b])] != 0)
            return false;
        if (at + 1 < m_size[b] && m_letter[std::size_t(cell + m_stride[b])] != 0)
            return false;
    }
    return true;
}

namespace
{
// The order matters: a value of kOpen or more means that the cell holds a letter.
enum : uint8_t
{
    kBlocked = 0, // empty, but a letter across it: no new word may use it
    kFree = 1,    // empty and usable
    kOpen = 2,    // a letter no word of this axis covers yet: a crossing
    kClosed = 3   // a letter of a word of this axis
};
} // namespace

// Finds the best word for one line by trying each start and end and each unused word that matches
// the letters there. If none fits, the word stays negative. Every match takes a random number, so
// the order in which lines are searched is part of what a seed reproduces.
CConstruction::CCandidate CConstruction::BestOfLine(int axis, int base)
{
    CCandidate found;
    CCandidate* best = &found;
    const int N = m_size[axis];
    const int st = m_stride[axis];
    uint8_t* state = m_state.data();
    bool anyOpen = false;
    for (int t = 0, q = base; t < N; ++t, q += st)
    {
        if (m_letter[std::size_t(q)] != 0)
        {
            state[t] = (m_cover[std::size_t(q)] >> axis & 1) != 0 ? kClosed : kOpen;
            anyOpen = anyOpen || state[t] == kOpen;
        }
        else
            state[t] = FreeAcross(q, axis) ? kFree : kBlocked;
    }
    // A new word must cross at least one letter, which keeps the crossword in one piece.
    if (!anyOpen)
        return found;
    const int maxLen = std::min(N, m_table.MaxLength());
    const bool longPhase = m_longPhase;
    // The table caps word lengths at 51, so a stretch has no more fixed letters than that.
    int fixedAt[51];
    int fixedCode[51];
    for (int s = 0; s + 1 < N; ++s)
    {
        if (state[s] != kFree && state[s] != kOpen)
            continue;
        if (s > 0 && state[s - 1] >= kOpen)
            continue; // would touch the letter before it
        int fixed = 0;
        // The stretch grows cell by cell and collects its fixed letters on the way. A blocked or
        // closed cell rules out all longer stretches from this start too.
        for (int e = s; e < N && e - s < maxLen; ++e)
        {
            if (state[e] != kFree && state[e] != kOpen)
                break;
            if (state[e] == kOpen)
            {
                fixedAt[fixed] = e - s;
                fixedCode[fixed] = m_letter[std::size_t(base + e * st)] - 1;
                ++fixed;
            }
            const int L = e - s + 1;
            // A letter right after the end would lengthen the word, so this length is passed over;
            // a longer stretch may still take that letter in.
            if (L < 2 || fixed == 0 || (e + 1 < N && state[e + 1] >= kOpen))
                continue;
            if (m_table.OfLength(L).empty())
                continue;
            // the rarest of the fixed letters narrows the words first
            int pick = 0;
            // If the letter at position 0 leaves 40 words and the one at position 3 leaves 6, only
            // those 6 are compared. Zero for any letter means no word can match.
            std::size_t fewest = SIZE_MAX;
            for (int f = 0; f < fixed; ++f)
            {
                const std::size_t size = m_table.With(L, fixedAt[f], fixedCode[f]).size();
                if (size < fewest)
                {
                    fewest = size;
                    pick = f;
                }
            }
            if (fewest == 0)
                continue;
            const CWordTable::CRange words = m_table.With(L, fixedAt[pick], fixedCode[pick]);
            // Lies between 0 and 63. With preferred length 7, a word of 9 gets 63 - 2 = 61.
            int64_t lengthTerm = 0;
            if (m_options.lengthRule == ELengthRule::ePreferred)
                lengthTerm = 63 - std::min(63, std::abs(L - m_options.preferredLength));
            else if (m_options.lengthRule == ELengthRule::eLongThenShort)
                lengthTerm = longPhase ? L : 63 - L;
            // Both middles are doubled to avoid halves. In a line of 15, a word of 5 starting at 2
            // has its middle at 4, three cells from 7, and gives |4 + 4 - 14| = 6.
            int64_t centreTerm = 0;
            if (m_options.nearCentre)
            {
                // twice the distance of the word's middle from the box's
                int off = std::abs(s * 2 + L - 1 - (N - 1));
                for (int b = 0; b < 3; ++b)
                    if (b != axis)
                        off += std::abs(2 * m_coord[b][std::size_t(base)] - (m_size[b] - 1));
                centreTerm = 255 - std::min(255, off);
            }
            // The parts occupy separate bits: crossings from bit 40, length from 32, centre from
            // 24, chance in the lowest 24. A higher part therefore decides before all lower ones,
            // and chance picks among equals.
            const int64_t fixedScore = (m_options.preferCrossings ? int64_t(fixed) << 40 : 0) +
                                       (lengthTerm << 32) + (centreTerm << 24);
            // Even the largest random part could not lift this stretch to the best score, so its
            // words are skipped.
            if (fixedScore + 0xFFFFFF < best->score)
                continue;
            for (const int32_t* w = words.begin; w != words.end; ++w)
            {
                if (m_used[std::size_t(*w)] != 0)
                    continue;
                const uint8_t* codes = m_table.Codes(*w);
                bool match = true;
                for (int f = 0; f < fixed && match; ++f)
                    match = codes[fixedAt[f]] == fixedCode[f];
                if (!match)
                    continue;
                const int64_t score = fixedScore + static_cast<int64_t>(Next() & 0xFFFFFF);
                if (score > best->score)
                {
                    best->score = score;
                    best->word = *w;
                    best->cell = base + s * st;
                    best->axis = axis;
                }
            }
        }
    }
    return found;
}

// Writes a word into the box and records it. The caller must have made sure that it fits and
// agrees with the letters already there, which are kept without comparison. Shared cells are not
// counted as filled again.
void CConstruction::Place(int word, int cell, int axis, bool dirty)
{
    const uint8_t* codes = m_table.Codes(word);
    const int st = m_stride[axis];
    for (int k = 0; k < m_table.Length(word); ++k)
    {
        const std::size_t q = std::size_t(cell + k * st);
        if (m_letter[q] == 0)
        {
            m_letter[q] = static_cast<uint8_t>(codes[k] + 1);
            ++m_filled;
        }
        m_cover[q] = static_cast<uint8_t>(m_cover[q] | (1 << axis));
    }
    m_used[std::size_t(word)] = 1;
    m_placed.push_back(CPlacement{word, cell, axis});
    if (dirty)
        DirtyAround(word, cell, axis);
}

// Works from coordinates alone, so it serves both for a word just placed and for one left out.
void CConstruction::DirtyAround(int word, int cell, int axis)
{
    // The lines whose cells change, or whose cells get or lose a letter across.
    const int st = m_stride[axis];
    const int len = m_table.Length(word);
    Dirty(axis, cell);
    for (int b = 0; b < 3; ++b)
    {
        if (b == axis)
            continue;
        const int at = m_coord[b][std::size_t(cell)];
        if (at > 0)
            Dirty(axis, cell - m_stride[b]);
        if (at + 1 < m_size[b])
            Dirty(axis, cell + m_stride[b]);
        const int c = 3 - axis - b; // the third axis
        const int along = m_coord[axis][std::size_t(cell)];
        // Starts one cell before the word and ends one after it: a line crossing there has a cell
        // that now lies beside the first or last letter.
        for (int k = -1; k <= len; ++k)
        {
            if (along + k < 0 || along + k >= m_size[axis])
                continue;
            const int q = cell + k * st;
            Dirty(b, q);
            // Cells diagonal to the word's ends are not next to any of its letters, so their lines
            // are unaffected.
            if (k < 0 || k >= len)
                continue;
            if (m_coord[c][std::size_t(q)] > 0)
                Dirty(b, q - m_stride[c]);
            if (m_coord[c][std::size_t(q)] + 1 < m_size[c])
                Dirty(b, q + m_stride[c]);
        }
    }
}

// Axes of length 1 have no lines, so there is nothing to mark.
void CConstruction::Dirty(int axis, int cell)
{
    if (m_size[axis] >= 2)
        m_dirty[axis][std::size_t(LineOf(axis, cell))] = 1;
}

void CConstruction::Evaluate(CTry* out) const
{
    out->words = m_placed;
    out->filled = m_filled;
    out->anyDirection = false;
    int crossings = 0;
    // c & (c - 1) removes the lowest set bit, so something is left if words of at least two axes
    // meet: 3 & 2 = 2, but 4 & 3 = 0. A cell shared by three words counts as one crossing.
    for (uint8_t c : m_cover)
        crossings += (c & (c - 1)) != 0 ? 1 : 0;
    out->crossings = crossings;
    // The search marks start out empty; CTrySeries::Next has them filled in afterwards if a search
    // word was given.
    out->searchKept = false;
    out->markInWord.assign(m_placed.size(), -1);
    out->markInSearch.assign(m_placed.size(), -1);
}

// ---------------------------------------------------------------------------
// The tries of a run

CTrySeries::CTrySeries(const CWordTable& table, int X, int Y, int Z, uint64_t runSeed,
                       const std::string& searchWord, bool wordSearch,
                       const CConstructOptions& options, const CSearchPlan& plan)
    : m_table(table), m_options(options), m_size{X, Y, Z}, m_runSeed(runSeed), m_search(searchWord),
      m_tries(plan.tries > 0 ? plan.tries : std::max(1, options.freshFirst)),
      m_steps(options.rebuild ? plan.steps : 0)
{
    // Both builders are used through the same Build and Rebuild. If repairs are switched off and
    // the plan names no number of tries, m_tries becomes -1, which makes every try fresh and the
    // series endless.
    if (wordSearch)
        m_builder = std::make_unique<CWordSearchBuild>(table, X, Y, Z, options);
    else
        m_builder = std::make_unique<CConstruction>(table, X, Y, Z, options);
    // Without the repairs every try is a fresh construction.
    if (!options.rebuild && plan.tries <= 0)
        m_tries = -1;
}

bool CTrySeries::Finished() const
{
    if (m_tries < 0)
        return false;
    // With 20 fresh tries and 100 steps the series ends after 120. A negative number of steps lets
    // the repairs go on until the caller stops asking.
    return m_done >= m_tries && m_steps >= 0 && m_done - m_tries >= m_steps;
}

// Runs one try and returns true if it became the best so far. m_base, from which repairs start, is
// kept apart from m_best because it may move to a lower rank while the best must not be lost.
bool CTrySeries::Next(const std::function<bool()>& stop)
{
    const int k = m_done++;
    const uint64_t seed = TrySeed(m_runSeed, static_cast<uint64_t>(k));
    const bool searchAsked = !m_search.empty();
    // An empty base offers nothing to repair, so such a try is built fresh even after the planned
    // number.
    const bool fresh = m_tries < 0 || k < m_tries || m_base.words.empty();
    if (fresh)
        m_builder->Build(seed, stop, &m_current);
    else
        m_builder->Rebuild(seed, m_base, stop, &m_current);
    // Must come before any comparison, since searchKept is the first thing ranked when a search
    // word is given.
    if (searchAsked)
        MarkSearchWord(m_table, m_size[0], m_size[1], m_size[2], m_search, &m_current);

    // The repairs start from the best fresh construction.
    if (!fresh)
        Accept(searchAsked);
    else if (k == 0 || Outranks(m_current, m_base, searchAsked))
        m_base = m_current;

    // The first try is taken without comparison, as there is nothing yet to compare it with.
    if (k != 0 && !Outranks(m_current, m_best, searchAsked))
        return false;
    m_best = m_current;
    return true;
}

// Decides whether the repaired crossword becomes the next base. With sideways an equal rank is
// enough, which lets the search drift between equally good crosswords; otherwise it has to be
// better.
void CTrySeries::Accept(bool searchAsked)
{
    const CRank current = RankOf(m_current);
    const CRank base = RankOf(m_base);
    bool take = m_options.sideways ? !Outranks(base, current, searchAsked)
                                   : Outranks(current, base, searchAsked);
    const int h = m_options.lateAcceptance;
    // m_recent is a ring of h ranks: with h = 50 and m_done = 123 the slot is 23. Once the ring is
    // full, a try that is no worse than the rank in its slot is accepted too, even if it is worse
    // than the present base.
    const std::size_t slot = h > 0 ? std::size_t(m_done % h) : 0;
    if (h > 0 && m_recent.size() == std::size_t(h))
        take = take || !Outranks(m_recent[slot], current, searchAsked);
    if (take)
        m_base = m_current;
    // The base's rank is recorded after the decision, whether or not the base changed.
    if (h > 0)
    {
        if (m_recent.size() < std::size_t(h))
            m_recent.push_back(RankOf(m_base));
        else
            m_recent[slot] = RankOf(m_base);
    }
}
} // namespace cw
