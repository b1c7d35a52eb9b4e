/*
 * Builds entry bytes, sorts entries and lays out the key and entry files. WriteDictionary packs
 * entries into encoded blocks and headwords into word blocks, tied together by one 32-bit
 * reference per entry. It relies on sorted input without checking it, so SortEntries must run
 * first with the same stored id. Both files are assembled in memory and reach the disk only after
 * the checks have passed. Numbers are stored low byte first.
 */
#include "dictwriter/dictwriter.h"

#include "dict/atxfile.h"
#include "dict/dictid.h"
#include "dict/nlsadapter.h"
#include "nls/nls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>

namespace dictc
{

namespace
{

void PutU16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<unsigned char>((v >> (8 * k)) & 0xFF));
}

// Overwrites four bytes in place, so out must already reach at + 4.
void SetU32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>((v >> (8 * k)) & 0xFF);
}

// Counts below 65535 take two bytes. 0xFFFF there announces a 32-bit count, so 65535 itself must
// take the long form: FF FF, then FF FF 00 00.
void PutCount(std::vector<unsigned char>& out, std::uint32_t count)
{
    if (count < 0xFFFF)
        PutU16(out, count);
    else
    {
        PutU16(out, 0xFFFF);
        PutU32(out, count);
    }
}

// Writes at most size - 1 bytes and no terminator: the field must be zero beforehand, which leaves
// the closing zero. Longer text is cut without notice.
void PutFixedText(std::vector<unsigned char>& out, std::size_t at, std::size_t size,
                  const std::string& text)
{
    for (std::size_t i = 0; i < text.size() && i + 1 < size; ++i)
        out[at + i] = static_cast<unsigned char>(text[i]);
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string& error)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only now; testing the stream before
        // close would miss that. A failed open ends in the same branch.
        out.close();
        if (!out)
        {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

// Appends one block: 16-bit stored length, then the block data.
bool PutBlock(std::vector<unsigned char>& out, const std::vector<unsigned char>& plain,
              ECNBlockMethod method, std::string& error)
{
    std::vector<unsigned char> data = CNEncodeBlock(plain.data(), plain.size(), method);
    if (data.empty() || data.size() > CN_MAX_BLOCK_INPUT)
    {
        error = "a block of " + std::to_string(plain.size()) + " bytes cannot be encoded";
        return false;
    }
    PutU16(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return true;
}

// Plain size of a word list: a 16-bit count, then a length byte and the bytes of each word. "cat"
// and "horse" need 2 + 4 + 6 = 12. It must agree with the list that WriteDictionary builds.
std::size_t StringListSize(const std::vector<CEntrySource>& entries, std::size_t begin,
                           std::size_t end)
{
    std::size_t size = 2;
    for (std::size_t i = begin; i < end; ++i)
        size += 1 + entries[i].headword.size();
    return size;
}

// Tests the same blocks that WriteDictionary will cut. perBlock must not be 0, or begin would
// never advance.
bool FitsWordBlocks(const std::vector<CEntrySource>& entries, std::uint32_t perBlock)
{
    for (std::size_t begin = 0; begin < entries.size(); begin += perBlock)
        if (StringListSize(entries, begin, std::min(entries.size(), begin + perBlock)) >
            CN_WORD_BLOCK_TARGET)
            return false;
    return true;
}

int WordLocaleOfStoredId(int storedId)
{
    return dict::LanguageLocale(dict::WordLanguageOfId(dict::MapDictionaryId(storedId)));
}

} // namespace

// A sense is a 16-bit length, a label length byte, the label and the text; the text's length is
// what remains. "cat", "" and one sense (n., pet) give 4 + 1 + 1 + 8 = 14 bytes, with 5 as sense
// length and 2 as label length.
std::vector<unsigned char> MakeBilingualEntry(std::string_view first, std::string_view second,
                                              const std::vector<CSenseSource>& senses)
{
    std::vector<unsigned char> out;
    for (std::string_view field : {first, second})
    {
        const std::size_t n = std::min<std::size_t>(field.size(), 255);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), field.begin(), field.begin() + static_cast<std::ptrdiff_t>(n));
    }
    const std::size_t countAt = out.size();
    out.push_back(0);
    unsigned count = 0;
    for (const CSenseSource& sense : senses)
    {
        if (count == 255)
            break;
        const std::size_t labelLength = std::min<std::size_t>(sense.label.size(), 255);
        const std::size_t senseLength = labelLength + sense.text.size();
        // The 3 covers the sense length and the label length byte. The first sense that does not
        // fit ends the list, so shorter ones after it are dropped too.
        if (senseLength > 0xFFFF || out.size() + 3 + senseLength > kMaxEntryBytes)
            break;
        PutU16(out, static_cast<std::uint32_t>(senseLength));
        out.push_back(static_cast<unsigned char>(labelLength));
        out.insert(out.end(), sense.label.begin(),
                   sense.label.begin() + static_cast<std::ptrdiff_t>(labelLength));
        out.insert(out.end(), sense.text.begin(), sense.text.end());
        ++count;
    }
    out[countAt] = static_cast<unsigned char>(count);
    return out;
}

std::vector<unsigned char> MakeThemeEntry(std::string_view name,
                                          const std::vector<std::uint16_t>& words)
{
    std::vector<unsigned char> out;
    const std::size_t n = std::min<std::size_t>(name.size(), 255);
    out.push_back(static_cast<unsigned char>(n));
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
    out.push_back(0);
    for (std::uint16_t w : words)
    {
        // No word count is stored, so the entry's length alone tells how many numbers there are;
        // those that no longer fit are dropped.
        if (out.size() + 2 > kMaxEntryBytes)
            break;
        PutU16(out, w);
    }
    return out;
}

// Replaces fragments from left to right, trying the longest first at each position. A text that
// holds the mark byte is refused, because that byte could not be told from the start of a token.
bool TokenizeRtf(const std::vector<unsigned char>& text, std::vector<unsigned char>& out)
{
    out.clear();
    if (std::find(text.begin(), text.end(), dict::kRtfTokenMark) != text.end())
        return false;
    struct CToken
    {
        unsigned char token;
        std::string fragment;
    };
    std::vector<CToken> tokens;
    for (int t = 1; t < 256; ++t)
        if (const char* f = dict::RtfTokenFragment(static_cast<unsigned char>(t)))
            tokens.push_back({static_cast<unsigned char>(t), f});
    // Longest fragment first, so the longest match wins.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const CToken& a, const CToken& b)
                     { return a.fragment.size() > b.fragment.size(); });
    // Matching starts after the first six bytes, so no fragment can swallow the "{\rtf1" that
    // marks an RTF entry.
    const std::size_t keep = std::min<std::size_t>(6, text.size());
    out.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(keep));
    for (std::size_t i = keep; i < text.size();)
    {
        const CToken* match = nullptr;
        for (const CToken& t : tokens)
            if (t.fragment.size() <= text.size() - i &&
                std::memcmp(text.data() + i, t.fragment.data(), t.fragment.size()) == 0)
            {
                match = &t;
                break;
            }
        // A token takes two bytes, so replacing a fragment of one or two saves nothing; one of
        // five saves three. The test also keeps an empty fragment from matching without moving i.
        if (match != nullptr && match->fragment.size() > 2)
        {
            out.push_back(dict::kRtfTokenMark);
            out.push_back(match->token);
            i += match->fragment.size();
        }
        else
            out.push_back(text[i++]);
    }
    return true;
}

// Computes each sort key once and sorts positions, so entries are moved only after the order is
// settled.
void SortEntries(std::vector<CEntrySource>& entries, int storedId)
{
    const auto locale = static_cast<std::uint32_t>(WordLocaleOfStoredId(storedId));
    std::vector<std::string> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys[i] = NlsSortKey(entries[i].headword, locale);
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     {
                         // Different headwords with equal sort keys fall back to their bytes, so
                         // their order does not depend on the source.
                         if (keys[a] != keys[b])
                             return keys[a] < keys[b];
                         return entries[a].headword < entries[b].headword;
                     });
    std::vector<CEntrySource> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

bool WriteDictionary(const std::vector<CEntrySource>& entries, const CWriterOptions& options,
                     const std::string& keyPath, const std::string& atxPath, std::string& error)
{
    const std::size_t n = entries.size();
    if (n > 0xFFFFFFFEu)
    {
        error = "too many entries";
        return false;
    }
    for (const CEntrySource& e : entries)
        if (e.headword.empty() || e.headword.size() > 255)
        {
            error = "a headword must have 1 to 255 bytes: '" + e.headword + "'";
            return false;
        }

    // Words per block: every block holds exactly that many words (the last
    // one fewer), and every block must fit the word block target.
    std::uint32_t perBlock = options.wordsPerBlock;
    // Counts down from 128, or from the number of entries if smaller, until all blocks fit; one
    // run of long headwords lowers the number for the whole file. The floor of 1 keeps the
    // division below valid for an empty dictionary.
    if (perBlock == 0)
    {
        perBlock = static_cast<std::uint32_t>(
            std::min<std::size_t>(kDefaultMaxWordsPerBlock, std::max<std::size_t>(n, 1)));
        while (perBlock > 1 && !FitsWordBlocks(entries, perBlock))
            --perBlock;
    }
    // A count set by the caller is refused here rather than lowered.
    if (!FitsWordBlocks(entries, perBlock))
    {
        error = std::to_string(perBlock) + " words per block do not fit a word block";
        return false;
    }
    // Rounds up: 300 words at 128 give 427 / 128 = 3 blocks, and no words give 0. The top index
    // stores this number in 16 bits.
    const std::size_t blockCount = (n + perBlock - 1) / perBlock;
    if (blockCount > 0xFFFF)
    {
        error = "more than 65535 word blocks; raise the words per block";
        return false;
    }

    // --- entry file: header, entry blocks, block offsets, block count
    std::vector<unsigned char> atx(132, 0);
    atx[2] = static_cast<unsigned char>(options.listingLevel & 0xFF);
    atx[3] = static_cast<unsigned char>((options.listingLevel >> 8) & 0xFF);
    SetU32(atx, 4, static_cast<std::uint32_t>(n));
    PutFixedText(atx, 12, 44, options.displayName);
    PutFixedText(atx, 56, 32, options.wordFont.face);
    SetU32(atx, 88, static_cast<std::uint32_t>(options.wordFont.points));
    atx[92] = static_cast<unsigned char>(options.wordFont.charset & 0xFF);
    PutFixedText(atx, 94, 32, options.translationFont.face);
    SetU32(atx, 126, static_cast<std::uint32_t>(options.translationFont.points));
    atx[130] = static_cast<unsigned char>(options.translationFont.charset & 0xFF);

    std::vector<std::uint32_t> refs;
    refs.reserve(n);
    std::vector<std::uint32_t> entryBlockOffsets;
    std::vector<unsigned char> block;
    // Does nothing for an empty block, so the call after the loop writes no block when there are
    // no entries. The recorded offset is that of the block's 16-bit length, not of its data.
    auto flush = [&]()
    {
        if (block.empty())
            return true;
        entryBlockOffsets.push_back(static_cast<std::uint32_t>(atx.size()));
        if (!PutBlock(atx, block, options.method, error))
            return false;
        block.clear();
        return true;
    };
    for (const CEntrySource& e : entries)
    {
        std::vector<unsigned char> stored = e.entry;
        static constexpr char kRtfStart[] = "{\\rtf1";
        const bool rtf = e.entry.size() >= 6 && std::memcmp(e.entry.data(), kRtfStart, 6) == 0;
        if (rtf && options.tokenizeRtf && !TokenizeRtf(e.entry, stored))
        {
            error = "the RTF entry of '" + e.headword + "' holds the token mark byte";
            return false;
        }
        // Two limits apply: the plain length must fit its 16-bit field, and the stored one must
        // fit a block. An RTF entry longer than kMaxEntryBytes therefore passes if tokens make it
        // short enough.
        if (e.entry.empty() || e.entry.size() > 0xFFFF || stored.size() > kMaxEntryBytes)
        {
            error = "the entry of '" + e.headword + "' is empty or too long";
            return false;
        }
        // An entry is never split: when it and its 4-byte head do not fit, the block is flushed
        // first, and the limit checked above ensures that it fits the empty one.
        if (block.size() + 4 + stored.size() > CN_ENTRY_BLOCK_TARGET && !flush())
            return false;
        if (entryBlockOffsets.size() > 0xFFFF)
        {
            error = "more than 65536 entry blocks";
            return false;
        }
        // The number of flushed blocks is the index of the block being filled. It goes into the
        // upper 16 bits and the offset in the plain block into the lower: block 2 at offset 300 is
        // 0x0002012C. This must precede the appending of the head, which moves the offset.
        refs.push_back(static_cast<std::uint32_t>(entryBlockOffsets.size()) << 16 |
                       static_cast<std::uint32_t>(block.size()));
        PutU16(block, static_cast<std::uint32_t>(stored.size()));
        PutU16(block, static_cast<std::uint32_t>(e.entry.size()));
        block.insert(block.end(), stored.begin(), stored.end());
    }
    if (!flush())
        return false;
    if (entryBlockOffsets.size() > 0x10000)
    {
        error = "more than 65536 entry blocks";
        return false;
    }
    // The offsets follow the last block and the count closes the file, so the table can be found
    // from the end: with 3 blocks it starts 16 bytes before it.
    for (std::uint32_t offset : entryBlockOffsets)
        PutU32(atx, offset);
    PutU32(atx, static_cast<std::uint32_t>(entryBlockOffsets.size()));

    // --- key file: header, word blocks, entry references, block offsets, top index
    std::vector<unsigned char> key(26, 0);
    std::memcpy(key.data(), "CNKY", 4);
    SetU32(key, 4, static_cast<std::uint32_t>(n));
    SetU32(key, 8, perBlock);
    key[24] = static_cast<unsigned char>(options.storedId & 0xFF);
    key[25] = static_cast<unsigned char>((options.storedId >> 8) & 0xFF);
    std::vector<std::uint32_t> wordBlockOffsets;
    std::vector<unsigned char> topIndex;
    PutU16(topIndex, static_cast<std::uint32_t>(blockCount));
    for (std::size_t begin = 0; begin < n; begin += perBlock)
    {
        const std::size_t end = std::min(n, begin + perBlock);
        std::vector<unsigned char> list;
        PutU16(list, static_cast<std::uint32_t>(end - begin));
        for (std::size_t i = begin; i < end; ++i)
        {
            list.push_back(static_cast<unsigned char>(entries[i].headword.size()));
            list.insert(list.end(), entries[i].headword.begin(), entries[i].headword.end());
        }
        wordBlockOffsets.push_back(static_cast<std::uint32_t>(key.size()));
        if (!PutBlock(key, list, options.method, error))
            return false;
        // With the last headword of each block at hand, the block for a word can be chosen without
        // decoding any: it is the first whose last word does not sort below it.
        const std::string& last = entries[end - 1].headword;
        topIndex.push_back(static_cast<unsigned char>(last.size()));
        topIndex.insert(topIndex.end(), last.begin(), last.end());
    }
    // The header fields at 12, 16 and 20 point to the references, the block offsets and the top
    // index. Each is set just before its section is appended, so the two steps must stay together.
    SetU32(key, 12, static_cast<std::uint32_t>(key.size()));
    PutCount(key, static_cast<std::uint32_t>(n));
    for (std::uint32_t ref : refs)
        PutU32(key, ref);
    SetU32(key, 16, static_cast<std::uint32_t>(key.size()));
    PutCount(key, static_cast<std::uint32_t>(wordBlockOffsets.size()));
    for (std::uint32_t offset : wordBlockOffsets)
        PutU32(key, offset);
    SetU32(key, 20, static_cast<std::uint32_t>(key.size()));
    key.insert(key.end(), topIndex.begin(), topIndex.end());

    // Offsets were cut to 32 bits when recorded; since each lies within its file, testing the
    // final sizes shows that none lost bits.
    if (key.size() > 0xFFFFFFFFu || atx.size() > 0xFFFFFFFFu)
    {
        error = "a file would exceed 4 GiB";
        return false;
    }
    // The key file is replaced only after the entry file has been, so a failure to write the entry
    // file leaves an existing key file untouched.
    return WriteFileAtomically(atxPath, atx, error) && WriteFileAtomically(keyPath, key, error);
}

} // namespace dictc
