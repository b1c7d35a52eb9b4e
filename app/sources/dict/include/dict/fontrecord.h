// A font as the 60-byte logical font record (height, width, escapement,
// orientation, weight as 32-bit numbers; italic, underline, strike-out,
// character set, output precision, clip precision, quality, pitch and family
// as bytes; a 32-byte face name), little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct CFontRecord
{
    static constexpr std::size_t kSize = 60;
    static constexpr std::size_t kFaceSize = 32;

    std::int32_t m_height = -13;
    std::int32_t m_width = 0;
    std::int32_t m_escapement = 0;
    std::int32_t m_orientation = 0;
    std::int32_t m_weight = 0;
    std::uint8_t m_italic = 0;
    std::uint8_t m_underline = 0;
    std::uint8_t m_strikeOut = 0;
    std::uint8_t m_charSet = 0;
    std::uint8_t m_outPrecision = 4;
    std::uint8_t m_clipPrecision = 0;
    std::uint8_t m_quality = 2;
    std::uint8_t m_pitchAndFamily = 0x22;
    std::string m_faceName = "Arial"; // at most 31 bytes are kept

    std::array<unsigned char, kSize> ToBytes() const;
    // False (record unchanged) unless length is exactly kSize.
    bool FromBytes(const unsigned char* data, std::size_t length);

    bool operator==(const CFontRecord& other) const;
    bool operator!=(const CFontRecord& other) const { return !(*this == other); }
};

// Character set byte of a code page's fonts (1 for one without its own).
int CharsetOfCodePage(int codePage);

// -(points * pixelsPerInch / 72) rounded to nearest, halves away from zero.
std::int32_t FontHeightOfPoints(std::int32_t points, int pixelsPerInch);
