// Reader of an entry file (*.atx, and *.tax for themes): a header with the
// display name and fonts, compressed entry blocks and, at the end of the
// file, the block offset table.
#pragma once

#include "dict/dictfile.h"

#include <cstdint>
#include <string>
#include <vector>

class CAtxFile : public CDictFileReader<CAtxFile>
{
public:
    CAtxFile();

    void Close();

    std::uint32_t EntryCount() const { return m_entryCount; }
    int ListingLevel() const { return m_listingLevel; }
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& WordFontFace() const { return m_wordFontFace; }
    std::int32_t WordFontSize() const { return m_wordFontSize; }
    int WordFontCharset() const { return m_wordFontCharset; }
    const std::string& TranslationFontFace() const { return m_translationFontFace; }
    std::int32_t TranslationFontSize() const { return m_translationFontSize; }
    int TranslationFontCharset() const { return m_translationFontCharset; }
    std::uint32_t BlockCount() const { return m_blockCount; }

    // The entry of a reference (block in the high 16 bits, offset in the
    // decoded block in the low 16), RTF tokens expanded; empty on failure.
    std::vector<unsigned char> GetEntry(std::uint32_t ref);
    // The same into out: the entry's bytes followed by a NUL that the
    // answered length does not count; 0 on failure.
    std::size_t GetEntryInto(std::vector<unsigned char>& out, std::uint32_t ref);

private:
    friend class CDictFileReader<CAtxFile>;
    // Takes the header and the block count at the end over; false when the
    // file is too short for them.
    bool ReadHeader(const unsigned char* d, std::size_t size);
    bool LoadBlock(std::uint32_t block);

    std::uint32_t m_entryCount = 0;
    int m_listingLevel = 0;
    std::string m_displayName;
    std::string m_wordFontFace;
    std::int32_t m_wordFontSize = 0;
    int m_wordFontCharset = 0;
    std::string m_translationFontFace;
    std::int32_t m_translationFontSize = 0;
    int m_translationFontCharset = 0;
    std::uint32_t m_blockCount = 0;
    std::size_t m_blockTable = 0;

    // the one decoded entry block kept
    long m_cachedBlock = -1;
    int m_cachedLength = 0;
    std::vector<unsigned char> m_block;
    std::vector<unsigned char> m_scratch;
    std::vector<unsigned char> m_work;
};

namespace dict
{

// Expands the RTF tokens of a stored entry (byte 254 and a token byte stand
// for a fragment; every other byte for itself). Fails (false) when the
// expansion would be longer than limit.
bool ExpandRtfTokens(const unsigned char* data, std::size_t length, std::size_t limit,
                     std::vector<unsigned char>& out);

// The fragment of a token byte; nullptr when the byte stands for nothing.
const char* RtfTokenFragment(unsigned char token);

// The byte that introduces a token in a stored RTF entry.
constexpr unsigned char kRtfTokenMark = 254;

} // namespace dict
