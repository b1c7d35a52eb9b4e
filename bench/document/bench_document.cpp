// The word source: one GetNextWord through the letter/length index against
// the plain scan over every row, on a 20 000-row list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "document/wordsource.h"

namespace
{

std::vector<std::string> MakeWords(int count)
{
    // English-like letter frequencies, lengths 2-14
    const std::string letters = "EEEEEEEAAAAARRRRIIIIOOOOTTTTNNNNSSSLLLCCCUUDDPPMHGBFYWKVXZJQ";
    std::mt19937 random(2024);
    std::vector<std::string> words(static_cast<size_t>(count));
    for (std::string& w : words)
    {
        const int length = 2 + static_cast<int>(random() % 13);
        for (int i = 0; i < length; ++i)
            w += letters[random() % letters.size()];
    }
    return words;
}

// The scan of one word as the word source is defined; -1 when it fails.
int ScanWord(const std::string& w, unsigned char l1, unsigned char l2)
{
    bool seen1 = false, seen2 = false;
    int position = -1;
    for (size_t i = 0; i < w.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(w[i]);
        if (c == l1 || l1 == ' ')
        {
            if (seen2)
                return position;
            seen1 = true;
        }
        if (c == l2 || l2 == ' ')
        {
            position = static_cast<int>(i);
            if (seen1)
                return position;
            seen2 = true;
        }
    }
    return -1;
}

// The plain scan: every row after the cursor.
bool PlainScan(const std::vector<std::string>& words, int& cursor, CNStringS* word,
               unsigned char l1, unsigned char l2, int* position)
{
    const int limit = std::min(word->m_nLength, 51);
    for (;;)
    {
        cursor = std::max(cursor + 1, 0);
        if (cursor >= static_cast<int>(words.size()))
            return false;
        const std::string& w = words[static_cast<size_t>(cursor)];
        if (static_cast<int>(w.size()) > limit)
            continue;
        const int found = ScanWord(w, l1, l2);
        if (found < 0)
            continue;
        std::memcpy(word->m_buf, w.data(), w.size() + 1);
        word->m_nLength = static_cast<int>(w.size());
        *position = found;
        return true;
    }
}

// Queries as a generator makes them in a small box: short templates, a
// crossing letter, sometimes a search letter; each from the list's start.
struct CQuery
{
    int length;
    unsigned char cross;
    unsigned char search;
};

std::vector<CQuery> MakeQueries()
{
    std::mt19937 random(7);
    const std::string letters = "EARIOTNSLCUDPMHGBFYWKVXZJQ";
    std::vector<CQuery> queries(256);
    for (CQuery& q : queries)
    {
        q.length = 3 + static_cast<int>(random() % 5);
        q.cross = static_cast<unsigned char>(letters[random() % letters.size()]);
        q.search = random() % 3 == 0 ? static_cast<unsigned char>(letters[random() % 8]) : ' ';
    }
    return queries;
}

const std::vector<std::string>& Words()
{
    static const std::vector<std::string> words = MakeWords(20000);
    return words;
}

// The two ways of finding the next word behind one call.
struct CIndexed
{
    CIndexed() { m_source.Assign(Words(), {}); }
    bool Next(int& cursor, CNStringS* w, unsigned char l1, unsigned char l2, int* position)
    {
        return m_source.GetNextWord(cursor, w, l1, l2, position);
    }
    CWordSource m_source;
};

struct CPlainScan
{
    bool Next(int& cursor, CNStringS* w, unsigned char l1, unsigned char l2, int* position)
    {
        return PlainScan(Words(), cursor, w, l1, l2, position);
    }
};

// One query of a generator in a small box, each from the list's start.
template <class Finder> void BM_GetNextWord(benchmark::State& state)
{
    Finder finder;
    const std::vector<CQuery> queries = MakeQueries();
    size_t i = 0;
    int found = 0;
    for (auto _ : state)
    {
        const CQuery& q = queries[i++ % queries.size()];
        CNStringS w{};
        w.m_nLength = q.length;
        int cursor = -1, position = 0;
        found += finder.Next(cursor, &w, q.cross, q.search, &position) ? 1 : 0;
        benchmark::DoNotOptimize(w);
    }
    state.counters["found"] = found;
}
BENCHMARK_TEMPLATE(BM_GetNextWord, CIndexed);
BENCHMARK_TEMPLATE(BM_GetNextWord, CPlainScan);

// Walking through every candidate of one query (template length, crossing
// letter), as the generator does when candidates fail its checks: a common
// letter (E) and a rare one (Q), where the plain scan walks the whole list
// for few words.
template <class Finder> void BM_AllCandidates(benchmark::State& state)
{
    Finder finder;
    const int length = static_cast<int>(state.range(0));
    const unsigned char letter = static_cast<unsigned char>(state.range(1));
    int found = 0;
    for (auto _ : state)
    {
        int cursor = -1, position = 0;
        for (;;)
        {
            CNStringS w{};
            w.m_nLength = length;
            if (!finder.Next(cursor, &w, letter, ' ', &position))
                break;
            ++found;
        }
    }
    state.counters["words"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK_TEMPLATE(BM_AllCandidates, CIndexed)->Args({4, 'E'})->Args({5, 'Q'});
BENCHMARK_TEMPLATE(BM_AllCandidates, CPlainScan)->Args({4, 'E'})->Args({5, 'Q'});

// A query nothing answers: the plain scan passes over every row.
template <class Finder> void BM_NoMatch(benchmark::State& state)
{
    Finder finder;
    for (auto _ : state)
    {
        CNStringS w{};
        w.m_nLength = 3;
        int cursor = -1, position = 0;
        benchmark::DoNotOptimize(finder.Next(cursor, &w, 'Q', 'Z', &position));
    }
}
BENCHMARK_TEMPLATE(BM_NoMatch, CIndexed);
BENCHMARK_TEMPLATE(BM_NoMatch, CPlainScan);

void BM_BuildIndex(benchmark::State& state)
{
    for (auto _ : state)
    {
        CWordSource source;
        source.Assign(Words(), Words());
        benchmark::DoNotOptimize(source);
    }
}
BENCHMARK(BM_BuildIndex);

// A whole run through the document: request, worker, generator drawing from
// the indexed source, takeover; greedy mode, pause 0, fixed seed.
void BM_GenerateThroughTheDocument(benchmark::State& state)
{
    const std::vector<std::string>& words = Words();
    int placed = 0;
    for (auto _ : state)
    {
        CDocumentSettings settings;
        GenerationSettings& s = settings.m_generation;
        s.m_sizeX = s.m_sizeY = static_cast<int>(state.range(0));
        s.m_sizeZ = static_cast<int>(state.range(1));
        s.m_sequential = false;
        CHeadlessHost host;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        host.m_options.m_placementPauseMs = 0;
        host.m_options.m_seed = 17;
        for (const std::string& w : words)
            doc.WordList().Append(w, w, "clue");
        host.RequestNew();
        host.RunGeneration(doc);
        placed += doc.GetCrossword() != nullptr ? doc.GetCrossword()->WordsCount() : 0;
    }
    state.counters["words"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateThroughTheDocument)
    ->Args({15, 1})
    ->Args({10, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
