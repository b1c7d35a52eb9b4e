// Reads one stored block (16-bit stored length, then codec data) at a file
// offset and decodes it.
#pragma once

#include <cstddef>
#include <vector>

namespace dict
{

// Decodes the block at offset of a mapped file into target (resized to
// targetSize and cleared first, so the result never depends on what the
// buffer held before). Answers the decoded length, or -1 when the block lies
// outside the file or does not decode.
int DecodeBlockAt(const unsigned char* file, std::size_t fileSize, std::size_t offset,
                  std::vector<unsigned char>& target, std::size_t targetSize,
                  std::vector<unsigned char>& work);

} // namespace dict
