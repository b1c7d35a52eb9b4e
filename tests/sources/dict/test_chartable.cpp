// The character table grammar and its two readings.
#include "dict/chartable.h"

#include <gtest/gtest.h>

namespace
{

using Bytes = std::vector<unsigned char>;

TEST(CharTable, SectionsAndPairs)
{
    CCharTable table;
    table.LoadFromText("99=1\n" // before any section: ignored
                       "[0]\r\n"
                       "32=0\r\n"
                       "[1] German\r\n"
                       "196=65,69\r\n" // CR ends the line; the pending pair is kept
                       " 214 = 79 , 69\n"
                       "223=83,83;comment=1\n"
                       "[2]\n"
                       "233=69\n"
                       "[1]\n"
                       "220=85,69,\n" // a trailing ',' adds nothing
                       "1=2,x,3\n"    // stops at x
                       "5=,6\n");     // ',' without a pair ends the line
    EXPECT_EQ(table.SectionCodes(), (std::vector<int>{0, 1, 2, 1}));

    Bytes from;
    Bytes to;
    table.ByteLists(1, from, to);
    EXPECT_EQ(from, (Bytes{32, 196, 196, 214, 214, 223, 223, 220, 220, 1}));
    EXPECT_EQ(to, (Bytes{0, 65, 69, 79, 69, 83, 83, 85, 69, 2}));
    table.ByteLists(2, from, to);
    EXPECT_EQ(from, (Bytes{32, 233}));
    table.ByteLists(7, from, to);
    EXPECT_EQ(from, (Bytes{32}));
}

TEST(CharTable, ByteReadingKeepsLowEightBits)
{
    CCharTable table;
    table.LoadFromText("[1]\n1046=1066\n");
    Bytes from;
    Bytes to;
    table.ByteLists(1, from, to);
    EXPECT_EQ(from, (Bytes{1046 & 0xFF}));
    EXPECT_EQ(to, (Bytes{1066 & 0xFF}));
}

TEST(CharTable, ConvertedReadingUsesTheCodePage)
{
    CCharTable table;
    // Cyrillic Zhe -> Z, H; the euro sign; a character cp1251 lacks (U+0101)
    table.LoadFromText("[15]\n1046=90,72\n8364=69\n257=97\n196=0\n");
    Bytes from;
    Bytes to;
    table.ConvertedLists(15, 1251, from, to);
    EXPECT_EQ(from, (Bytes{0xC6, 0xC6, 0x88}));
    EXPECT_EQ(to, (Bytes{'Z', 'H', 'E'}));
    table.ConvertedLists(15, 1252, from, to);
    // U+0416 and U+0101 are not in cp1252; the euro is 0x80 there
    EXPECT_EQ(from, (Bytes{0x80, 0xC4}));
    EXPECT_EQ(to, (Bytes{'E', 0}));
}

TEST(CharTable, MissingFileGivesEmptyTable)
{
    CCharTable table;
    table.LoadFromText("[1]\n65=66\n");
    EXPECT_FALSE(table.Load("/nonexistent/Crucinet.ch"));
    EXPECT_TRUE(table.Pairs().empty());
    EXPECT_TRUE(table.SectionCodes().empty());
}

} // namespace
