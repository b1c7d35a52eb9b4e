/*
 * Reads the entries of a dictionary file that keeps its texts in compressed blocks. ReadHeader
 * takes the counts, names and fonts from the fixed header and finds the block table at the end of
 * the file. An entry reference then goes through GetEntryInto, which has LoadBlock decode the
 * block it names and cuts the entry out of it. The last decoded block stays cached in the object,
 * so reading entries changes shared state even though it looks like a plain lookup. RTF entries
 * are stored with two-byte tokens that ExpandRtfTokens turns back into text.
 */
#include "dict/atxfile.h"

#include "codec/blockcodec.h"
#include "dict/blockreader.h"
#include "dict/bytes.h"

#include <cstring>

namespace
{

// The last header field is the 16-bit value at offset 130, so the header ends at 130 + 2 = 132.
constexpr std::size_t kHeaderSize = 132;

// Text of a fixed-width field. A field filled to its last byte has no zero, so the scan stops at
// maxLength and the whole field is the text.
std::string ZeroTerminated(const unsigned char* data, std::size_t maxLength)
{
    std::size_t n = 0;
    while (n < maxLength && data[n] != 0)
        ++n;
    return {reinterpret_cast<const char*>(data), n};
}

// Reads the 32 bits unsigned and reinterprets them, so a stored FFFFFFFF comes back as -1. The
// read's result is not passed on: callers check the size first, as ReadHeader does.
std::int32_t ReadI32(const unsigned char* d, std::size_t size, std::size_t offset)
{
    std::uint32_t v = 0;
    dict::ReadU32(d, size, offset, v);
    return static_cast<std::int32_t>(v);
}

} // namespace

namespace dict
{

// Text for the byte that follows a token mark, or nullptr for a byte without a meaning. Fragments
// are inserted exactly as written here, so an unbalanced brace is intended: 0x01 leaves both the
// document group and the font table open, and 0x19 leaves the colour table open for later bytes to
// continue. Closing them here would break the nesting of the expanded text.
const char* RtfTokenFragment(unsigned char token)
{
    switch (token)
    {
    case 0x01:
        return R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;})";
    case 0x02:
        return R"({\f1\froman\fcharset2 Symbol;}{\f2\fswiss\fprq2 System;})";
    case 0x03:
        return R"({\f4\fswiss\fprq2 Arial;})";
    case 0x04:
        return R"({\f3\fswiss\fprq2 Arial;})";
    case 0x05:
        return R"({\f3\fswiss\fprq2 Arial Phonetik;})";
    case 0x06:
        return R"({\f2\fswiss\fprq2 Arial Phonetik;})";
    case 0x07:
        return R"({\f4\fswiss\fprq2 Arial Phonetik;})";
    case 0x08:
        return R"({\colortbl\red0\green0\blue0;\red0\green0\blue128;\red128\green0\blue0;\red0\green128\blue0;\red128\green0\blue128;})";
    case 0x19:
        return R"({\colortbl\red0\green0\blue0)";
    case 0x20:
        return R"(\red0\green0\blue128)";
    case 0x21:
    case 0x22:
        return R"(\red0\green128\blue0)";
    case 0x23:
        return R"(\red128\green0\blue128)";
    case 0x24:
        return R"(\red128\green0\blue0)";
    case 0x25:
        return R"(\red128\green128\blue0)";
    case 0x26:
        return R"(\red128\green128\blue128)";
    case 0x27:
        return R"(\red192\green192\blue192)";
    case 0x28:
        return R"(\red0\green0\blue0)";
    case 0x29:
        return R"(\red0\green0\blue255)";
    case 0x30:
        return R"(\red0\green255\blue255)";
    case 0x31:
    case 0x33:
        return R"(\red255\green0\blue0)";
    case 0x32:
        return R"(\red255\green0\blue255)";
    case 0x34:
        return R"(\red255\green255\blue0)";
    case 0x35:
        return R"(\red255\green255\blue255)";
    case 0x40:
        return R"(\deflang1031\pard\li198\fi-198)";
    case 0x41:
        return R"(\pard\li150\fi-105)";
    case 0x42:
        return R"(\plain\f0\fs20)";
    case 0x43:
    case 0x61:
        return R"(\plain\f1\fs20)";
    case 0x44:
    case 0x62:
        return R"(\plain\f2\fs20)";
    case 0x45:
    case 0x63:
        return R"(\plain\f3\fs20)";
    case 0x46:
    case 0x64:
        return R"(\plain\f4\fs20)";
    case 0x47:
    case 0x65:
        return R"(\plain\f5\fs20)";
    case 0x50:
        return R"({\rtf1\ansi\ansicpg1252\deff0\deftab720)";
    case 0x51:
        return R"({\fonttbl{\f0\fswiss MS Sans Serif;})";
    case 0x66:
        return R"(\par)";
    case 0x70:
        return R"(\cf1)";
    case 0x71:
        return R"(\cf2)";
    case 0x72:
        return R"(\cf3)";
    case 0x73:
        return R"(\cf4)";
    case 0x74:
        return R"(\cf5)";
    case 0x75:
        return R"(\b\i)";
    case 0x76:
        return R"(\i\b)";
    case 0x77:
        return R"(\b)";
    case 0x78:
        return R"(\i)";
    case 0x90:
        return "vor";
    case 0x91:
        return "der";
    case 0x92:
        return "die";
    case 0x93:
        return "das";
    case 0x94:
        return "eine";
    case 0x95:
        return "ein";
    case 0x96:
        return "auf";
    case 0x97:
        return "adj reg.adv";
    case 0x98:
        return "adj";
    case 0x99:
        return "adv";
    case 0xA0:
        return "the";
    case 0xA1:
        return "heit";
    case 0xA2:
        return "keit";
    case 0xA3:
        return "ung";
    case 0xA4:
        return "end";
    case 0xA5:
        return "(in)";
    case 0xA6:
        return "and";
    default:
        return nullptr;
    }
}

// Copies data to out and replaces each mark and its token byte by the token's fragment. False
// means the result would exceed limit bytes; out then holds the part written so far, which the
// caller must discard. A token without a fragment is dropped together with its mark.
bool ExpandRtfTokens(const unsigned char* data, std::size_t length, std::size_t limit,
                     std::vector<unsigned char>& out)
{
    out.clear();
    for (std::size_t i = 0; i < length; ++i)
    {
        if (data[i] != kRtfTokenMark)
        {
            if (out.size() >= limit)
                return false;
            out.push_back(data[i]);
            continue;
        }
        // A mark as the very last byte has no token and stands for nothing.
        if (++i >= length)
            break;
        const char* fragment = RtfTokenFragment(data[i]);
        if (fragment == nullptr)
            continue;
        const std::size_t n = std::strlen(fragment);
        // out never grows beyond limit, so the subtraction cannot wrap. With a limit of 10 and 8
        // bytes written, the 4 bytes of \par exceed the 2 left and the expansion fails.
        if (n > limit - out.size())
            return false;
        out.insert(out.end(), fragment, fragment + n);
    }
    return true;
}

} // namespace dict

CAtxFile::CAtxFile() = default;

// Fills the fields from the file's bytes. The size test asks for the header plus the 4-byte block
// count that closes the file, 136 bytes at least. The fields below the test are set only once it
// has passed, but m_entryCount and m_blockCount are read inside it and may have changed when the
// answer is false.
bool CAtxFile::ReadHeader(const unsigned char* d, std::size_t size)
{
    std::uint32_t level = 0;
    std::uint32_t wordCharset = 0;
    std::uint32_t translationCharset = 0;
    if (size < kHeaderSize + 4 || !dict::ReadU16(d, size, 2, level) ||
        !dict::ReadU32(d, size, 4, m_entryCount) || !dict::ReadU16(d, size, 92, wordCharset) ||
        !dict::ReadU16(d, size, 130, translationCharset) ||
        !dict::ReadU32(d, size, size - 4, m_blockCount) ||
        !dict::InRange(size - 4, 0, static_cast<std::size_t>(m_blockCount) * 4))
        return false;
    m_listingLevel = static_cast<int>(level);
    m_displayName = ZeroTerminated(d + 12, 44);
    m_wordFontFace = ZeroTerminated(d + 56, 32);
    m_wordFontSize = ReadI32(d, size, 88);
    // Only the low byte of the 16-bit field is kept as the character set, here and for the
    // translation font.
    m_wordFontCharset = static_cast<int>(wordCharset & 0xFF);
    m_translationFontFace = ZeroTerminated(d + 94, 32);
    m_translationFontSize = ReadI32(d, size, 126);
    m_translationFontCharset = static_cast<int>(translationCharset & 0xFF);
    // The table lies just before the closing count, 4 bytes per block. For a file of 1000 bytes
    // with 10 blocks it starts at 1000 - 4 - 40 = 956.
    m_blockTable = size - 4 - static_cast<std::size_t>(m_blockCount) * 4;
    return true;
}

void CAtxFile::Close()
{
    m_file.Close();
    m_entryCount = 0;
    m_listingLevel = 0;
    m_displayName.clear();
    m_wordFontFace.clear();
    m_translationFontFace.clear();
    m_wordFontSize = m_translationFontSize = 0;
    m_wordFontCharset = m_translationFontCharset = 0;
    m_blockCount = 0;
    m_blockTable = 0;
    // LoadBlock tests the cached number before it tests whether a file is open, so without this
    // reset a block of the closed file would still be served.
    m_cachedBlock = -1;
    m_cachedLength = 0;
    m_block.clear();
}

// Makes block the cached one and answers false when it is out of range or cannot be decoded. A
// failure leaves the previously cached block usable.
bool CAtxFile::LoadBlock(std::uint32_t block)
{
    if (m_cachedBlock >= 0 && static_cast<std::uint32_t>(m_cachedBlock) == block)
        return true;
    if (!IsOpen() || block >= m_blockCount)
        return false;
    // Decoding goes to m_scratch because a failed attempt may leave its target half written. The
    // swap afterwards puts the new block in place without copying and hands the old buffer on for
    // the next decode.
    const int produced =
        DecodeTableBlock(m_blockTable, block, m_scratch, CN_ENTRY_BLOCK_TARGET, m_work);
    if (produced < 0)
        return false;
    m_block.swap(m_scratch);
    m_cachedLength = produced;
    m_cachedBlock = static_cast<long>(block);
    return true;
}

// Reads the entry ref points to into out, adds a zero byte and returns the length without that
// zero. A failure returns 0 with out empty; an entry without text also returns 0, but out then
// holds the single zero.
std::size_t CAtxFile::GetEntryInto(std::vector<unsigned char>& out, std::uint32_t ref)
{
    out.clear();
    // The high 16 bits are the block number and the low 16 bits the byte offset in the decoded
    // block: 0x0003012C is block 3, offset 300.
    const std::uint32_t block = ref >> 16;
    const std::size_t offset = ref & 0xFFFF;
    if (!LoadBlock(block))
        return 0;
    const unsigned char* d = m_block.data();
    // Checks go against the number of bytes decoded, since the buffer itself may be larger.
    const auto size = static_cast<std::size_t>(m_cachedLength);
    std::uint32_t stored = 0;
    std::uint32_t textLength = 0;
    if (!dict::ReadU16(d, size, offset, stored) || !dict::ReadU16(d, size, offset + 2, textLength))
        return 0;
    // The stored length is a signed 16-bit value, so 0x8000 and above become negative and are
    // refused.
    const auto storedLength = static_cast<std::int16_t>(stored);
    if (storedLength < 0 ||
        !dict::InRange(size, offset + 4, static_cast<std::size_t>(storedLength)))
        return 0;
    const unsigned char* text = d + offset + 4;
    static constexpr char kRtfStart[] = "{\\rtf1";
    // The test looks at the stored bytes, before any expansion. For an RTF entry textLength is the
    // upper limit of the expanded text and may exceed the stored length.
    if (storedLength >= 6 && std::memcmp(text, kRtfStart, 6) == 0)
    {
        if (!dict::ExpandRtfTokens(text, static_cast<std::size_t>(storedLength), textLength, out))
        {
            out.clear();
            return 0;
        }
    }
    else
    {
        // A plain entry is its first T bytes; a T beyond the stored bytes
        // would read the next entry's, so it counts as damage.
        if (textLength > static_cast<std::uint32_t>(storedLength))
            return 0;
        out.assign(text, text + textLength);
    }
    const std::size_t length = out.size();
    out.push_back(0);
    return length;
}

std::vector<unsigned char> CAtxFile::GetEntry(std::uint32_t ref)
{
    std::vector<unsigned char> out;
    const std::size_t length = GetEntryInto(out, ref);
    // Cuts off the zero that GetEntryInto appended; after a failure the length is 0 and the result
    // stays empty.
    out.resize(length);
    return out;
}
