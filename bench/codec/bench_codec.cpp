// Decode throughput (bytes of output per second) of every block form, and of
// zlib's inflate on the same blocks. The content imitates dictionary blocks:
// word blocks are string lists of sorted headwords, entry blocks hold entries
// with labelled senses. Words come from /usr/share/dict/words when present.
#include "codec/blockcodec.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

// Keeps words of 1 to 39 bytes without an apostrophe, so that a length always fits the single byte
// used in the blocks. A missing file simply yields no words and leads to the generator.
std::vector<std::string> LoadWords()
{
    std::vector<std::string> words;
    std::ifstream in("/usr/share/dict/words");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.size() < 40 && line.find('\'') == std::string::npos)
            words.push_back(line);
    // A list this short is thrown away entirely rather than topped up, so the words come from one
    // source or the other.
    if (words.size() < 1000)
    {
        // A built-in generator: pronounceable words from syllables.
        static const char* const syllables[] = {"ka",  "to",  "ren", "mi",  "sol", "ve",
                                                "dra", "lin", "po",  "tur", "es",  "an",
                                                "ber", "gu",  "zi",  "mon"};
        // The fixed seed gives the same list on every run, which keeps results comparable. Each
        // word has 1 to 4 syllables, hence at most 12 letters.
        std::mt19937 rng(11);
        words.clear();
        for (int i = 0; i < 50000; ++i)
        {
            std::string w;
            for (unsigned n = 1 + rng() % 4; n > 0; --n)
                w += syllables[rng() % 16];
            words.push_back(w);
        }
    }
    return words;
}

const std::vector<std::string>& Words()
{
    // Loaded on first use and kept, so reading the file happens once and outside the timed loops.
    static const std::vector<std::string> words = LoadWords();
    return words;
}

// Writes the low byte first: 300 (0x012C) becomes 2C 01. v must not exceed 65535, as higher bits
// would be lost.
void Put16(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A word block: 16-bit count, then length-prefixed headwords in sorted order.
std::string WordBlock(std::size_t first)
{
    const auto& words = Words();
    // Two bytes are held back for the count, which is known only after the loop and is filled in
    // low byte first.
    std::string block(2, '\0');
    unsigned count = 0;
    // The extra 1 is the length byte. Filling stops at the first word that does not fit, even if a
    // shorter one follows, and the index wraps round at the end of the list.
    for (std::size_t i = first;
         block.size() + 1 + words[i % words.size()].size() <= CN_WORD_BLOCK_TARGET; ++i)
    {
        const std::string& w = words[i % words.size()];
        block.push_back(static_cast<char>(w.size()));
        block += w;
        ++count;
    }
    block[0] = static_cast<char>(count & 0xFF);
    block[1] = static_cast<char>(count >> 8);
    return block;
}

// An entry block: entries of two short fields and labelled senses of glosses.
std::string EntryBlock(uint32_t seed)
{
    static const char* const labels[] = {"noun:", "verb:", "adj:", "adv:", ""};
    const auto& words = Words();
    std::mt19937 rng(seed);
    std::string block;
    for (;;)
    {
        std::string entry;
        const std::string& head = words[rng() % words.size()];
        // An entry starts with the length-prefixed headword, a zero byte and the number of senses
        // (1 to 4).
        entry.push_back(static_cast<char>(head.size()));
        entry += head;
        entry.push_back(0);
        const unsigned senses = 1 + rng() % 4;
        entry.push_back(static_cast<char>(senses));
        for (unsigned s = 0; s < senses; ++s)
        {
            const std::string label = labels[rng() % 5];
            std::string text;
            for (unsigned n = 2 + rng() % 12; n > 0; --n)
            {
                text += words[rng() % words.size()];
                text += (rng() % 5 == 0) ? "; " : " ";
            }
            // The 16-bit length covers label and text but not the label's own length byte: a
            // 5-byte label with 60 bytes of text writes 65, then 5, then the 65 bytes.
            Put16(entry, static_cast<unsigned>(label.size() + text.size()));
            entry.push_back(static_cast<char>(label.size()));
            entry += label;
            entry += text;
        }
        // The entry's size is written twice in front of it, so a 200-byte entry takes 204 bytes of
        // the block.
        std::string framed;
        Put16(framed, static_cast<unsigned>(entry.size()));
        Put16(framed, static_cast<unsigned>(entry.size()));
        framed += entry;
        // The entry that would pass the target is dropped whole, so a block never ends in a
        // partial entry.
        if (block.size() + framed.size() > CN_ENTRY_BLOCK_TARGET)
            break;
        block += framed;
    }
    return block;
}

// Blocks of one kind: 0 word blocks, 1 entry blocks.
const std::vector<std::string>& Plain(int kind)
{
    // Both kinds are built on the first call, whichever is asked for, and then shared. Every
    // method and zlib level therefore works on the same bytes.
    static const std::vector<std::string> blocks[2] = {[]
                                                       {
                                                           std::vector<std::string> v;
                                                           // Sixteen blocks start 997 words apart, at 0, 997,
                                                           // 1994 and so on, to sample different parts of the
                                                           // list.
                                                           for (std::size_t i = 0; i < 16; ++i)
                                                               v.push_back(WordBlock(i * 997));
                                                           return v;
                                                       }(),
                                                       []
                                                       {
                                                           std::vector<std::string> v;
                                                           // Seeds 1 to 16 give sixteen different but
                                                           // repeatable blocks.
                                                           for (uint32_t i = 0; i < 16; ++i)
                                                               v.push_back(EntryBlock(i + 1));
                                                           return v;
                                                       }()};
    return blocks[kind];
}

// The uncompressed total of one pass over the blocks, used both for throughput and as the base of
// the ratio.
std::size_t PlainBytes(int kind)
{
    std::size_t n = 0;
    for (const auto& b : Plain(kind))
        n += b.size();
    return n;
}

// The second benchmark argument indexes this table, so its order and length must agree with the 0
// to 4 registered for BM_Decode.
const ECNBlockMethod kMethods[] = {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel,
                                   eBlockModelLiteral};

// Encoding and allocation happen before the timed loop, so only CNDecodeBlock is measured. One
// iteration decodes all sixteen blocks of the chosen kind.
void BM_Decode(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const ECNBlockMethod method = kMethods[state.range(1)];
    const unsigned targetSize = kind == 0 ? CN_WORD_BLOCK_TARGET : CN_ENTRY_BLOCK_TARGET;
    std::vector<std::vector<unsigned char>> encoded;
    std::size_t compressed = 0;
    for (const auto& p : Plain(kind))
    {
        encoded.push_back(
            CNEncodeBlock(reinterpret_cast<const unsigned char*>(p.data()), p.size(), method));
        compressed += encoded.back().size();
    }
    std::vector<unsigned char> work(CN_WORK_AREA_SIZE), target(targetSize);
    for (auto _ : state)
        for (const auto& block : encoded)
        {
            const int r = CNDecodeBlock(block.data(), static_cast<unsigned>(block.size()),
                                        target.data(), targetSize, work.data(), CN_WORK_AREA_SIZE);
            // A negative result means failure; the case is then reported as an error instead of
            // giving a speed for broken output.
            if (r < 0)
            {
                state.SkipWithError("decode failed");
                return;
            }
            // Keeps the compiler from discarding the decoding because its output is not read.
            benchmark::DoNotOptimize(target.data());
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainBytes(kind)));
    // Compressed size over plain size, so smaller is better: 0.4 means that the blocks shrink to
    // 40 percent.
    state.counters["ratio"] =
        static_cast<double>(compressed) / static_cast<double>(PlainBytes(kind));
    state.SetLabel(std::string(kind == 0 ? "word blocks" : "entry blocks") + ", method " +
                   std::to_string(method));
}

void BM_Inflate(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    std::vector<std::vector<unsigned char>> encoded;
    std::size_t compressed = 0;
    for (const auto& p : Plain(kind))
    {
        // compressBound gives the worst-case size for the buffer; compress2 then replaces size
        // with the real length, to which the buffer is trimmed.
        uLongf size = compressBound(p.size());
        std::vector<unsigned char> out(size);
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>(p.data()), p.size(), level);
        out.resize(size);
        compressed += size;
        encoded.push_back(std::move(out));
    }
    // This one buffer serves both kinds, so the entry block target must be at least as large as a
    // word block.
    std::vector<unsigned char> target(CN_ENTRY_BLOCK_TARGET);
    for (auto _ : state)
        for (const auto& block : encoded)
        {
            // Reset for each block, because uncompress reads it as the room available and
            // overwrites it with the length produced.
            uLongf size = target.size();
            if (uncompress(target.data(), &size, block.data(), block.size()) != Z_OK)
            {
                state.SkipWithError("inflate failed");
                return;
            }
            benchmark::DoNotOptimize(target.data());
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainBytes(kind)));
    state.counters["ratio"] =
        static_cast<double>(compressed) / static_cast<double>(PlainBytes(kind));
    state.SetLabel(std::string(kind == 0 ? "word blocks" : "entry blocks") + ", zlib level " +
                   std::to_string(level));
}

} // namespace

// The first argument is the block kind, the second an index into kMethods, which makes 2 x 5 = 10
// cases.
BENCHMARK(BM_Decode)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}});
// Here the second argument is the zlib level itself, 6 or 9, giving four cases.
BENCHMARK(BM_Inflate)->ArgsProduct({{0, 1}, {6, 9}});

BENCHMARK_MAIN();
