// The dictionary block codec: every word block and entry block of a dictionary
// is stored as a 16-bit stored length followed by that many bytes of block data,
// which this decoder turns back into plain bytes. The encoder writes block data
// that the decoder reads back (the dictionary compiler uses it).
#pragma once

#include <cstddef>
#include <vector>

// Work area the dictionary readers hand the decoder, and its minimum size.
constexpr unsigned CN_WORK_AREA_SIZE = 65500;
constexpr unsigned CN_MIN_WORK_AREA_SIZE = 7168;
// Longest block data the decoder accepts.
constexpr unsigned CN_MAX_BLOCK_INPUT = 65000;
// Target sizes of word blocks and entry blocks.
constexpr unsigned CN_WORD_BLOCK_TARGET = 8192;
constexpr unsigned CN_ENTRY_BLOCK_TARGET = 30000;

// Negative results of CNDecodeBlock.
constexpr int CN_DECODE_CORRUPT = -1;
constexpr int CN_DECODE_UNSUPPORTED = -2;
constexpr int CN_DECODE_INPUT_TOO_LONG = -3;
constexpr int CN_DECODE_WORK_TOO_SMALL = -4;

// Decodes one block (data: storedLength bytes of block data, without the 16-bit
// length) into target. Answers the number of bytes produced (>= 0), or
// -1 corrupt data, -2 method not supported, -3 input longer than 65000 bytes,
// -4 work area smaller than 7168 bytes. Reads only the storedLength bytes of
// data and writes only inside target (which it clears first, so a block always
// decodes to the same bytes whatever the buffer held); work holds the models.
int CNDecodeBlock(const unsigned char* data, unsigned storedLength, unsigned char* target,
                  unsigned targetSize, unsigned char* work, unsigned workSize);

// Block forms the encoder writes: stored (scrambled) and the four compressed variants.
enum ECNBlockMethod
{
    eBlockStored = 254,
    eBlockGamma = 4,       // symbols as gamma codes
    eBlockRanked = 5,      // lengths as ranks of an adaptive rank list
    eBlockModel = 6,       // lengths and distances by adaptive models, literals plain
    eBlockModelLiteral = 7 // lengths, distances and literals by adaptive models
};

// Encodes size bytes of plain data as block data of the given form (without the
// 16-bit stored length). Answers an empty vector when the result would be longer
// than the decoder accepts (65000 bytes) or the method is not one of the above.
std::vector<unsigned char> CNEncodeBlock(const unsigned char* plain, std::size_t size,
                                         ECNBlockMethod method);
