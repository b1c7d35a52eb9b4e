// FindWord latency on the WordNet dictionary that scripts/make-dictionaries
// builds (<build>/data/dict/wordnet-en.key, or $CRUCINET_DICT_DIR/wordnet-en.key).
// Without it the benchmarks are skipped with a message.
#include "dict/atxfile.h"
#include "dict/keyfile.h"
#include "dict/profile.h"
#include "dict/services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

std::string g_keyPath;

// Every 97th headword: consecutive lookups land in different word blocks.
std::vector<std::string> SampleWords(CKeyFile& key)
{
    std::vector<std::string> words;
    for (std::uint32_t n = 1; n <= key.WordCount(); n += 97)
        words.push_back(key.GetWord(n));
    return words;
}

// A lookup whose word block differs from the previous one (a decode each time).
void BM_FindWord_OtherBlock(benchmark::State& state)
{
    CKeyFile key;
    if (!key.Open(g_keyPath))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    const std::vector<std::string> words = SampleWords(key);
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(key.FindWord(words[i]));
        i = (i + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same word again: the block is cached, only the two binary searches run.
void BM_FindWord_SameBlock(benchmark::State& state)
{
    CKeyFile key;
    if (!key.Open(g_keyPath))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    const std::string word = key.GetWord(key.WordCount() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(key.FindWord(word));
    state.SetItemsProcessed(state.iterations());
}

// Open, look up and describe, as the word search of the selection pane does.
void BM_FindAndDescribe(benchmark::State& state)
{
    CHeadlessProfile profile;
    CDictionaryServices services(profile, std::string());
    if (!services.OpenDictionary(g_keyPath))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    const std::vector<std::string> words = SampleWords(*services.KeyFile());
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::uint32_t n = services.FindWord(words[i]);
        benchmark::DoNotOptimize(services.Description(n));
        i = (i + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    const char* dir = std::getenv("CRUCINET_DICT_DIR");
    g_keyPath = std::string(dir != nullptr ? dir : CRUCINET_BUILT_DICT_DIR) + "/wordnet-en.key";
    CKeyFile probe;
    if (!probe.Open(g_keyPath))
    {
        std::printf("bench_dict: %s not found; run scripts/make-dictionaries first. Skipped.\n",
                    g_keyPath.c_str());
        return 0;
    }
    std::printf("bench_dict: %s, %u words, %u per block\n", g_keyPath.c_str(), probe.WordCount(),
                probe.WordsPerBlock());
    benchmark::RegisterBenchmark("FindWord/other_block", BM_FindWord_OtherBlock)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FindWord/same_block", BM_FindWord_SameBlock)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FindWord+Description", BM_FindAndDescribe)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
