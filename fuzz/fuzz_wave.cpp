// The sound check under fuzzing: any bytes are judged without reading out of
// bounds, and what it accepts holds its RIFF chunk inside the bytes.
#include "dict/wavecheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size heap copy, so a read past the input is caught.
    const std::vector<unsigned char> bytes(data, data + size);
    if (!dict::IsWellFormedWave(bytes.data(), bytes.size()))
        return 0;
    const std::uint32_t riff = static_cast<std::uint32_t>(bytes[4]) | bytes[5] << 8 |
                               bytes[6] << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || riff > size - 8)
        std::abort();
    return 0;
}
