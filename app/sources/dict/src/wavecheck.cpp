/*
 * Checks that bytes form a RIFF wave with plain PCM samples, by walking the chunks until the data
 * chunk. Each size is compared with the room left before the position moves, and a valid format
 * chunk must come before the samples.
 */
#include "dict/wavecheck.h"

#include "dict/bytes.h"

#include <cstdint>
#include <cstring>

namespace dict
{

namespace
{

bool IsTag(const unsigned char* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

bool SoundFormat(const unsigned char* chunk, std::size_t size)
{
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, align = 0, bits = 0;
    if (size < 16 || !ReadU16(chunk, size, 0, format) || !ReadU16(chunk, size, 2, channels) ||
        !ReadU32(chunk, size, 4, rate) || !ReadU32(chunk, size, 8, byteRate) ||
        !ReadU16(chunk, size, 12, align) || !ReadU16(chunk, size, 14, bits))
        return false;
    if (format != 1 || channels < 1 || channels > 8 || rate < 1 || rate > 384000)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The derived fields must match: 16-bit stereo at 44100 needs align 4 and byteRate 176400. The
    // limits above keep these products within 32 bits.
    return align == channels * (bits / 8) && byteRate == rate * align;
}

} // namespace

bool IsWellFormedWave(const unsigned char* data, std::size_t size)
{
    std::uint32_t riffSize = 0;
    if (data == nullptr || size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE") ||
        !ReadU32(data, size, 4, riffSize))
        return false;
    // The RIFF chunk holds the form type and the chunks; it must lie inside.
    if (riffSize < 4 || riffSize > size - 8)
        return false;
    // riffSize does not count the first 8 bytes: 36 gives end 44. Bytes after end are ignored.
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);
    std::size_t at = 12;
    bool haveFormat = false;
    while (at < end)
    {
        std::uint32_t chunkSize = 0;
        if (end - at < 8 || !ReadU32(data, end, at + 4, chunkSize))
            return false;
        const unsigned char* tag = data + at;
        at += 8;
        // Comparing with end - at, not adding to at, avoids an overflow with a huge chunkSize.
        if (chunkSize > end - at)
            return false;
        if (IsTag(tag, "fmt "))
        {
            if (haveFormat || !SoundFormat(data + at, chunkSize))
                return false;
            haveFormat = true;
        }
        else if (IsTag(tag, "data"))
        {
            // The samples come after their format; a last odd chunk may lack its pad byte.
            return haveFormat;
        }
        at += chunkSize;
        // Chunks start at even offsets, so a chunk of 5 bytes takes 6.
        if ((chunkSize & 1) != 0 && at < end)
            ++at;
    }
    return false;
}

} // namespace dict
