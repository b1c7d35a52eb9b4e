// A small reader of device-independent bitmaps (Windows .bmp files) on raw
// bytes, with read and write access to the pixels of 4-bit pictures and the
// two-flag picture of a language pair. Plain C++: every header field is
// checked against the bytes present before it sizes or indexes anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CDibPicture
{
public:
    struct CColour
    {
        std::uint8_t red = 0, green = 0, blue = 0;
    };

    // Reads a .bmp file (file header, BITMAPINFOHEADER, palette, pixel rows):
    // uncompressed, 1, 4 or 8 bits with a palette, or 24 bits; at most
    // 4096 x 4096 pixels. False (and an empty picture) for anything else.
    bool Parse(const unsigned char* data, std::size_t size, std::string* error = nullptr);
    bool Load(const std::string& path, std::string* error = nullptr);

    bool IsValid() const { return m_width > 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitCount() const { return m_bitCount; }
    const std::vector<CColour>& Palette() const { return m_palette; }

    // 4-bit pixels; rows count from the top of the picture. False outside
    // the picture or for another bit count.
    bool GetPixel4(int row, int x, std::uint8_t& value) const;
    bool SetPixel4(int row, int x, std::uint8_t value);

    // The colour of a pixel (rows from the top); black outside.
    CColour PixelColour(int row, int x) const;
    // Index of a palette picture's pixel; -1 outside or without a palette.
    int PixelIndex(int row, int x) const;

    // A blank 4-bit picture of the given size whose pixels all hold index.
    static CDibPicture Blank4(int width, int height, const std::vector<CColour>& palette,
                              std::uint8_t index);

private:
    std::size_t RowBytes() const;
    std::size_t Offset(int row) const; // of a top-down row in m_bits

    int m_width = 0;
    int m_height = 0;
    bool m_topDown = false;
    int m_bitCount = 0;
    std::vector<CColour> m_palette;
    std::vector<unsigned char> m_bits; // rows as stored, padded to 32 bits
};

// The picture of a language pair: the second flag's pixels are copied over
// the first's in the triangle below the diagonal from the top right to the
// bottom left (second's row i, column x where h2 - i < x, into the first at
// row i + h1 - h2). Both must be 4-bit; false (first unchanged) otherwise.
bool CombineFlags4(CDibPicture& first, const CDibPicture& second);
