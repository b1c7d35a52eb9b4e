// Files laid out by hand, in an order the compiler does not use, so the
// readers are checked against the file format rather than against our
// own writer.
#include "fixture.h"

#include "codec/blockcodec.h"
#include "dict/atxfile.h"
#include "dict/keyfile.h"
#include "dict/services.h"
#include "mapprofile.h"

#include <gtest/gtest.h>

namespace
{

using Bytes = std::vector<unsigned char>;

// Appends the low 16 bits, lowest byte first. Writing the bytes one by one makes the file the same
// whatever the byte order of the machine.
void U16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void U32(Bytes& b, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// Overwrites four bytes that must already exist. The header comes first in the file but holds
// positions known later, so they are filled in as each part is about to be added.
void SetU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t k = 0; k < 4; ++k)
        b[at + k] = static_cast<unsigned char>(v >> (8 * k));
}

// A 16-bit count, then each string behind a single length byte, so an item may have at most 255
// bytes. Word blocks and the top index share this form.
Bytes StringList(const std::vector<std::string>& items)
{
    Bytes b;
    U16(b, static_cast<std::uint32_t>(items.size()));
    for (const std::string& s : items)
    {
        b.push_back(static_cast<unsigned char>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    return b;
}

// Appends the coded size and then the coded bytes. The size has 16 bits, so a coded block must
// stay below 65536 bytes. The function returns void because the assertion inside needs that.
void Block(Bytes& file, const Bytes& plain, ECNBlockMethod method)
{
    const Bytes data = CNEncodeBlock(plain.data(), plain.size(), method);
    ASSERT_FALSE(data.empty());
    U16(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
}

// Two lengths precede the bytes: what is stored, and what the reader should return. They differ
// for plain text that is cut short and for RTF that grows when its tokens are expanded.
Bytes Entry(const std::string& stored, std::uint16_t textLength)
{
    Bytes b;
    U16(b, static_cast<std::uint32_t>(stored.size()));
    U16(b, textLength);
    b.insert(b.end(), stored.begin(), stored.end());
    return b;
}

class Layout : public ::testing::Test
{
protected:
    // Key file: header, reference table, word blocks, block table, top index
    // (which runs to the end of the file). Three words, two per block, the
    // older id 20. Entry file: header, entry block 1, entry block 0, block
    // table, block count.
    void SetUp() override
    {
        // The pieces are separate literals because a hex escape would otherwise swallow the "Ba"
        // of "Bahn". The length 19 is given because the text contains zero bytes. The bytes 09 00
        // are the 9 bytes of "n:" and "railway" together.
        const std::string bilingual = std::string("\x04"
                                                  "Bahn"
                                                  "\x00"
                                                  "\x01"
                                                  "\x09\x00"
                                                  "\x02"
                                                  "n:"
                                                  "railway",
                                                  19);
        const Bytes e0 = Entry(bilingual, 19);
        // The 17 stored bytes expand to the 20 of m_rtfText: the two tokens take four bytes and
        // stand for "der" and "\\par", which take seven.
        const Bytes e1 = Entry(std::string("{\\rtf1 \xFE\x91 Hund\xFE\x66}", 17), 20);
        const Bytes e2 = Entry("plain text!", 5); // only the first 5 bytes count
        Bytes plain0 = e0;
        plain0.insert(plain0.end(), e2.begin(), e2.end());

        // The filler is not zero, so a reader that relied on a header byte not set below would
        // meet an odd value rather than a harmless 0.
        Bytes key(26, 0xEE);
        SetU32(key, 4, 3);
        SetU32(key, 8, 2);
        key[24] = 20;
        key[25] = 0;
        SetU32(key, 12, static_cast<std::uint32_t>(key.size()));
        U16(key, 3);
        // A reference has the entry block in its upper 16 bits and the offset inside the decoded
        // block in the lower 16. Zug gets 23: the 4 length bytes and 19 text bytes of the entry
        // before it.
        U32(key, 0x00000000);                            // Bahn: block 0, offset 0
        U32(key, 0x00010000);                            // Hund: block 1, offset 0
        U32(key, static_cast<std::uint32_t>(e0.size())); // Zug: block 0, after Bahn
        const auto block0 = static_cast<std::uint32_t>(key.size());
        Block(key, StringList({"Bahn", "Hund"}), eBlockRanked);
        const auto block1 = static_cast<std::uint32_t>(key.size());
        Block(key, StringList({"Zug"}), eBlockStored);
        SetU32(key, 16, static_cast<std::uint32_t>(key.size()));
        U16(key, 2);
        U32(key, block0);
        U32(key, block1);
        SetU32(key, 20, static_cast<std::uint32_t>(key.size()));
        // The top index lists the last word of each block, which is enough to choose the block for
        // a search without decoding one.
        const Bytes top = StringList({"Hund", "Zug"});
        key.insert(key.end(), top.begin(), top.end());
        m_key = key;
        m_wordBlock1 = block1;

        Bytes atx(132, 0);
        atx[2] = 7; // listing level
        SetU32(atx, 4, 3);
        const auto blockA = static_cast<std::uint32_t>(atx.size());
        // Entry block 1 is written before block 0, so a reader that took the blocks in file order
        // instead of going through the table would return the wrong texts.
        Block(atx, e1, eBlockModel);
        const auto blockB = static_cast<std::uint32_t>(atx.size());
        Block(atx, plain0, eBlockModelLiteral);
        U32(atx, blockB); // entry block 0
        U32(atx, blockA); // entry block 1
        // The block count closes the file, right behind the table.
        U32(atx, 2);
        m_atx = atx;
        WriteBytes(m_dir.File("hand.key"), m_key);
        WriteBytes(m_dir.File("hand.atx"), m_atx);
    }

    CTempDir m_dir;
    Bytes m_key;
    Bytes m_atx;
    // Position of word block 1 in m_key, kept so that a test can damage exactly that block in a
    // copy.
    std::uint32_t m_wordBlock1 = 0;
    const std::string m_rtfText = "{\\rtf1 der Hund\\par}";
};

TEST_F(Layout, ReadsAHandMadeDictionary)
{
    CKeyFile key;
    ASSERT_TRUE(key.Open(m_dir.File("hand.key")));
    EXPECT_EQ(key.DictionaryId(), 0x0102);
    EXPECT_EQ(key.GetWord(1), "Bahn");
    EXPECT_EQ(key.GetWord(2), "Hund");
    EXPECT_EQ(key.GetWord(3), "Zug");
    EXPECT_EQ(key.FindWord("hund"), 2u);
    // "Ilse" sorts after "Hund", the last word of block 0, so the answer is the first word of
    // block 1.
    EXPECT_EQ(key.FindWord("Ilse"), 3u);
    EXPECT_EQ(key.FindWord("Zz"), CKeyFile::kAfterLastWord);

    CMapProfile profile;
    CDictionaryServices s(profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("hand.key")));
    EXPECT_EQ(s.Senses(1), (std::vector<std::string>{"(n)", "railway"}));
    const std::vector<unsigned char> rtf = s.Entry(2);
    EXPECT_EQ(std::string(rtf.begin(), rtf.end()), m_rtfText);
    const std::vector<unsigned char> plain = s.Entry(3);
    // The entry stores "plain text!", but its text length of 5 ends it after "plain".
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "plain");
    EXPECT_EQ(s.EntryFile()->ListingLevel(), 7);
}

TEST_F(Layout, RtfLongerThanItsTextLengthFails)
{
    // Claim a text length one byte short of the expansion.
    Bytes atx(132, 0);
    SetU32(atx, 4, 3);
    const std::string rtf = std::string("{\\rtf1 \xFE\x91 Hund\xFE\x66}", 17);
    // 19 bytes are allowed where the expansion needs 20.
    const Bytes e = Entry(rtf, static_cast<std::uint16_t>(m_rtfText.size() - 1));
    const std::uint32_t block = static_cast<std::uint32_t>(atx.size());
    Block(atx, e, eBlockGamma);
    U32(atx, block);
    U32(atx, 1);
    WriteBytes(m_dir.File("short.atx"), atx);
    CAtxFile reader;
    // Opening succeeds, since the bad length comes to light when the entry itself is read.
    ASSERT_TRUE(reader.Open(m_dir.File("short.atx")));
    std::vector<unsigned char> out;
    // The entry is refused as a whole, not cut to 19 bytes as plain text would be: one call
    // returns 0 and the other an empty vector.
    EXPECT_EQ(reader.GetEntryInto(out, 0), 0u);
    EXPECT_TRUE(reader.GetEntry(0).empty());
}

TEST_F(Layout, FailedBlockKeepsTheCachedOne)
{
    // Break word block 1 (flags byte without bit 2: method not supported).
    Bytes key = m_key;
    // The 2 skips the 16-bit size in front of the block, so the change hits the first coded byte
    // and the size stays right.
    key[m_wordBlock1 + 2] = 0x01;
    WriteBytes(m_dir.File("broken.key"), key);
    CKeyFile reader;
    ASSERT_TRUE(reader.Open(m_dir.File("broken.key")));
    // The order of these calls matters. Word 1 loads block 0, word 3 fails on block 1, and word 2
    // must then still come from block 0; a failed load that overwrote the cached words would show
    // here.
    EXPECT_EQ(reader.GetWord(1), "Bahn");
    EXPECT_EQ(reader.GetWord(3), "");
    EXPECT_EQ(reader.GetWord(2), "Hund");
    // 0 means that the search failed, which differs from kAfterLastWord, the answer for a text
    // beyond the last word.
    EXPECT_EQ(reader.FindWord("Zug"), 0u);
    EXPECT_EQ(reader.FindWord("Bahn"), 1u);
}

} // namespace
