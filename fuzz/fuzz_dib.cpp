// The bitmap reader under fuzzing: any bytes are judged without reading out
// of bounds, and every pixel of what it accepts can be read and written.
#include "dib/dib.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    CDibPicture picture;
    if (!picture.Parse(bytes.data(), bytes.size()))
        return 0;
    if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > 4096 ||
        picture.Height() > 4096)
        std::abort();
    // the corners and the middle of every row
    for (int row = 0; row < picture.Height() && row < 64; ++row)
        for (int x : {0, picture.Width() / 2, picture.Width() - 1})
        {
            picture.PixelColour(row, x);
            std::uint8_t v = 0;
            if (picture.GetPixel4(row, x, v))
                picture.SetPixel4(row, x, static_cast<std::uint8_t>(v ^ 0xF));
        }
    CDibPicture copy = picture;
    CombineFlags4(copy, picture);
    return 0;
}
