// What each search mode makes of the clued WordNet lists (scripts/make-bench-words):
// words, crossings (cells in two or more words) and filled cells (cells
// covered by words / X*Y*Z; in a word search the cells that need no filler)
// of the puzzle answered, with the engine's own clock as the time limit.
// One benchmark per case, mode and seed (1-5); the comparison script
// bench/compare-modes runs them on a time axis and prints the medians.
//
// Ideas/...: the best-of-tries search with one idea switched off, under the
// same time limit, to see what each idea gains.
//
// Own flags (before the Google Benchmark ones): --seconds=S (default 0.2),
// --variant=V (which list variant, default 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "construct.h"
#include "cubewright/cubewright.h"
#include "listwalk.h"

namespace
{
// Both flags are set by main before any benchmark runs and stay fixed afterwards. g_seconds is
// read when a benchmark runs, as the generator's search time in RunMode and as the deadline in
// RunIdea.
double g_seconds = 0.2;
int g_variant = 1;

// Two parallel vectors: clues[i] belongs to words[i]. List pushes to both together, and
// CListSource relies on it when it turns a word's index into its clue.
struct CList
{
    std::vector<std::string> words;
    std::vector<std::string> clues;
};

// A field of the import format: the text between the next pair of quotes.
bool NextField(const std::string& line, std::size_t& at, std::string& out)
{
    // The search starts at `at`, so whatever stands between two fields is skipped. With
    // "CAT";"KATZE" and at 0, the quotes are found at 0 and 4, out becomes CAT and at becomes 5,
    // from where the next call finds KATZE.
    const std::size_t open = line.find('"', at);
    if (open == std::string::npos)
        return false;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos)
        return false;
    out = line.substr(open + 1, close - open - 1);
    // Moves on only after a full field was read; on failure both at and out keep their old values.
    at = close + 1;
    return true;
}

// The reference stays valid for the whole run, because a std::map doesn't move its entries when
// others are added; CListSource keeps such a reference. The key is the size alone, which is enough
// since g_variant no longer changes once benchmarks run.
const CList& List(int size)
{
    static std::map<int, CList> cache;
    auto it = cache.find(size);
    if (it != cache.end())
        return it->second;
    CList list;
    // A file that can't be opened isn't reported here: no line is read and an empty list is
    // cached. The callers notice it by comparing the number of words with the number they asked
    // for.
    std::ifstream in(std::string(CUBEWRIGHT_BENCH_DATA) + "/clued-" + std::to_string(size) + "-" +
                     std::to_string(g_variant) + ".txt");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line))
    {
        std::size_t at = 0;
        std::string word, puzzle, clue;
        // The fields must be read in this order, as each call goes on where the last one stopped.
        // The first is read only to get past it. A line with fewer than three fields adds nothing,
        // so the two vectors stay equally long.
        if (NextField(line, at, word) && NextField(line, at, puzzle) && NextField(line, at, clue))
        {
            list.words.push_back(puzzle);
            list.clues.push_back(clue);
        }
    }
    return cache.emplace(size, std::move(list)).first->second;
}

// The document's answers: linear scans over the list, as the program's plain
// word source does.
class CListSource : public CDocCallBack
{
public:
    // The list is held by reference and must outlive the source; the lists from List do. The same
    // seed gives the same sequence of GetRandom values.
    CListSource(const CList& list, TCNType type, CNPoint size, bool sequential, unsigned seed)
        : m_list(list), m_type(type), m_size(size), m_sequential(sequential), m_rng(seed)
    {
        // Maps each word to its index so that FindDescription needs no scan. emplace doesn't
        // replace an existing key, so a word listed twice keeps the clue of its first row.
        for (std::size_t i = 0; i < list.words.size(); ++i)
            m_clue.emplace(list.words[i], i);
    }

    CNPoint GetCWSize() override { return m_size; }
    CNPoint GetReservedPoint() override { return CNPoint(1, 1, 0); }
    int GetBudget() override { return 100000; }
    int GetTimeLimit() override { return 300; }
    int GetBigTimeLimit() override { return 300; }
    TCNType GetCWType() override { return m_type; }
    // The answers about stopping and cancelling never change, so this callback never asks for an
    // early end of a run.
    bool IsStopRequested() override { return false; }
    bool IsCancelRequested() override { return false; }
    bool ClearStop() override { return false; }
    bool IsRunning() override { return true; }
    bool UseSearchWord() override { return false; }
    bool IsSequential() override { return m_sequential; }
    void OnSearchWordDropped(int, int) override {}
    void GetSearchWordText(int*, char**) override {}

    bool GetNextWord(CNStringS* word, unsigned char cross, unsigned char searchLetter,
                     int* searchPos) override
    {
        // NextListWord moves m_cursor itself, so the next call resumes behind the word just
        // delivered. At the end of the list it leaves the cursor at the word count and returns
        // false, and it keeps doing so until the cursor is reset or set back.
        return NextListWord(m_list.words, m_cursor, word, cross, searchLetter, searchPos);
    }

    int FindDescription(unsigned char** clue, CNStringS word) override
    {
        // The key is built from pointer and length, so the lookup depends on m_nLength and not on
        // a terminating zero.
        const auto it = m_clue.find(std::string(reinterpret_cast<const char*>(word.m_buf),
                                                static_cast<std::size_t>(word.m_nLength)));
        if (it == m_clue.end())
            return 0;
        const std::string& text = m_list.clues[it->second];
        // A fresh buffer for each call, handed over through clue and not kept here. It has room
        // for the terminating zero, which the returned length leaves out: a clue of 10 characters
        // takes 11 bytes and returns 10. An unknown word returns 0 and leaves clue untouched.
        unsigned char* buf = CNAlloc(text.size() + 1);
        std::memcpy(buf, text.c_str(), text.size() + 1);
        *clue = buf;
        return static_cast<int>(text.size());
    }

    void GetWordCursor(int** where) override { **where = m_cursor; }
    // NextListWord steps the cursor before it looks, so -1 makes index 0 the next candidate.
    // Setting it to 0 would pass over the first word.
    void ResetWordCursor() override { m_cursor = -1; }
    void SetWordCursor(int cursor) override { m_cursor = cursor; }
    int GetWordCount() override { return static_cast<int>(m_list.words.size()); }
    bool KeepGoing() override { return true; }
    bool CanContinue() override { return true; }
    // The generator yields 32 bits; the mask clears the top one, so the result is never negative
    // as an int.
    int GetRandom(bool) override { return static_cast<int>(m_rng() & 0x7fffffffu); }
    int GetReservedFlag() override { return 1; }

private:
    const CList& m_list;
    TCNType m_type;
    CNPoint m_size;
    bool m_sequential;
    std::unordered_map<std::string, std::size_t> m_clue;
    int m_cursor = -1;
    std::mt19937 m_rng;
};

// list is both the number in the list's file name and the number of words that must be read from
// it; RunMode and RunIdea skip the case when the two differ.
struct CCase
{
    const char* name;
    TCNType type;
    CNPoint size;
    int list;
};

const CCase kCases[] = {
    {"classic15x15", eTypeClassic, CNPoint(15, 15, 1), 1000},
    {"classic21x21", eTypeClassic, CNPoint(21, 21, 1), 2000},
    {"classic10x10x10", eTypeClassic, CNPoint(10, 10, 10), 2000},
    {"number15x15", eTypeZahlen, CNPoint(15, 15, 1), 1000},
    {"fillin12x12", eTypeFillIn, CNPoint(12, 12, 1), 1000},
    {"wordsearch50x50", eTypeKreuz, CNPoint(50, 50, 1), 2000},
};

// Crossings and letter cells of a finished crossword.
void Figures(CCW& cw, int* crossings, int* filled)
{
    const int X = cw.GetCWSizeX(), Y = cw.GetCWSizeY(), Z = cw.GetCWSizeZ();
    // One counter per cell, numbered x + X * (y + Y * z). In a 15x15x1 box the cell (3, 2, 0) is
    // number 33. There is no range check, so every word has to lie inside the box.
    std::vector<int> cover(static_cast<std::size_t>(X * Y * Z), 0);
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        CNPoint b;
        EWordOrientation3D o;
        int len = 0;
        cw.GetItemInfo(&b, &o, &len, i);
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(o, &dx, &dy, &dz);
        // Walks the word's cells from its first letter along the direction vector and counts one
        // word more for each.
        for (int k = 0; k < len; ++k)
            ++cover[static_cast<std::size_t>(b.x + k * dx +
                                             X * (b.y + k * dy + Y * (b.z + k * dz)))];
    }
    *crossings = 0;
    *filled = 0;
    // A crossing is also a filled cell, and it counts once however many words meet there. Two
    // five-letter words sharing one cell give 9 filled cells and 1 crossing.
    for (int c : cover)
    {
        *crossings += c >= 2 ? 1 : 0;
        *filled += c >= 1 ? 1 : 0;
    }
}

// mode is the index into the names in RegisterAll: 0 random, 1 sequential, 2 best. Modes 0 and 1
// differ only in what the source answers to IsSequential; mode 2 changes the generator's search
// mode instead.
void RunMode(benchmark::State& state, const CCase& c, int mode, unsigned seed)
{
    const CList& list = List(c.list);
    // Catches a missing file and a list with too few or too many usable rows, so that figures from
    // different lists are never compared.
    if (list.words.size() != static_cast<std::size_t>(c.list))
    {
        state.SkipWithError("word list missing: run scripts/make-bench-words");
        return;
    }
    double words = 0, crossings = 0, filled = 0, tries = 0, ms = 0;
    for (auto _ : state)
    {
        // Source, puzzle and generator are new in each iteration, so no cursor or random state
        // carries over. The clue index is built here, before the clock starts, and isn't part of
        // search_ms.
        CListSource source(list, c.type, c.size, mode == 1, seed);
        CCW cw;
        CCNCubewright generator;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        generator.SetSearchTime(g_seconds);
        if (mode == 2)
            generator.SetSearchMode(CCNCubewright::eSearchBestOfTries);
        const auto start = std::chrono::steady_clock::now();
        CCW* result = generator.Create(&cw);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        if (result == nullptr)
        {
            state.SkipWithError("generation failed");
            return;
        }
        int cross = 0, fill = 0;
        Figures(*result, &cross, &fill);
        words += result->WordsCount();
        crossings += cross;
        // Multiplying by 100.0 first keeps the division from being an integer one: 90 filled cells
        // of 15x15x1 give 40 percent.
        filled += 100.0 * fill / (c.size.x * c.size.y * c.size.z);
        tries += generator.GetTriesDone();
        // Create may return the puzzle passed in or another one. Only the other one may be
        // deleted, as cw lives on the stack.
        if (result != &cw)
            delete result;
    }
    using benchmark::Counter;
    // The sums run over all iterations; kAvgIterations divides them by the iteration count when
    // reporting.
    state.counters["words"] = Counter(words, Counter::kAvgIterations);
    state.counters["crossings"] = Counter(crossings, Counter::kAvgIterations);
    state.counters["filled_pct"] = Counter(filled, Counter::kAvgIterations);
    state.counters["tries"] = Counter(tries, Counter::kAvgIterations);
    state.counters["search_ms"] = Counter(ms, Counter::kAvgIterations);
}

// The constructions alone, with one idea switched off.
struct CIdea
{
    const char* name;
    cw::CConstructOptions options;
};

// Each entry starts from the default options and changes a single one, so its difference from
// "all" is the effect of that option. The two preferred-length entries try another value rather
// than switching something off.
std::vector<CIdea> Ideas()
{
    std::vector<CIdea> ideas;
    const auto with = [&](const char* name, auto change)
    {
        cw::CConstructOptions o;
        change(o);
        ideas.push_back({name, o});
    };
    with("all", [](cw::CConstructOptions&) {});
    with("no-crossings-first", [](cw::CConstructOptions& o) { o.preferCrossings = false; });
    with("long-then-short",
         [](cw::CConstructOptions& o) { o.lengthRule = cw::ELengthRule::eLongThenShort; });
    with("any-length", [](cw::CConstructOptions& o) { o.lengthRule = cw::ELengthRule::eAny; });
    with("preferred-length-3", [](cw::CConstructOptions& o) { o.preferredLength = 3; });
    with("preferred-length-5", [](cw::CConstructOptions& o) { o.preferredLength = 5; });
    with("first-word-any-length", [](cw::CConstructOptions& o) { o.longFirstWord = false; });
    with("first-word-anywhere", [](cw::CConstructOptions& o) { o.centred = false; });
    with("no-near-centre", [](cw::CConstructOptions& o) { o.nearCentre = false; });
    with("no-rebuild", [](cw::CConstructOptions& o) { o.rebuild = false; });
    with("no-sideways", [](cw::CConstructOptions& o) { o.sideways = false; });
    with("no-varied-repairs", [](cw::CConstructOptions& o) { o.vary = false; });
    with("no-late-acceptance", [](cw::CConstructOptions& o) { o.lateAcceptance = 0; });
    return ideas;
}

void RunIdea(benchmark::State& state, const CCase& c, const cw::CConstructOptions& options,
             unsigned seed)
{
    const CList& list = List(c.list);
    if (list.words.size() != static_cast<std::size_t>(c.list))
    {
        state.SkipWithError("word list missing: run scripts/make-bench-words");
        return;
    }
    double words = 0, crossings = 0, filled = 0, tries = 0, ms = 0;
    for (auto _ : state)
    {
        // The clock starts before the word table is built, so building it uses up part of the time
        // limit and is included in search_ms.
        const auto start = std::chrono::steady_clock::now();
        // The seconds are a double; the cast to whole nanoseconds is needed because a
        // floating-point duration doesn't convert implicitly to an integer one.
        const auto deadline = start + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::duration<double>(g_seconds));
        // Sized by the longest edge of the box, the longest a straight word can be: 21 for
        // 21x21x1, 10 for 10x10x10.
        cw::CWordTable table(std::max({c.size.x, c.size.y, c.size.z}));
        for (const std::string& w : list.words)
            table.Add(reinterpret_cast<const unsigned char*>(w.data()), static_cast<int>(w.size()));
        table.Build();
        cw::CTrySeries series(table, c.size.x, c.size.y, c.size.z, seed, std::string(),
                              c.type == eTypeKreuz, options);
        // The same test ends the loop and is passed into Next, so the deadline can also be seen
        // during a try and not just between two.
        const auto stop = [&] { return std::chrono::steady_clock::now() >= deadline; };
        while (!stop())
            series.Next(stop);
        const cw::CTry& best = series.Best();
        const int k = series.Done();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        words += static_cast<double>(best.words.size());
        crossings += best.crossings;
        filled += 100.0 * best.filled / (c.size.x * c.size.y * c.size.z);
        tries += k;
    }
    using benchmark::Counter;
    state.counters["words"] = Counter(words, Counter::kAvgIterations);
    state.counters["crossings"] = Counter(crossings, Counter::kAvgIterations);
    state.counters["filled_pct"] = Counter(filled, Counter::kAvgIterations);
    state.counters["tries"] = Counter(tries, Counter::kAvgIterations);
    state.counters["search_ms"] = Counter(ms, Counter::kAvgIterations);
}

// Registers 6 cases x 3 modes x 5 seeds = 90 benchmarks under Modes/ and 6 x 13 ideas x 5 = 390
// under Ideas/. A name reads like Modes/classic15x15/best/seed:3.
void RegisterAll()
{
    const char* const modes[] = {"random", "sequential", "best"};
    for (const CCase& c : kCases)
        for (int mode = 0; mode < 3; ++mode)
            for (unsigned seed = 1; seed <= 5; ++seed)
            {
                const std::string name = std::string("Modes/") + c.name + "/" + modes[mode] +
                                         "/seed:" + std::to_string(seed);
                // The lambda runs long after these loops have ended, so it captures by value. A
                // single iteration is enough, since each already takes the whole time limit and
                // the spread comes from the seeds.
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state)
                                             { RunMode(state, c, mode, seed); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(1);
            }
    for (const CCase& c : kCases)
        for (const CIdea& idea : Ideas())
            for (unsigned seed = 1; seed <= 5; ++seed)
            {
                const std::string name = std::string("Ideas/") + c.name + "/" + idea.name +
                                         "/seed:" + std::to_string(seed);
                // A copy, because the vector returned by Ideas() is gone once the loop ends,
                // before the benchmark runs.
                const cw::CConstructOptions options = idea.options;
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state)
                                             { RunIdea(state, c, options, seed); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(1);
            }
}
} // namespace

int main(int argc, char** argv)
{
    // Our own flags first; the rest goes to Google Benchmark.
    int kept = 1;
    // Moves the arguments that aren't ours to the front, behind the program name. From --seconds=1
    // --benchmark_filter=x only the filter stays, at argv[1], and argc becomes 2. Otherwise
    // ReportUnrecognizedArguments would reject our flags and end the program.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            g_seconds = std::atof(argv[i] + 10);
        else if (std::strncmp(argv[i], "--variant=", 10) == 0)
            g_variant = std::atoi(argv[i] + 10);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
