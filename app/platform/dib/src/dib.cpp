/*
 * Reads a bitmap from memory or from a file and gives access to its pixels by row and column. Load
 * hands the bytes of the file to Parse, which checks the headers and copies palette and rows into
 * the picture. The rows keep their stored order and packing; the accessors find a pixel through
 * Offset and RowBytes, which rely on the size, bit count and row direction set beforehand.
 * CombineFlags4 works on two finished pictures through the 4-bit accessors alone.
 */
#include "dib/dib.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace
{

// Little-endian whatever the host's byte order, and free of alignment needs because it reads
// single bytes: 36 00 (hex) gives 54.
std::uint32_t U16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t U32(const unsigned char* p)
{
    return U16(p) | U16(p + 2) << 16;
}

// Always returns false, so a caller can set the message and leave in one statement.
bool Fail(std::string* error, const char* why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

// Bounds the memory of a picture: 4096 pixels of 24 bits make rows of 12288 bytes, and 4096 such
// rows take 48 MiB, so the size products cannot overflow.
constexpr int kMaxSide = 4096;

} // namespace

bool CDibPicture::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "the file cannot be opened");
    // An empty file gives an empty vector, which Parse refuses by its size.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    return Parse(bytes.data(), bytes.size(), error);
}

bool CDibPicture::Parse(const unsigned char* data, std::size_t size, std::string* error)
{
    *this = CDibPicture();
    // 14 bytes of file header and 40 of info header; with these present, the fixed offsets read
    // below stay inside the data.
    if (data == nullptr || size < 14 + 40 || data[0] != 'B' || data[1] != 'M')
        return Fail(error, "not a bitmap file");
    const std::uint32_t bitsOffset = U32(data + 10);
    const unsigned char* info = data + 14;
    const std::uint32_t infoSize = U32(info);
    // The subtraction cannot wrap after the size check above. Longer info headers pass too, as the
    // fields used here lie in the first 40 bytes.
    if (infoSize < 40 || infoSize > size - 14)
        return Fail(error, "the info header does not fit");
    const auto width = static_cast<std::int32_t>(U32(info + 4));
    const auto height = static_cast<std::int32_t>(U32(info + 8));
    const std::uint32_t planes = U16(info + 12);
    const std::uint32_t bitCount = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    std::uint32_t colours = U32(info + 32);
    if (planes != 1 || compression != 0)
        return Fail(error, "compressed or multi-plane bitmaps are not read");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return Fail(error, "unsupported bit count");
    // The lower bound on the height also makes its negation below free of overflow.
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide)
        return Fail(error, "bad dimensions");
    // 16 colours for 4 bits, none for 24. A stored count of 0 means the full palette, and a count
    // above the maximum is cut to it.
    const std::uint32_t maxColours = bitCount <= 8 ? 1u << bitCount : 0u;
    if (colours == 0 || colours > maxColours)
        colours = maxColours;
    const std::size_t paletteStart = 14 + static_cast<std::size_t>(infoSize);
    if (static_cast<std::size_t>(colours) * 4 > size - paletteStart)
        return Fail(error, "the palette does not fit");
    // RowBytes computes from these members, so they are set before the last check, which has to
    // empty the picture again when it fails.
    m_width = width;
    m_height = height < 0 ? -height : height;
    m_topDown = height < 0;
    m_bitCount = static_cast<int>(bitCount);
    const std::size_t imageBytes = RowBytes() * static_cast<std::size_t>(m_height);
    if (bitsOffset < paletteStart + colours * 4u || bitsOffset > size ||
        imageBytes > size - bitsOffset)
    {
        *this = CDibPicture();
        return Fail(error, "the pixel rows do not fit");
    }
    for (std::uint32_t i = 0; i < colours; ++i)
    {
        // A palette entry is stored as blue, green, red and an unused byte.
        const unsigned char* q = data + paletteStart + 4 * i;
        m_palette.push_back({q[2], q[1], q[0]});
    }
    if (m_palette.size() < maxColours)
        m_palette.resize(maxColours); // indices beyond the stored colours are black
    m_bits.assign(data + bitsOffset, data + bitsOffset + imageBytes);
    return true;
}

std::size_t CDibPicture::RowBytes() const
{
    // Rounds the bits of a row up to whole 32-bit words: 10 pixels of 4 bits are 40 bits, so two
    // words, 8 bytes.
    return ((static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_bitCount) + 31) / 32) *
           4;
}

std::size_t CDibPicture::Offset(int row) const
{
    // Bottom-up files store the lowest row first: with a height of 32, row 0 is stored row 31.
    const int stored = m_topDown ? row : m_height - row - 1;
    return static_cast<std::size_t>(stored) * RowBytes();
}

bool CDibPicture::GetPixel4(int row, int x, std::uint8_t& value) const
{
    if (m_bitCount != 4 || row < 0 || row >= m_height || x < 0 ||
        static_cast<std::size_t>(x) / 2 >= RowBytes())
        return false;
    const unsigned char byte = m_bits[Offset(row) + static_cast<std::size_t>(x) / 2];
    // The left pixel of a pair sits in the high half: A3 (hex) holds 10 at even x and 3 at odd x.
    value = static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    return true;
}

bool CDibPicture::SetPixel4(int row, int x, std::uint8_t value)
{
    if (m_bitCount != 4 || row < 0 || row >= m_height || x < 0 ||
        static_cast<std::size_t>(x) / 2 >= RowBytes())
        return false;
    unsigned char& byte = m_bits[Offset(row) + static_cast<std::size_t>(x) / 2];
    // Replaces one half of the byte and keeps the neighbour's; writing 5 at an even x turns A3
    // into 53 (hex).
    byte = x % 2 == 0 ? static_cast<unsigned char>((byte & 0x0F) | (value & 0x0F) << 4)
                      : static_cast<unsigned char>((byte & 0xF0) | (value & 0x0F));
    return true;
}

int CDibPicture::PixelIndex(int row, int x) const
{
    if (m_bitCount > 8 || row < 0 || row >= m_height || x < 0 || x >= m_width)
        return -1;
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_bitCount);
    const unsigned char byte = m_bits[Offset(row) + bit / 8];
    // The leftmost pixel takes the highest bits. With 1 bit per pixel, x = 10 is bit 2 of byte 1,
    // so the shift is 8 - 1 - 2 = 5.
    const int shift = 8 - m_bitCount - static_cast<int>(bit % 8);
    return (byte >> shift) & ((1 << m_bitCount) - 1);
}

CDibPicture::CColour CDibPicture::PixelColour(int row, int x) const
{
    if (row < 0 || row >= m_height || x < 0 || x >= m_width)
        return {};
    if (m_bitCount == 24)
    {
        const unsigned char* p = &m_bits[Offset(row) + static_cast<std::size_t>(x) * 3];
        return {p[2], p[1], p[0]};
    }
    const int index = PixelIndex(row, x);
    return index >= 0 && static_cast<std::size_t>(index) < m_palette.size()
               ? m_palette[static_cast<std::size_t>(index)]
               : CColour{};
}

CDibPicture CDibPicture::Blank4(int width, int height, const std::vector<CColour>& palette,
                                std::uint8_t index)
{
    CDibPicture p;
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return p;
    p.m_width = width;
    p.m_height = height;
    p.m_bitCount = 4;
    p.m_palette = palette;
    // Gives each 4-bit index an entry: a shorter palette is filled up with black, a longer one
    // cut.
    p.m_palette.resize(16);
    p.m_bits.assign(p.RowBytes() * static_cast<std::size_t>(height),
                    static_cast<unsigned char>((index & 0x0F) << 4 | (index & 0x0F)));
    return p;
}

bool CombineFlags4(CDibPicture& first, const CDibPicture& second)
{
    if (first.BitCount() != 4 || second.BitCount() != 4)
        return false;
    const int h1 = first.Height();
    const int h2 = second.Height();
    for (int i = 0; i < h2; ++i)
        for (int x = 0; x < second.Width(); ++x)
        {
            // Indices are copied, not colours, so the result shows them in the first picture's
            // palette. The pictures are aligned at the bottom: with heights 20 and 16, row 0 of
            // the second lands in row 4.
            std::uint8_t value = 0;
            if (h2 - i < x && second.GetPixel4(i, x, value))
                first.SetPixel4(i + h1 - h2, x, value); // outside the first: nothing
        }
    return true;
}
