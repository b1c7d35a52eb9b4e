// The constructions of the best-of-tries search: one randomized build of a
// crossword on the engine's own copy of the word list, its ranking against
// other builds, and the cells that spell a search word.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace cw
{
// The words the search works from: the host's list pulled once, each text
// only once, with its letters as small codes and an index of the words by
// length, position and letter.
class CWordTable
{
public:
    // Words longer than maxLength can never be placed and are left out.
    explicit CWordTable(int maxLength);

    // Adds a word unless its text is in already or it cannot be placed
    // (shorter than 2 or longer than the box, or holding a zero byte).
    void Add(const unsigned char* text, int length);
    // Builds the index; no Add afterwards.
    void Build();

    int Count() const { return static_cast<int>(m_start.size()); }
    int MaxLength() const { return m_maxLength; }
    int Length(int w) const { return m_length[static_cast<std::size_t>(w)]; }
    const unsigned char* Text(int w) const { return m_text.data() + m_start[std::size_t(w)]; }
    const uint8_t* Codes(int w) const { return m_codes.data() + m_start[std::size_t(w)]; }
    // Code of a letter, -1 when no word holds it.
    int Code(unsigned char letter) const { return m_codeOf[letter]; }
    int Letters() const { return m_letters; }
    // How often a letter code occurs in the list, out of 1024.
    int Frequency(int code) const { return m_frequency[static_cast<std::size_t>(code)]; }

    // The words of a length holding letter code c at position i, in list order.
    struct CRange
    {
        const int32_t* begin;
        const int32_t* end;
        std::size_t size() const { return static_cast<std::size_t>(end - begin); }
    };
    CRange With(int length, int i, int c) const;
    // The words of a length, in list order.
    const std::vector<int32_t>& OfLength(int length) const
    {
        return m_ofLength[static_cast<std::size_t>(length)];
    }

private:
    int m_maxLength;
    std::vector<unsigned char> m_text;
    std::vector<uint8_t> m_codes;
    std::vector<int32_t> m_start;
    std::vector<int32_t> m_length;
    std::unordered_set<std::string> m_seen;
    int m_codeOf[256];
    int m_letters = 0;
    std::vector<int> m_frequency;
    std::vector<std::vector<int32_t>> m_ofLength;
    // index: offsets by (length, position, code), then the word numbers
    std::vector<int32_t> m_offset;
    std::vector<int32_t> m_index;
};

// One placed word of a construction.
struct CPlacement
{
    int32_t word; // in the word table
    int32_t cell; // first letter, x + X * (y + Y * z)
    // Crosswords: 0 x (right), 1 y (down), 2 z (depth). Word searches: the
    // direction (EWordOrientation3D, 0-25).
    int32_t axis;
};

// What one construction built, and the figures it is ranked by.
struct CTry
{
    std::vector<CPlacement> words; // in placement order
    int crossings = 0;             // cells in two or more words
    int filled = 0;                // letter cells
    bool anyDirection = false;     // a word search: axis holds the direction
    bool searchKept = false;
    // Per placed word: the index in the word of its search-word letter and
    // that letter's index in the search word; -1 for words without one.
    std::vector<int> markInWord;
    std::vector<int> markInSearch;
};

// The figures a try is ranked by.
struct CRank
{
    bool searchKept = false;
    int words = 0;
    int crossings = 0;
    int filled = 0;
    bool anyDirection = false;
};
CRank RankOf(const CTry& t);

// a outranks b: keeps the search word (when one is asked for), then more
// words, more crossings, more filled cells; for word searches more words,
// more cells covered by words (fewer filler letters), more crossings. Equal
// tries do not outrank each other, so the earlier of two equal tries stays
// the best.
bool Outranks(const CRank& a, const CRank& b, bool searchAsked);
bool Outranks(const CTry& a, const CTry& b, bool searchAsked);

// Finds cells that spell the search word: one cell per letter, each holding
// that letter, no cell twice, and each attributed to a different word that
// covers it. Sets searchKept and the marks.
void MarkSearchWord(const CWordTable& table, int X, int Y, int Z, const std::string& search,
                    CTry* t);

// The step from one letter of a placed word to the next, in cells.
int StrideOf(const CTry& t, const CPlacement& p, int X, int Y);

// How a construction weighs the length of a word.
enum class ELengthRule
{
    ePreferred,     // words of about the preferred length first
    eLongThenShort, // long words while the box is empty, short ones to fill
    eAny            // length does not count
};

// Knobs of the constructions; the defaults are what the search uses. The
// benchmark flips them one by one to measure what each idea gains.
struct CConstructOptions
{
    bool preferCrossings = true; // placements that cross more letters first
    ELengthRule lengthRule = ELengthRule::ePreferred;
    int preferredLength = 4;
    int longUntilPercent = 30; // eLongThenShort: long words until this share of cells is filled
    bool longFirstWord = true; // the first word among the longest that fit
    bool centred = true;       // the first word through the middle of the box
    bool nearCentre = true;    // placements near the middle of the box first
    // After the first constructions, repair steps rebuild a window of the
    // crossword they work on instead of starting afresh.
    bool rebuild = true;
    int windowPercent = 15; // share of each side the cleared window spans
    int freshFirst = 8;     // constructions before the first repair when no count is given
    // Each repair step draws its own window size (windowPercent / 2 to
    // windowPercent * 2) and its own preferred length, so that refilling the
    // same part does not give the same words again.
    bool vary = true;
    // A repair that ranks below the crossword it came from is still taken
    // as the base of the next steps when it ranks no lower than the base had
    // this many steps ago (late acceptance); 0: only equal or better ones.
    int lateAcceptance = 100;
    // A repair equal to its base replaces it (the best stays the earlier one).
    bool sideways = true;
};

// How many fresh constructions and repair steps a run makes.
struct CSearchPlan
{
    int tries = 0;  // fresh constructions; 0: freshFirst
    int steps = -1; // repair steps; less than 0: until the run is stopped
};

// What a construction is asked for by the series of tries: a fresh build,
// and a rebuild of a part of an earlier one.
class CBuilder
{
public:
    virtual ~CBuilder() = default;
    virtual void Build(uint64_t seed, const std::function<bool()>& stop, CTry* out) = 0;
    virtual void Rebuild(uint64_t seed, const CTry& from, const std::function<bool()>& stop,
                         CTry* out) = 0;
};

// One randomized construction in a box of X * Y * Z cells.
class CConstruction : public CBuilder
{
public:
    CConstruction(const CWordTable& table, int X, int Y, int Z,
                  const CConstructOptions& options = CConstructOptions());

    // Builds one crossword from the seed into *out. stop is polled before
    // each placement; a stopped construction answers what it has placed.
    void Build(uint64_t seed, const std::function<bool()>& stop, CTry* out) override;
    // Builds on a part of an earlier crossword: the words outside a random
    // window of the box (those still joined to the biggest connected part)
    // stay, and the construction goes on from there.
    void Rebuild(uint64_t seed, const CTry& from, const std::function<bool()>& stop,
                 CTry* out) override;
    // Which words of an earlier crossword stay when the window from lo to hi
    // (cell coordinates, both ends in) is cleared: those outside it, with
    // any word that keeps two staying letters apart, in their biggest group
    // joined by shared cells.
    std::vector<uint8_t> KeepOutside(const CTry& from, const int lo[3], const int hi[3]) const;

private:
    struct CCandidate
    {
        int64_t score = -1;
        int32_t word = -1;
        int32_t cell = -1;
        int32_t axis = -1;
    };

    uint64_t Next();
    void Reset(uint64_t seed);
    // Places the best placement while there is one; allLines: look at every
    // line first, otherwise only at the lines marked dirty.
    void Grow(const std::function<bool()>& stop, bool allLines);
    bool PlaceFirst();
    // The best placement along one line (by the cell where the line starts).
    CCandidate BestOfLine(int axis, int base);
    int LineOf(int axis, int cell) const
    {
        return cell - m_coord[axis][std::size_t(cell)] * m_stride[axis];
    }
    void Dirty(int axis, int cell);
    // Marks the lines a word placed or taken away changes.
    void DirtyAround(int word, int cell, int axis);
    // dirty: mark the lines the word changes for a new look (a construction
    // that is about to look at every line can leave it).
    void Place(int word, int cell, int axis, bool dirty = true);
    bool FreeAcross(int cell, int axis) const;
    void Evaluate(CTry* out) const;

    const CWordTable& m_table;
    const CConstructOptions m_base; // what Build uses; a rebuild varies it
    CConstructOptions m_options;
    int m_size[3];
    int m_stride[3];
    int m_cells;
    std::vector<uint8_t> m_letter;   // letter code + 1, 0 empty
    std::vector<uint8_t> m_cover;    // bit a: a word along axis a covers the cell
    std::vector<uint8_t> m_used;     // per word
    std::vector<int16_t> m_coord[3]; // x, y, z of each cell
    std::vector<CPlacement> m_placed;
    int m_filled = 0;
    uint64_t m_rng = 0;
    bool m_longPhase = false;
    // Per axis: the cells where its lines start, and for each such cell the
    // line's best placement, recomputed only once a placement changed the line.
    std::vector<int32_t> m_lines[3];
    std::vector<CCandidate> m_lineBest[3];
    std::vector<uint8_t> m_dirty[3];
    std::vector<uint8_t> m_state;          // scratch of BestOfLine
    mutable std::vector<int> m_at;         // scratch of KeepOutside: words over each cell
    mutable std::vector<int> m_coverCount; // scratch of KeepOutside: kept words over each cell
};

// A word search in a box of X * Y * Z cells: words in any direction that
// fits the box, crossing where their letters agree, two words never along
// the same line through one cell. Cells are filled in order, each empty one
// by the word through it that needs the fewest new letters, so that many
// words share the box; what no word covers is left for filler letters.
class CWordSearchBuild : public CBuilder
{
public:
    CWordSearchBuild(const CWordTable& table, int X, int Y, int Z,
                     const CConstructOptions& options = CConstructOptions());

    void Build(uint64_t seed, const std::function<bool()>& stop, CTry* out) override;
    // Keeps the words outside a random window and fills the box again.
    void Rebuild(uint64_t seed, const CTry& from, const std::function<bool()>& stop,
                 CTry* out) override;

private:
    struct CDirection
    {
        int orientation;
        int step[3];
        int stride;
        int line; // the words along one line share it, whichever way they read
    };

    uint64_t Next();
    void Reset(uint64_t seed);
    void Fill(const std::function<bool()>& stop);
    // Places the word through an empty cell that needs the fewest new
    // letters; false when no word fits through it.
    bool Cover(int cell);
    void Place(int word, int cell, int d);
    // Cells from the cell along a direction (sign -1 or 1) a word may use:
    // inside the box and not on a word of the same line; at most max.
    int Reach(int cell, const CDirection& d, int sign, int max) const;
    void Evaluate(CTry* out) const;

    const CWordTable& m_table;
    CConstructOptions m_options;
    int m_size[3];
    int m_cells;
    std::vector<CDirection> m_directions;
    std::vector<int16_t> m_coord[3];
    std::vector<uint8_t> m_letter; // letter code + 1, 0 empty
    std::vector<uint8_t> m_count;  // words over the cell
    std::vector<uint16_t> m_lines; // bit per line the cell's words lie on
    std::vector<uint8_t> m_used;
    std::vector<CPlacement> m_placed;
    int m_filled = 0;
    uint64_t m_rng = 0;
};

// The tries of one run: first fresh constructions, then repair steps on the
// best so far, each by its number alone from the run's seed; the best try
// is kept, the earlier of equals.
class CTrySeries
{
public:
    CTrySeries(const CWordTable& table, int X, int Y, int Z, uint64_t runSeed,
               const std::string& searchWord, bool wordSearch = false,
               const CConstructOptions& options = CConstructOptions(),
               const CSearchPlan& plan = CSearchPlan());

    // Runs the next construction or repair step; true when it outranks
    // every earlier one.
    bool Next(const std::function<bool()>& stop);
    const CTry& Best() const { return m_best; }
    // Constructions and repair steps done.
    int Done() const { return m_done; }
    // The plan's constructions and steps are all done.
    bool Finished() const;

private:
    void Accept(bool searchAsked);

    const CWordTable& m_table;
    CConstructOptions m_options;
    std::unique_ptr<CBuilder> m_builder;
    int m_size[3];
    uint64_t m_runSeed;
    std::string m_search;
    int m_tries;
    int m_steps;
    int m_done = 0;
    CTry m_best;
    CTry m_base;
    CTry m_current;
    std::vector<CRank> m_recent; // late acceptance: the base's rank some steps ago
};

// Seed of try k of a run: the k-th output of a generator started from the
// run's seed, so it does not depend on how many tries follow.
uint64_t TrySeed(uint64_t runSeed, uint64_t k);

// x, y and z of every cell of a box, by the cell's index.
void CellCoordinates(int X, int Y, int Z, std::vector<int16_t> coord[3]);

// The next number of a construction's random sequence.
uint64_t NextRandom(uint64_t* state);

// The window a repair clears: on each axis percent of the side (with vary,
// one percentage from half to twice that for the whole window), at a
// random place that holds the anchor cell when one is given.
void RandomWindow(const int size[3], int percent, bool vary, const int* anchor, uint64_t* rng,
                  int lo[3], int hi[3]);
} // namespace cw
