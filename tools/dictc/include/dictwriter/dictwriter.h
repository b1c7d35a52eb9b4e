// Writes dictionaries: a key file (*.key) and an entry file (*.atx), and for
// themes a second pair (*.tky, *.tax). What it writes, the readers of
// crucinet_dict read back; files are written to a temporary name and renamed
// over the target, so a failed run leaves no half-written dictionary.
#pragma once

#include "codec/blockcodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dictc
{

struct CSenseSource
{
    std::string label; // 8-bit, translation code page; at most 255 bytes
    std::string text;
};

struct CEntrySource
{
    std::string headword;             // 8-bit, word code page; 1..255 bytes
    std::vector<unsigned char> entry; // the entry as readers answer it
};

struct CFontSource
{
    std::string face; // empty: readers use their default fonts
    std::int32_t points = 0;
    int charset = 0;
};

struct CWriterOptions
{
    int storedId = 0x0201; // as written into the key file (ids <= 256 are older ids)
    ECNBlockMethod method = eBlockModelLiteral;
    std::uint32_t wordsPerBlock = 0; // 0: as many as fit, at most kDefaultMaxWordsPerBlock
    std::string displayName;         // at most 43 bytes
    int listingLevel = 0;
    CFontSource wordFont;
    CFontSource translationFont;
    // Entries beginning with "{\rtf1" are stored with RTF tokens.
    bool tokenizeRtf = true;
};

constexpr std::uint32_t kDefaultMaxWordsPerBlock = 128;
// Longest entry the writer stores (an entry and its 4-byte head fill at most
// one entry block).
constexpr std::size_t kMaxEntryBytes = CN_ENTRY_BLOCK_TARGET - 4;

// A bilingual entry: first field, second field, sense count, senses. Senses
// that no longer fit kMaxEntryBytes (or beyond 255) are dropped; labels are
// cut to 255 bytes.
std::vector<unsigned char> MakeBilingualEntry(std::string_view first, std::string_view second,
                                              const std::vector<CSenseSource>& senses);
// A theme entry: the name, one byte 0, then the 16-bit word numbers.
std::vector<unsigned char> MakeThemeEntry(std::string_view name,
                                          const std::vector<std::uint16_t>& words);
// RTF text with the token table's fragments replaced by byte 254 and the
// token (the leading "{\rtf1" stays as it is); false when the text holds a
// byte 254 itself.
bool TokenizeRtf(const std::vector<unsigned char>& text, std::vector<unsigned char>& out);

// Sorts entries by the dictionary's comparison (ties by bytes) in place.
void SortEntries(std::vector<CEntrySource>& entries, int storedId);

// Writes keyPath and atxPath from entries already sorted (SortEntries).
// False with a message in error on bad input or a write failure.
bool WriteDictionary(const std::vector<CEntrySource>& entries, const CWriterOptions& options,
                     const std::string& keyPath, const std::string& atxPath, std::string& error);

} // namespace dictc
