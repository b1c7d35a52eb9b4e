// A key file and an entry file of any bytes (the first four input bytes give
// the key file's length, little-endian, cut to what follows): opening either
// fails softly, and whatever opens reads every word and entry inside its
// mapping, and finds only words it holds.
#include "dict/atxfile.h"
#include "dict/keyfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string WriteTemp(const char* suffix, const uint8_t* data, size_t size)
{
    const std::string path = std::string("/tmp/crucinet-fuzz-") + std::to_string(getpid()) + suffix;
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
// A search finds a word the file holds, or says the text sorts after every
// word, or finds nothing.
void FindOnlyHeldWords(CKeyFile& key, const std::string& text)
{
    const std::uint32_t found = key.FindWord(text);
    if (found > key.WordCount() && found != CKeyFile::kAfterLastWord)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t stated = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                          static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
    const size_t split = stated < size - 4 ? stated : size - 4;
    const std::string keyPath = WriteTemp(".key", data + 4, split);
    const std::string atxPath = WriteTemp(".atx", data + 4 + split, size - 4 - split);

    CKeyFile key;
    CAtxFile atx;
    const bool haveAtx = atx.Open(atxPath);
    if (key.Open(keyPath))
    {
        const int64_t count = key.WordCount() < 4096 ? key.WordCount() : 4096;
        for (int64_t n = 1; n <= count; ++n)
        {
            std::string word;
            key.GetWord(n, word);
            std::uint32_t ref = 0;
            if (haveAtx && key.EntryRef(n, ref))
                atx.GetEntry(ref);
            FindOnlyHeldWords(key, word);
        }
        for (const char* probe : {"", "a", "e", "m", "zzzz"})
            FindOnlyHeldWords(key, probe);
    }
    std::remove(keyPath.c_str());
    std::remove(atxPath.c_str());
    return 0;
}
