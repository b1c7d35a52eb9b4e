/*
 * Decodes one compressed block, stored in the file's bytes as a 16-bit length and the data, and
 * returns the number of bytes produced or -1.
 */
#include "dict/blockreader.h"

#include "codec/blockcodec.h"
#include "dict/bytes.h"

#include <algorithm>

namespace dict
{

int DecodeBlockAt(const unsigned char* file, std::size_t fileSize, std::size_t offset,
                  std::vector<unsigned char>& target, std::size_t targetSize,
                  std::vector<unsigned char>& work)
{
    std::uint32_t storedLength = 0;
    if (!ReadU16(file, fileSize, offset, storedLength) ||
        !InRange(fileSize, offset + 2, storedLength))
        return -1;
    // The target always gets its full size, zero-filled, so only the returned count tells where
    // the decoded data ends.
    target.assign(targetSize, 0);
    // The work area only grows, so callers can reuse it between blocks.
    if (work.size() < CN_WORK_AREA_SIZE)
        work.resize(CN_WORK_AREA_SIZE);
    const int produced = CNDecodeBlock(file + offset + 2, storedLength, target.data(),
                                       static_cast<unsigned>(targetSize), work.data(),
                                       static_cast<unsigned>(work.size()));
    if (produced < 0 || static_cast<std::size_t>(produced) > targetSize)
        return -1;
    return produced;
}

} // namespace dict
