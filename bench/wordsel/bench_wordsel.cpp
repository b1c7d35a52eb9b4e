// Find as you type on the dictionaries that scripts/make-dictionaries builds
// (<build>/data/dict, or $CRUCINET_DICT_DIR): each key typed into the search
// box looks the text up and builds the entry page of the word found, as the
// words pane does. Also the random words of the Random button and the random search
// word. Dictionaries that are missing are skipped with a message.
#include "dict/entrypage.h"
#include "dict/profile.h"
#include "dict/services.h"
#include "wordsel/wordselection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Every prefix of every 211th headword: what a user types, key by key.
std::vector<std::string> TypedTexts(CDictionaryServices& services)
{
    std::vector<std::string> texts;
    // Headwords are numbered from 1 and the last one counts, so this visits 1, 212, 423 and so on.
    for (std::uint32_t n = 1; n <= services.KeyFile()->WordCount(); n += 211)
    {
        const std::string word = services.Word(n);
        // Lengths are in bytes and the whole word is included: "cat" gives "c", "ca", "cat", in
        // typing order.
        for (std::size_t k = 1; k <= word.size(); ++k)
            texts.push_back(word.substr(0, k));
    }
    return texts;
}

// Member order matters: members are destroyed in reverse, so the selection goes before the
// services it was built on, and those before the profile.
struct COpen
{
    CHeadlessProfile profile;
    std::unique_ptr<CDictionaryServices> services;
    std::unique_ptr<CWordSelection> selection;
    bool Open(const std::string& path)
    {
        services = std::make_unique<CDictionaryServices>(profile, std::string());
        selection = std::make_unique<CWordSelection>(*services, 7u);
        return services->OpenDictionary(path);
    }
};

// The library may call this function several times while it settles the iteration count; the
// opening and the list of texts stay outside the timed loop.
void BM_LookUpPerKey(benchmark::State& state, std::string path)
{
    COpen d;
    if (!d.Open(path))
    {
        // Still possible after main's check, which opened only the key file. The return keeps the
        // loop from running on a dictionary that failed to open.
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    const std::vector<std::string> texts = TypedTexts(*d.services);
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(d.selection->FindAsYouType(texts[i]));
        // Wraps round, so any number of iterations can run: with three texts i goes 0, 1, 2, 0.
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LookUpAndPagePerKey(benchmark::State& state, std::string path)
{
    COpen d;
    if (!d.Open(path))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    const std::vector<std::string> texts = TypedTexts(*d.services);
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::uint32_t w = d.selection->FindAsYouType(texts[i]);
        // The page is built inside the timed loop; since the texts are the same as in
        // BM_LookUpPerKey, the difference between the two times is roughly the cost of the page.
        benchmark::DoNotOptimize(dict::MakeEntryPage(*d.services, w));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Agrees to being emptied and only counts rows, so the time measured is that of choosing the
// words, not of storing them.
class CCountingList final : public CWordListSink
{
public:
    bool AskEmptyWordList() override { return true; }
    void ClearWordList() override { m_rows = 0; }
    void AddWord(const std::string&, const std::string&, const std::string&) override { ++m_rows; }
    std::size_t m_rows = 0;
};

void BM_RandomWords(benchmark::State& state, std::string path)
{
    COpen d;
    if (!d.Open(path))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    CCountingList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            d.selection->AddRandomWords(list, static_cast<int>(state.range(0))));
    // Counts the words asked for, not the rows received: 20 iterations at 500 report 10000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RandomSearchWord(benchmark::State& state, std::string path)
{
    COpen d;
    if (!d.Open(path))
    {
        state.SkipWithError("cannot open the dictionary");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(d.selection->RandomSearchWord());
}

} // namespace

int main(int argc, char** argv)
{
    const char* dir = std::getenv("CRUCINET_DICT_DIR");
    // Only an unset variable selects the built directory; one set to an empty text is used as it
    // is.
    const std::string base = std::string(dir != nullptr ? dir : CRUCINET_BUILT_DICT_DIR);
    int found = 0;
    for (const char* name : {"wordnet-en", "freedict-eng-deu", "freedict-deu-eng"})
    {
        const std::string path = base + "/" + name + ".key";
        CKeyFile probe;
        if (!probe.Open(path))
        {
            std::printf("bench_wordsel: %s not found (scripts/make-dictionaries); skipped\n",
                        path.c_str());
            continue;
        }
        ++found;
        std::printf("bench_wordsel: %s: %u headwords, %u per block\n", name, probe.WordCount(),
                    probe.WordsPerBlock());
        const std::string n = name;
        // The benchmark keeps its own copy of path, which it needs: the local one is gone when the
        // benchmarks run after the loop.
        benchmark::RegisterBenchmark(("LookUpPerKey/" + n).c_str(), BM_LookUpPerKey, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LookUpAndPagePerKey/" + n).c_str(), BM_LookUpAndPagePerKey,
                                     path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("RandomWords/" + n).c_str(), BM_RandomWords, path)
            ->Arg(500)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RandomSearchWord/" + n).c_str(), BM_RandomSearchWord, path)
            ->Unit(benchmark::kMicrosecond);
    }
    // Having no dictionaries counts as success, and the benchmark flags are then not even parsed.
    if (found == 0)
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
