// The bitmap reader: header checks against the bytes present, 4-bit pixel
// access, and the two-flag picture.
#include "dib/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// Writes x in little-endian order, as bitmap headers store it: 5000 (0x1388) becomes 88 13 00 00.
// The four bytes from at on must already exist in v.
void Put32(std::vector<unsigned char>& v, std::size_t at, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(x >> (8 * i));
}

// A bottom-up bitmap file of the given size and bit count, pixels zero.
std::vector<unsigned char> Bitmap(int width, int height, int bits)
{
    // Up to 8 bits a pixel is a palette index, so 4 bits need 16 entries and 8 bits 256; 24-bit
    // pixels hold their colour themselves and get no palette.
    const std::size_t colours = bits <= 8 ? (1u << bits) : 0;
    // Rows are padded to whole groups of four bytes: 16 pixels of 4 bits fill 8 bytes, while 3
    // pixels of 24 bits need 9 and take 12.
    const std::size_t row =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    // File header, info header, then four bytes per palette entry.
    const std::size_t offset = 14 + 40 + colours * 4;
    std::vector<unsigned char> v(offset +
                                 row * static_cast<std::size_t>(height < 0 ? -height : height));
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, static_cast<std::uint32_t>(v.size()));
    Put32(v, 10, static_cast<std::uint32_t>(offset));
    Put32(v, 14, 40);
    Put32(v, 18, static_cast<std::uint32_t>(width));
    Put32(v, 22, static_cast<std::uint32_t>(height));
    v[26] = 1;
    v[28] = static_cast<unsigned char>(bits);
    // Entries are stored blue, green, red, so red is the third byte. From index 16 on the product
    // wraps at 256.
    for (std::size_t i = 0; i < colours; ++i)
        v[54 + 4 * i + 2] = static_cast<unsigned char>(i * 16); // red = index * 16
    return v;
}

TEST(Dib, FourBitPixels)
{
    std::vector<unsigned char> file = Bitmap(16, 2, 4);
    // The 64 is the palette, 16 entries of 4 bytes, so the pixels start at byte 118.
    const std::size_t bits = 14 + 40 + 64;
    // Each row takes 8 bytes and the bottom one is stored first, which puts row 0 in the second
    // group. A byte holds two pixels, the left one in its high nibble.
    file[bits + 8 + 1] = 0x5A; // last stored row (row 0 from the top), byte 1
    file[bits + 2] = 0xC3;     // first stored row (row 1), byte 2
    CDibPicture p;
    ASSERT_TRUE(p.Parse(file.data(), file.size()));
    EXPECT_EQ(p.Width(), 16);
    EXPECT_EQ(p.Height(), 2);
    std::uint8_t v = 0;
    ASSERT_TRUE(p.GetPixel4(0, 3, v));
    EXPECT_EQ(v, 0xA); // pixel 3: the low nibble of byte 1
    ASSERT_TRUE(p.GetPixel4(0, 2, v));
    EXPECT_EQ(v, 0x5);
    // Pixel 5 shares its byte with pixel 4: C3 must become CA, so pixel 4 still reads C
    // afterwards.
    ASSERT_TRUE(p.SetPixel4(1, 5, 0xA)); // keeps the high nibble of byte 2
    ASSERT_TRUE(p.GetPixel4(1, 4, v));
    EXPECT_EQ(v, 0xC);
    ASSERT_TRUE(p.GetPixel4(1, 5, v));
    EXPECT_EQ(v, 0xA);
    // Index 10 looked up in the palette from Bitmap: 10 * 16 = 0xA0.
    EXPECT_EQ(p.PixelColour(1, 5).red, 0xA0);
    EXPECT_FALSE(p.GetPixel4(0, 16, v)); // beyond the padded row of 8 bytes
    EXPECT_FALSE(p.GetPixel4(2, 0, v));
    EXPECT_FALSE(p.SetPixel4(-1, 0, 1));
    EXPECT_EQ(p.Palette().size(), 16u);
}

// Starts from a file that parses and spoils one thing at a time, so each refusal can be put down
// to that change.
TEST(Dib, HeaderFieldsAreChecked)
{
    const std::vector<unsigned char> good = Bitmap(16, 14, 4);
    CDibPicture p;
    ASSERT_TRUE(p.Parse(good.data(), good.size()));
    // Tries every shorter length, from no bytes up to one byte missing; even a cut in the last
    // pixel row must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(CDibPicture().Parse(good.data(), n)) << "truncated to " << n;

    // Each case overwrites one header field at its byte offset. The palette covers bytes 54 to
    // 117, so a pixel offset of 60 falls inside it, and 9999 lies beyond the file's 230 bytes.
    struct
    {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } const cases[] = {
        {"info header too large", 14, 5000},
        {"width 0", 18, 0},
        {"width too large", 18, 5000},
        {"height 0", 22, 0},
        {"bit count 3", 28, 3},
        {"compressed", 30, 2},
        {"bits offset past the end", 10, 9999},
        {"bits offset inside the palette", 10, 60},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> bad = good;
        // The bit count is a two-byte field with the compression field close behind at 30, so only
        // its low byte is changed.
        if (c.at == 28)
            bad[28] = static_cast<unsigned char>(c.value);
        else
            Put32(bad, c.at, c.value);
        EXPECT_FALSE(CDibPicture().Parse(bad.data(), bad.size())) << c.what;
    }
    const std::vector<unsigned char> eight = Bitmap(3, 3, 8);
    // Parses into the same object again: the palette size must be that of the new file, not the 16
    // entries left from before.
    ASSERT_TRUE(p.Parse(eight.data(), eight.size()));
    EXPECT_EQ(p.Palette().size(), 256u);
    const std::vector<unsigned char> deep = Bitmap(3, 3, 24);
    ASSERT_TRUE(p.Parse(deep.data(), deep.size()));
    EXPECT_TRUE(p.Palette().empty());
    std::uint8_t v = 0;
    EXPECT_FALSE(p.GetPixel4(0, 0, v)); // not a 4-bit picture
}

TEST(Dib, TwoFlagTriangle)
{
    const std::vector<unsigned char> file = Bitmap(16, 16, 4);
    CDibPicture first, second;
    ASSERT_TRUE(first.Parse(file.data(), file.size()));
    ASSERT_TRUE(second.Parse(file.data(), file.size()));
    // The two pictures are filled with different values, so each pixel read after combining shows
    // which one it came from.
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 16; ++x)
        {
            first.SetPixel4(row, x, 1);
            second.SetPixel4(row, x, 2);
        }
    // The result is read from first. It holds the second picture's value where x > 16 - row: row
    // 15 changes from x = 2 on, row 8 from x = 9 on. The checks below sit on both sides of that
    // edge.
    ASSERT_TRUE(CombineFlags4(first, second));
    std::uint8_t v = 0;
    for (int x = 0; x < 16; ++x)
    {
        first.GetPixel4(0, x, v);
        EXPECT_EQ(v, 1) << x; // 16 - 0 < x never holds
    }
    first.GetPixel4(15, 2, v);
    EXPECT_EQ(v, 2);
    first.GetPixel4(15, 1, v);
    EXPECT_EQ(v, 1);
    first.GetPixel4(8, 9, v);
    EXPECT_EQ(v, 2);
    first.GetPixel4(8, 8, v);
    EXPECT_EQ(v, 1);

    // Same size as the others but 24 bits deep, so the bit count alone is the reason for the
    // refusal.
    const std::vector<unsigned char> deep = Bitmap(16, 16, 24);
    CDibPicture rgb;
    ASSERT_TRUE(rgb.Parse(deep.data(), deep.size()));
    EXPECT_FALSE(CombineFlags4(first, rgb));
}

} // namespace
