/*
 * Looks up headwords by number and by text in a key file and finds the matching entry references.
 * The header supplies counts and offsets; the block table and the top index are loaded on first
 * use. Both lookups go through LoadBlock, which keeps one decoded block, so neighbouring words
 * need no second decoding. Word numbers start at 1, which leaves 0 free to mean not found.
 */
#include "dict/keyfile.h"

#include "codec/blockcodec.h"
#include "dict/blockreader.h"
#include "dict/bytes.h"
#include "dict/dictid.h"
#include "dict/nlsadapter.h"

namespace
{

constexpr std::size_t kHeaderSize = 26;

} // namespace

CKeyFile::CKeyFile() = default;

bool CKeyFile::ReadHeader(const unsigned char* d, std::size_t size)
{
    std::uint32_t id = 0;
    // The fields lie at fixed offsets up to byte 26; bytes 0 to 3 are not read here.
    if (size < kHeaderSize || !dict::ReadU32(d, size, 4, m_wordCount) ||
        !dict::ReadU32(d, size, 8, m_wordsPerBlock) ||
        !dict::ReadU32(d, size, 12, m_refTableOffset) ||
        !dict::ReadU32(d, size, 16, m_blockTableOffset) ||
        !dict::ReadU32(d, size, 20, m_topIndexOffset) || !dict::ReadU16(d, size, 24, id))
        return false;
    m_storedId = static_cast<int>(id);
    return true;
}

void CKeyFile::Close()
{
    m_file.Close();
    m_wordCount = m_wordsPerBlock = 0;
    m_refTableOffset = m_blockTableOffset = m_topIndexOffset = 0;
    m_storedId = 0;
    // Clearing the tried flags lets the next file load its own tables; otherwise the old result
    // would be reused.
    m_tableTried = m_tableOk = false;
    m_topTried = m_topOk = false;
    m_blockCount = 0;
    m_blockTableStart = 0;
    // The list is detached before the bytes it was attached to are released.
    m_topIndex.Detach();
    m_topIndexBytes.clear();
    m_cachedBlock = -1;
    m_blockList.Detach();
    m_block.clear();
}

int CKeyFile::DictionaryId() const
{
    return dict::MapDictionaryId(m_storedId);
}

int CKeyFile::WordLocale() const
{
    return dict::LanguageLocale(dict::WordLanguageOfId(DictionaryId()));
}

bool CKeyFile::LoadBlockTable()
{
    if (m_tableTried)
        return m_tableOk;
    // Set before the work starts, so a failed load is remembered and not repeated until Close.
    m_tableTried = true;
    if (!IsOpen())
        return false;
    std::size_t countBytes = 0;
    if (!dict::ReadArchiveCount(m_file.Data(), m_file.Size(), m_blockTableOffset, m_blockCount,
                                countBytes))
        return false;
    m_blockTableStart = static_cast<std::size_t>(m_blockTableOffset) + countBytes;
    // The table needs four bytes per block. Checking the whole range once keeps a false count from
    // being used later.
    if (!dict::InRange(m_file.Size(), m_blockTableStart,
                       static_cast<std::size_t>(m_blockCount) * 4))
    {
        m_blockCount = 0;
        return false;
    }
    m_tableOk = true;
    return true;
}

bool CKeyFile::LoadTopIndex()
{
    if (m_topTried)
        return m_topOk;
    m_topTried = true;
    if (!IsOpen() || m_topIndexOffset > m_file.Size())
        return false;
    // The index has no length in the header, so everything from its offset to the end of the file
    // is taken.
    m_topIndexBytes.assign(m_file.Data() + m_topIndexOffset, m_file.Data() + m_file.Size());
    m_topOk = m_topIndex.Attach(m_topIndexBytes.data(), m_topIndexBytes.size(), WordLocale());
    return m_topOk;
}

int CKeyFile::BlockCount()
{
    return LoadBlockTable() ? static_cast<int>(m_blockCount) : 0;
}

bool CKeyFile::LoadBlock(int block)
{
    // The second test keeps block -1 from matching the empty cache, which is also marked -1.
    if (block == m_cachedBlock && m_cachedBlock >= 0)
        return true;
    if (!LoadBlockTable() || block < 0 || static_cast<std::uint32_t>(block) >= m_blockCount)
        return false;
    // Decoding goes to the scratch buffer so that a failure leaves the cached block intact.
    const int produced = DecodeTableBlock(m_blockTableStart, static_cast<std::uint32_t>(block),
                                          m_scratch, CN_WORD_BLOCK_TARGET, m_work);
    if (produced < 0)
        return false;
    // A block that decodes but is no string list fails too; the last good
    // block stays cached.
    CStringList list;
    if (!list.Attach(m_scratch.data(), static_cast<std::size_t>(produced), WordLocale()))
        return false;
    // Swapping vectors leaves their buffers in place, so a pointer the list took into the scratch
    // bytes stays valid and now belongs to m_block. Copying instead would break that.
    m_block.swap(m_scratch);
    m_blockList = list;
    m_cachedBlock = block;
    return true;
}

bool CKeyFile::GetWord(std::int64_t n, std::string& out)
{
    out.clear();
    // A zero block size in the header would otherwise divide by zero below.
    if (n <= 0 || n > static_cast<std::int64_t>(m_wordCount) || m_wordsPerBlock == 0)
        return false;
    // With 100 words per block, word 250 is in block 2 at position 49.
    const std::int64_t block = (n - 1) / m_wordsPerBlock;
    const std::int64_t position = (n - 1) % m_wordsPerBlock;
    if (block > 0x7FFFFFFF || !LoadBlock(static_cast<int>(block)) ||
        position >= m_blockList.Count())
        return false;
    out = std::string(m_blockList.Get(static_cast<int>(position)));
    return true;
}

std::string CKeyFile::GetWord(std::int64_t n)
{
    std::string word;
    GetWord(n, word);
    return word;
}

// Gives the block that could hold the text, or a negative value when the index cannot be used.
int CKeyFile::FindBlock(std::string_view text)
{
    if (!LoadTopIndex())
        return -1;
    const int found = m_topIndex.LowerBound(text);
    // -3 means the text sorts after the whole index, so the last block is the one to search.
    if (found == -3)
        return m_topIndex.Count() - 1;
    return found;
}

// Returns the number of the first word not sorting before the text, so the caller must compare if
// it needs an exact match.
std::uint32_t CKeyFile::FindWord(std::string_view text)
{
    const int block = FindBlock(text);
    if (block < 0 || !LoadBlock(block))
        return 0;
    const int position = m_blockList.LowerBound(text);
    // Past the last word of the block: the text sorts after every word.
    if (position == -3)
        return kAfterLastWord;
    if (position < 0)
        return 0;
    // The reverse of the split in GetWord: block 2, position 49 and 100 per block give 250. The
    // 64-bit product cannot wrap before the range check.
    const std::uint64_t number = static_cast<std::uint64_t>(block) * m_wordsPerBlock +
                                 static_cast<std::uint64_t>(position) + 1;
    // A damaged index may point past the words the file holds.
    if (number > m_wordCount)
        return 0;
    return static_cast<std::uint32_t>(number);
}

bool CKeyFile::EntryRef(std::int64_t n, std::uint32_t& ref) const
{
    ref = 0;
    if (!IsOpen() || n <= 0 || n > static_cast<std::int64_t>(m_wordCount))
        return false;
    // The reader decides the count form by the word count, not by the count
    // stored in front of the table.
    const std::size_t start = m_refTableOffset + (m_wordCount >= 0xFFFF ? 6u : 2u);
    return dict::ReadU32(m_file.Data(), m_file.Size(), start + 4 * static_cast<std::size_t>(n - 1),
                         ref);
}
