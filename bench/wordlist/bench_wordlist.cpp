// Import of a generated 100 000-line word list: 8-bit text, UTF-8 that
// converts whole, and UTF-8 with a few lines the code page cannot hold.
#include "wordlist/textimport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace
{

constexpr int kLines = 100000;

// Words of 3-12 letters with a clue of a few words; `umlauts` puts UTF-8
// umlauts into some words, `cyrillicEvery` a Cyrillic word into every n-th line.
std::string MakeFile(bool umlauts, int cyrillicEvery, int lines = kLines)
{
    std::mt19937 rng(42);
    std::string text = "\"Word\";\"Puzzleword\";\"Description\"\r\n";
    text.reserve(static_cast<std::size_t>(lines) * 60);
    for (int i = 0; i < lines; ++i)
    {
        std::string word;
        const int length = 3 + static_cast<int>(rng() % 10);
        for (int k = 0; k < length; ++k)
            word.push_back(static_cast<char>('a' + rng() % 26));
        if (umlauts && i % 3 == 0)
            word += "\xC3\xA4";
        if (cyrillicEvery > 0 && i % cyrillicEvery == 0)
            word = "\xD0\x96\xD1\x83\xD0\xBA";
        text +=
            "\"" + word + "\";\"" + word + "\";\"A clue of several words for " + word + "\"\r\n";
    }
    return text;
}

void Run(benchmark::State& state, const std::string& file, int lines = kLines)
{
    for (auto _ : state)
    {
        CImportResult r = ImportWordListText(file, 1031);
        benchmark::DoNotOptimize(r.rows.data());
        if (r.lines != lines)
            state.SkipWithError("wrong line count");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    state.counters["lines"] = lines;
}

void BM_Import8Bit(benchmark::State& state)
{
    static const std::string file = MakeFile(false, 0);
    Run(state, file);
}

void BM_ImportUtf8(benchmark::State& state)
{
    static const std::string file = MakeFile(true, 0);
    Run(state, file);
}

void BM_ImportUtf8WithSkippedLines(benchmark::State& state)
{
    static const std::string file = MakeFile(true, 1000);
    Run(state, file);
}

// The time per line stays flat as the file grows: the import is linear.
void BM_ImportScaling(benchmark::State& state)
{
    static std::map<int, std::string> files;
    const int lines = static_cast<int>(state.range(0));
    std::string& file = files[lines];
    if (file.empty())
        file = MakeFile(true, 0, lines);
    Run(state, file, lines);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
}

} // namespace

BENCHMARK(BM_ImportScaling)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import8Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUtf8WithSkippedLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
