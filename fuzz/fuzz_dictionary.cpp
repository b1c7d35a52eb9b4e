// A key file and an entry file of any bytes (the first input byte says where
// the key file ends): opening either fails softly, and whatever opens reads
// every word and entry inside its mapping.
#include "dict/atxfile.h"
#include "dict/keyfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t split = size <= 1 ? 0 : (static_cast<size_t>(data[0]) * (size - 1)) / 255;
    const std::string keyPath = WriteTemp(".key", data + 1, split);
    const std::string atxPath = WriteTemp(".atx", data + 1 + split, size - 1 - split);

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
            key.FindWord(word);
        }
        key.FindWord("");
        key.FindWord("zzzz");
    }
    std::remove(keyPath.c_str());
    std::remove(atxPath.c_str());
    return 0;
}
