// Bounds-checked little-endian reads from a byte range read from outside.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dict
{

inline bool ReadU8(const unsigned char* data, std::size_t size, std::size_t offset,
                   std::uint32_t& out)
{
    if (offset >= size)
        return false;
    out = data[offset];
    return true;
}

inline bool ReadU16(const unsigned char* data, std::size_t size, std::size_t offset,
                    std::uint32_t& out)
{
    if (size < 2 || offset > size - 2)
        return false;
    out = static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1])
                                                         << 8;
    return true;
}

inline bool ReadU32(const unsigned char* data, std::size_t size, std::size_t offset,
                    std::uint32_t& out)
{
    if (size < 4 || offset > size - 4)
        return false;
    out = static_cast<std::uint32_t>(data[offset]) |
          static_cast<std::uint32_t>(data[offset + 1]) << 8 |
          static_cast<std::uint32_t>(data[offset + 2]) << 16 |
          static_cast<std::uint32_t>(data[offset + 3]) << 24;
    return true;
}

// True when [offset, offset + length) lies inside a range of size bytes.
inline bool InRange(std::size_t size, std::size_t offset, std::size_t length)
{
    return offset <= size && length <= size - offset;
}

// The archive count form: a 16-bit count below 0xFFFF, else 0xFFFF and a
// 32-bit count. headerBytes answers 2 or 6.
inline bool ReadArchiveCount(const unsigned char* data, std::size_t size, std::size_t offset,
                             std::uint32_t& count, std::size_t& headerBytes)
{
    std::uint32_t c16 = 0;
    if (!ReadU16(data, size, offset, c16))
        return false;
    if (c16 != 0xFFFF)
    {
        count = c16;
        headerBytes = 2;
        return true;
    }
    if (!ReadU32(data, size, offset + 2, count))
        return false;
    headerBytes = 6;
    return true;
}

} // namespace dict
