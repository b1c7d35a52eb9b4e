/*
 * Converts a font description to and from a fixed byte record, and supplies the character set and
 * height values that go into one. ToBytes and FromBytes must agree on the offsets: five 32-bit
 * numbers from 0, eight single bytes from 20, the face name from 28. Equality is defined through
 * the same bytes.
 */
#include "dict/fontrecord.h"

#include "dict/bytes.h"

#include <cstdlib>

std::array<unsigned char, CFontRecord::kSize> CFontRecord::ToBytes() const
{
    // Zero filling supplies the padding and the terminator after a short face name.
    std::array<unsigned char, kSize> b{};
    const std::int32_t numbers[5] = {m_height, m_width, m_escapement, m_orientation, m_weight};
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            b[4 * i + k] =
                static_cast<unsigned char>(static_cast<std::uint32_t>(numbers[i]) >> (8 * k));
    const std::uint8_t bytes[8] = {m_italic,       m_underline,     m_strikeOut, m_charSet,
                                   m_outPrecision, m_clipPrecision, m_quality,   m_pitchAndFamily};
    for (std::size_t i = 0; i < 8; ++i)
        b[20 + i] = bytes[i];
    for (std::size_t i = 0; i < m_faceName.size() && i < kFaceSize - 1; ++i)
        b[28 + i] = static_cast<unsigned char>(m_faceName[i]);
    return b;
}

bool CFontRecord::FromBytes(const unsigned char* data, std::size_t length)
{
    // Checked before anything is assigned, so a record of the wrong length leaves the font as it
    // was.
    if (data == nullptr || length != kSize)
        return false;
    std::int32_t* numbers[5] = {&m_height, &m_width, &m_escapement, &m_orientation, &m_weight};
    for (std::size_t i = 0; i < 5; ++i)
    {
        std::uint32_t v = 0;
        dict::ReadU32(data, length, 4 * i, v);
        *numbers[i] = static_cast<std::int32_t>(v);
    }
    std::uint8_t* bytes[8] = {&m_italic,       &m_underline,     &m_strikeOut, &m_charSet,
                              &m_outPrecision, &m_clipPrecision, &m_quality,   &m_pitchAndFamily};
    for (std::size_t i = 0; i < 8; ++i)
        *bytes[i] = data[20 + i];
    std::size_t n = 0;
    while (n < kFaceSize && data[28 + n] != 0)
        ++n;
    // A name field without a zero byte loses its last character, which keeps room for the
    // terminator ToBytes writes.
    m_faceName.assign(reinterpret_cast<const char*>(data + 28), n < kFaceSize ? n : kFaceSize - 1);
    return true;
}

bool CFontRecord::operator==(const CFontRecord& other) const
{
    // Names that differ only past the stored length compare equal.
    return ToBytes() == other.ToBytes();
}

int CharsetOfCodePage(int codePage)
{
    switch (codePage)
    {
    case 1252:
        return 0; // western
    case 1250:
        return 238; // central European
    case 1251:
        return 204; // Cyrillic
    case 1253:
        return 161; // Greek
    case 1254:
        return 162; // Turkish
    case 932:
        return 128; // Japanese
    case 936:
        return 134; // simplified Chinese
    default:
        return 1; // the system's default set
    }
}

std::int32_t FontHeightOfPoints(std::int32_t points, int pixelsPerInch)
{
    const long long product = static_cast<long long>(points) * pixelsPerInch;
    // Adding half of 72 rounds to the nearest pixel: 10 points at 96 per inch is 960, then 996 /
    // 72 = 13, returned as -13. Working on the absolute value rounds both signs alike.
    const long long rounded = (std::llabs(product) + 36) / 72;
    const long long value = product < 0 ? -rounded : rounded;
    return static_cast<std::int32_t>(-value);
}
