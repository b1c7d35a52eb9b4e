// Reader of a key file (*.key): the sorted headwords of a dictionary in
// compressed word blocks, a top index of each block's last word, and one
// entry reference per headword.
#pragma once

#include "dict/dictfile.h"
#include "dict/stringlist.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKeyFile : public CDictFileReader<CKeyFile>
{
public:
    // FindWord's answer for a text after every word.
    static constexpr std::uint32_t kAfterLastWord = 0xFFFFFFFFu;

    CKeyFile();

    void Close();

    std::uint32_t WordCount() const { return m_wordCount; }
    std::uint32_t WordsPerBlock() const { return m_wordsPerBlock; }
    // The id as stored, and mapped through the older-id table (-1 unknown).
    int StoredId() const { return m_storedId; }
    int DictionaryId() const;
    int WordLocale() const;

    // Text of word number n (1-based); false for n outside 1..WordCount or
    // when its block cannot be read.
    bool GetWord(std::int64_t n, std::string& out);
    std::string GetWord(std::int64_t n);

    // First block whose last word is not less than text; the last block when
    // text is greater than all; -1 without a readable index.
    int FindBlock(std::string_view text);
    // Number of the first word not less than text (1..WordCount);
    // kAfterLastWord after every word; 0 when nothing can be read.
    std::uint32_t FindWord(std::string_view text);

    // Entry reference of word number n; false outside 1..WordCount or the file.
    bool EntryRef(std::int64_t n, std::uint32_t& ref) const;

    // Number of word blocks (0 without a readable block table).
    int BlockCount();

private:
    friend class CDictFileReader<CKeyFile>;
    // Takes the header over; false when the file is too short for it.
    bool ReadHeader(const unsigned char* d, std::size_t size);
    bool LoadBlockTable();
    bool LoadTopIndex();
    bool LoadBlock(int block);

    std::uint32_t m_wordCount = 0;
    std::uint32_t m_wordsPerBlock = 0;
    std::uint32_t m_refTableOffset = 0;
    std::uint32_t m_blockTableOffset = 0;
    std::uint32_t m_topIndexOffset = 0;
    int m_storedId = 0;

    // block table and top index, loaded on first need
    bool m_tableTried = false;
    bool m_tableOk = false;
    bool m_topTried = false;
    bool m_topOk = false;
    std::uint32_t m_blockCount = 0;
    std::size_t m_blockTableStart = 0; // file offset of the first block offset
    std::vector<unsigned char> m_topIndexBytes;
    CStringList m_topIndex;

    // the one decoded word block kept
    int m_cachedBlock = -1;
    std::vector<unsigned char> m_block;
    std::vector<unsigned char> m_scratch;
    std::vector<unsigned char> m_work;
    CStringList m_blockList;
};
