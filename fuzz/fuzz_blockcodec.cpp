// Block codec under fuzzing: any bytes decode without reading or writing out of
// bounds, and any bytes encoded by each method decode back to themselves.
#include "codec/blockcodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > CN_MAX_BLOCK_INPUT)
        return 0;
    // Exact-size heap copies, so a read past the input is caught.
    const std::vector<unsigned char> block(data, data + size);
    std::vector<unsigned char> work(CN_MIN_WORK_AREA_SIZE);
    for (unsigned targetSize : {0u, 7u, CN_WORD_BLOCK_TARGET, CN_ENTRY_BLOCK_TARGET})
    {
        std::vector<unsigned char> target(targetSize);
        const int r = CNDecodeBlock(block.data(), static_cast<unsigned>(size), target.data(),
                                    targetSize, work.data(), CN_MIN_WORK_AREA_SIZE);
        if (r < CN_DECODE_WORK_TOO_SMALL || r > static_cast<int>(targetSize))
            std::abort();
    }

    // Round trip of the input as plain text through every method (short inputs
    // keep the runs fast; the unit tests cover long ones).
    if (size > 4096)
        return 0;
    for (ECNBlockMethod method :
         {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel, eBlockModelLiteral})
    {
        const std::vector<unsigned char> encoded = CNEncodeBlock(data, size, method);
        if (encoded.empty())
            continue;
        std::vector<unsigned char> target(size);
        const int r =
            CNDecodeBlock(encoded.data(), static_cast<unsigned>(encoded.size()), target.data(),
                          static_cast<unsigned>(size), work.data(), CN_MIN_WORK_AREA_SIZE);
        if (r != static_cast<int>(size) || std::memcmp(target.data(), data, size) != 0)
            std::abort();
    }
    return 0;
}
