// The kept word list: every byte of every field comes back, and a file that
// is cut, altered or lying about its lengths is refused as a whole.
#include <gtest/gtest.h>

#include <string>

#include "document/keptwordlist.h"

namespace
{

// The fields hold line ends, quotes, zero bytes and text that looks like a line of lengths, so a
// decoder that looks for separators instead of counting bytes would fail.
CKeptWordList NastyList()
{
    CKeptWordList list;
    list.m_wordLocale = 1049;
    list.m_translationLocale = 1031;
    list.m_origin = 3;
    list.m_originName = "English \"main\";\n dictionary";
    std::string allBytes;
    // The counter is an int because a char of 8 bits could not reach 256.
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(static_cast<char>(b));
    // The test of altered files searches the encoding for values from this list: the five rows,
    // the locales, the origin and the lengths 4, 4 and 21 of the first row. Change them together.
    list.m_rows = {
        {"WORD", "WORD", "a clue; with \"quotes\""},
        {"two\r\nlines", "TWO\nLINES", "clue\r\n\r\nend"},
        {"", "", ""},
        {allBytes, std::string("\0\0", 2), "\xE4\xF6\xFC\xDF end"},
        {"\n", "\n\n", "3 4 5\n"},
    };
    return list;
}

bool Same(const CKeptWordList& a, const CKeptWordList& b)
{
    // The row counts are compared first, because the loop uses the indexes of a on b as well.
    if (a.m_rows.size() != b.m_rows.size() || a.m_wordLocale != b.m_wordLocale ||
        a.m_translationLocale != b.m_translationLocale || a.m_origin != b.m_origin ||
        a.m_originName != b.m_originName)
        return false;
    for (size_t i = 0; i < a.m_rows.size(); ++i)
        if (a.m_rows[i].m_word != b.m_rows[i].m_word ||
            a.m_rows[i].m_puzzleword != b.m_rows[i].m_puzzleword ||
            a.m_rows[i].m_description != b.m_rows[i].m_description)
            return false;
    return true;
}

} // namespace

TEST(KeptWordList, EveryByteOfEveryFieldComesBack)
{
    const CKeptWordList list = NastyList();
    const std::string bytes = EncodeKeptWordList(list);
    CKeptWordList back;
    std::string error;
    ASSERT_TRUE(DecodeKeptWordList(bytes, back, error)) << error;
    EXPECT_TRUE(Same(list, back));

    // an empty list is a list too (the person emptied it)
    CKeptWordList empty;
    // back still holds the rows of the first decoding, so this also shows that decoding replaces
    // the rows and does not append to them.
    ASSERT_TRUE(DecodeKeptWordList(EncodeKeptWordList(empty), back, error)) << error;
    EXPECT_TRUE(Same(empty, back));
}

TEST(KeptWordList, EveryCutIsRefusedAndLeavesTheTargetAlone)
{
    const std::string bytes = EncodeKeptWordList(NastyList());
    CKeptWordList target;
    target.m_rows = {{"KEEP", "KEEP", "kept"}};
    // Runs from the empty prefix to the one that lacks just the last byte; the whole text is left
    // out because it is valid.
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        std::string error;
        EXPECT_FALSE(DecodeKeptWordList(std::string_view(bytes).substr(0, n), target, error))
            << "prefix " << n;
        EXPECT_FALSE(error.empty());
    }
    // The same target went through all the cuts, so one check at the end covers them.
    ASSERT_EQ(target.m_rows.size(), 1u);
    EXPECT_EQ(target.m_rows[0].m_word, "KEEP");
}

TEST(KeptWordList, AlteredFilesAreRefusedWithoutHugeAllocations)
{
    const std::string good = EncodeKeptWordList(NastyList());
    struct CCase
    {
        const char* name;
        std::string bytes;
    };
    // Changes the first match in a copy and leaves good as it is. The EXPECT reports a pattern
    // that no longer occurs in the encoding, so that a case cannot pass without its change.
    const auto replaced = [&good](const std::string& from, const std::string& to)
    {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // 18446744073709551616 is one more than 64 bits can hold, while 4000000000 is a valid number
    // but far more rows than the file has. With length 20 instead of 21, the closing quote of the
    // clue stands where the field should have ended.
    const CCase cases[] = {
        {"another version", replaced("word list 1", "word list 2")},
        {"row count beyond the file", replaced("rows 5\n", "rows 4000000000\n")},
        {"row count of 2^64", replaced("rows 5\n", "rows 18446744073709551616\n")},
        {"negative row count", replaced("rows 5\n", "rows -1\n")},
        {"length beyond the file", replaced("4 4 21\n", "4 4 99999999999\n")},
        {"length one short", replaced("4 4 21\n", "4 4 20\n")},
        {"negative locale", replaced("locales 1049", "locales -5")},
        {"origin below -1", replaced("origin 3", "origin -2")},
        {"spaces doubled", replaced("locales 1049 1031", "locales 1049  1031")},
        {"bytes after the end", good + "x"},
        {"end line missing", good.substr(0, good.size() - 4)},
    };
    for (const CCase& c : cases)
    {
        CKeptWordList out;
        std::string error;
        EXPECT_FALSE(DecodeKeptWordList(c.bytes, out, error)) << c.name;
        EXPECT_TRUE(out.m_rows.empty()) << c.name;
    }

    // A changed byte either breaks the structure (refused) or sits inside a
    // field: then the list read is exactly what the bytes say.
    for (size_t i = 0; i < good.size(); ++i)
    {
        std::string s = good;
        // The mask is not zero, so the byte always changes, and it turns each digit into a letter:
        // 0 (0x30) becomes j (0x6A).
        s[i] = static_cast<char>(s[i] ^ 0x5A);
        CKeptWordList out;
        std::string error;
        if (DecodeKeptWordList(s, out, error))
        {
            // Encoding the result again must give the altered bytes, so a change that the decoder
            // accepted but ignored would show here.
            EXPECT_EQ(EncodeKeptWordList(out), s) << "byte " << i;
        }
    }
}
