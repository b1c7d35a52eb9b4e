// Generation speed and yield of the engine: every type at 15x15x1, 10x10x10
// and 50x50x1 from fixed English word lists of 200, 2 000 and 20 000 words
// (scripts/make-bench-words), no placement pause, fixed seed.
//
// Random mode runs to its natural end; sequential mode (backtracking) always
// runs until its time limit, so its figure of interest is the words placed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cubewright/cubewright.h"
#include "listwalk.h"

namespace
{
const std::vector<std::string>& Words(int n)
{
    static std::map<int, std::vector<std::string>> cache;
    auto it = cache.find(n);
    if (it == cache.end())
    {
        std::vector<std::string> words;
        std::ifstream in(std::string(CUBEWRIGHT_BENCH_DATA) + "/words-" + std::to_string(n) +
                         ".txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                words.push_back(line);
        it = cache.emplace(n, std::move(words)).first;
    }
    return it->second;
}

// The document's word source: linear scans over the list, as the program
// does, so the figures include what the source costs. It asks for a stop
// once the time limit of the case has passed.
class BenchSource : public CDocCallBack
{
public:
    BenchSource(const std::vector<std::string>& words, TCNType type, CNPoint size, bool sequential,
                std::chrono::milliseconds limit)
        : m_words(words), m_type(type), m_size(size), m_sequential(sequential),
          m_deadline(std::chrono::steady_clock::now() + limit)
    {
    }

    long stopChecks = 0;
    long wordRequests = 0;
    bool timedOut = false;

    CNPoint GetCWSize() override { return m_size; }
    CNPoint GetReservedPoint() override { return CNPoint(1, 1, 0); }
    int GetBudget() override { return 100000; }
    int GetTimeLimit() override { return 300; }
    int GetBigTimeLimit() override { return 300; }
    TCNType GetCWType() override { return m_type; }
    bool IsStopRequested() override
    {
        // Reading the clock on every poll would be part of the measurement.
        if ((++stopChecks & 63) == 0 && std::chrono::steady_clock::now() > m_deadline)
            timedOut = true;
        return timedOut;
    }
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
        ++wordRequests;
        return NextListWord(m_words, m_cursor, word, cross, searchLetter, searchPos);
    }

    int FindDescription(unsigned char** clue, CNStringS word) override
    {
        for (const std::string& w : m_words)
        {
            if (static_cast<int>(w.size()) != word.m_nLength ||
                std::memcmp(w.data(), word.m_buf, w.size()) != 0)
                continue;
            const std::string text = "Clue of " + w;
            unsigned char* buf = CNAlloc(text.size() + 1);
            std::memcpy(buf, text.c_str(), text.size() + 1);
            *clue = buf;
            return static_cast<int>(text.size());
        }
        return 0;
    }

    void GetWordCursor(int** where) override { **where = m_cursor; }
    void ResetWordCursor() override { m_cursor = -1; }
    void SetWordCursor(int cursor) override { m_cursor = cursor; }
    int GetWordCount() override { return static_cast<int>(m_words.size()); }
    bool KeepGoing() override { return true; }
    bool CanContinue() override { return true; }
    int GetRandom(bool) override { return static_cast<int>(m_rng() & 0x7fffffffu); }
    int GetReservedFlag() override { return 1; }

private:
    const std::vector<std::string>& m_words;
    TCNType m_type;
    CNPoint m_size;
    bool m_sequential;
    std::chrono::steady_clock::time_point m_deadline;
    int m_cursor = -1;
    std::mt19937 m_rng{20240101u};
};

const CNPoint kBoxes[] = {CNPoint(15, 15, 1), CNPoint(10, 10, 10), CNPoint(50, 50, 1)};
const char* const kBoxNames[] = {"15x15x1", "10x10x10", "50x50x1"};
const char* const kTypeNames[] = {"classic", "zahlen", "fillin", "kreuz"};

void Generate(benchmark::State& state, TCNType type, int listSize, CNPoint box, bool sequential)
{
    const std::vector<std::string>& words = Words(listSize);
    if (words.size() != static_cast<std::size_t>(listSize))
    {
        state.SkipWithError("word list missing: run scripts/make-bench-words");
        return;
    }
    // Random runs end by themselves well within this; sequential runs are
    // cut off by it.
    const std::chrono::milliseconds limit(sequential ? 1000 : 20000);

    double placed = 0, fillers = 0, requests = 0, timeouts = 0;
    for (auto _ : state)
    {
        BenchSource source(words, type, box, sequential, limit);
        CCW cw;
        CCNCubewright generator;
        generator.SetPlacementPause(0);
        generator.SetDocCallBack(&source);
        CCW* result = generator.Create(&cw);
        if (result == nullptr)
        {
            state.SkipWithError("generation failed");
            return;
        }
        placed += result->WordsCount();
        fillers += result->m_dumpWordsCount;
        requests += static_cast<double>(source.wordRequests);
        timeouts += source.timedOut ? 1 : 0;
        if (result != &cw)
            delete result;
    }
    state.counters["words"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
    state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
    if (type == eTypeKreuz)
        state.counters["fillers"] = benchmark::Counter(fillers, benchmark::Counter::kAvgIterations);
    if (!sequential)
        state.counters["timeouts"] = timeouts; // a random run should never need the limit
}

void RegisterAll()
{
    for (int sequential = 0; sequential < 2; ++sequential)
        for (int type = 0; type < 4; ++type)
            for (int list : {200, 2000, 20000})
                for (int box = 0; box < 3; ++box)
                {
                    // Sequential runs always last their limit; one list size
                    // shows what they reach.
                    if (sequential && list != 2000)
                        continue;
                    const std::string name =
                        std::string("Generate/") + (sequential ? "sequential/" : "random/") +
                        kTypeNames[type] + "/" + std::to_string(list) + "/" + kBoxNames[box];
                    const TCNType t = static_cast<TCNType>(type);
                    const CNPoint size = kBoxes[box];
                    const bool seq = sequential != 0;
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state)
                                                 { Generate(state, t, list, size, seq); })
                        ->Unit(benchmark::kMillisecond)
                        ->MeasureProcessCPUTime()
                        ->UseRealTime()
                        ->Iterations(sequential ? 1 : 3);
                }
}
} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
