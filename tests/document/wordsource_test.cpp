// The indexed word source against a plain scan of the list, row by row, as
// the generator's word source is defined.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/wordsource.h"

namespace
{

// Reference: the scan over every row from the cursor on.
struct CReferenceSource
{
    std::vector<std::string> m_words;
    // The row looked at last, not the next one. GetNextWord steps before it reads, so -1 makes the
    // first call start at row 0.
    int m_cursor = -1;

    // On entry word->m_nLength is the longest length accepted; on success the word found replaces
    // it. On failure word and position stay as they were, though the cursor may have moved.
    bool GetNextWord(CNStringS* word, unsigned char letter1, unsigned char letter2, int* position)
    {
        // An empty list fails before the cursor moves. The random test compares cursors after
        // failed calls too, so this order matters.
        if (m_words.empty())
            return false;
        // A negative length makes the limit negative, so every row is too long and the scan runs
        // off the end.
        const int limit = std::min(word->m_nLength, 51);
        for (;;)
        {
            // Stops here because adding one to INT_MAX would overflow.
            if (m_cursor == INT_MAX)
                return false;
            // Any negative cursor resumes at row 0: -3 gives max(-2, 0) = 0.
            m_cursor = std::max(m_cursor + 1, 0);
            if (m_cursor >= static_cast<int>(m_words.size()))
                return false;
            const std::string& w = m_words[static_cast<size_t>(m_cursor)];
            if (static_cast<int>(w.size()) > limit)
                continue;
            // Both letters must occur, in either order, and a space matches any byte. An empty
            // word passes the length test but never sets success, so it is skipped.
            bool seen1 = false, seen2 = false, success = false;
            int pos = -1;
            for (size_t i = 0; i < w.size() && !success; ++i)
            {
                const unsigned char c = static_cast<unsigned char>(w[i]);
                if (c == letter1 || letter1 == ' ')
                {
                    // letter2 came earlier, so pos keeps its last place before this letter1.
                    // Without the break a letter2 of space would match here too: for 'A' and ' '
                    // in "XA" pos would become 1 instead of 0.
                    if (seen2)
                    {
                        success = true;
                        break;
                    }
                    seen1 = true;
                }
                if (c == letter2 || letter2 == ' ')
                {
                    pos = static_cast<int>(i);
                    // With letter1 seen, at this index or before, the first letter2 ends the
                    // search. In "ABB" with 'A' and 'B' pos is 1. Without it the loop goes on, and
                    // a later letter2 overwrites pos.
                    if (seen1)
                        success = true;
                    else
                        seen2 = true;
                }
            }
            if (!success)
                continue;
            // The limit caps the size at 51, so the zero after it lands at index 51 at the latest.
            std::memcpy(word->m_buf, w.data(), w.size());
            word->m_buf[w.size()] = 0;
            word->m_nLength = static_cast<int>(w.size());
            *position = pos;
            return true;
        }
    }
};

CNStringS Template(int length)
{
    CNStringS s{};
    // Only the fill is clamped; m_nLength keeps the raw length, so callers can pass -2 or 53 to
    // test the limits.
    std::memset(s.m_buf, ' ', static_cast<size_t>(std::clamp(length, 0, 51)));
    s.m_nLength = length;
    return s;
}

std::string Word(const CNStringS& s)
{
    return std::string(reinterpret_cast<const char*>(s.m_buf), static_cast<size_t>(s.m_nLength));
}

} // namespace

TEST(WordSource, HandsOutWhatThePlainScanHandsOut)
{
    // The fixed seed makes a failing round and call repeatable.
    std::mt19937 random(12345);
    // frequent and rare letters, so both ways through the index are taken
    const std::string alphabet = "AAAAAABBBCCDE\xC4Q ";
    for (int round = 0; round < 40; ++round)
    {
        // lists with empty, long (over 51 bytes) and repeated words
        std::vector<std::string> words(static_cast<size_t>(random() % 300));
        for (std::string& w : words)
        {
            const int length = random() % 10 == 0
                                   ? static_cast<int>(random() % 60)
                                   : static_cast<int>(random() % (round % 2 ? 8 : 21));
            // The last character of the alphabet, the space, is left out here: words hold none,
            // while the letters asked for below may be the wildcard.
            for (int i = 0; i < length; ++i)
                w += alphabet[random() % (alphabet.size() - 1)];
        }
        CWordSource source;
        source.Assign(words, words);
        CReferenceSource reference{words, -1};
        int cursor = -1;
        for (int call = 0; call < 400; ++call)
        {
            if (random() % 25 == 0)
            {
                // Ranges from -3 to two past the word count, so negative and overrun cursors are
                // both tried.
                const int set = static_cast<int>(random() % (words.size() + 6)) - 3;
                cursor = set;
                reference.m_cursor = set;
            }
            const int length = static_cast<int>(random() % 56) - 2;
            const unsigned char l1 =
                static_cast<unsigned char>(alphabet[random() % alphabet.size()]);
            const unsigned char l2 =
                static_cast<unsigned char>(alphabet[random() % alphabet.size()]);
            CNStringS a = Template(length), b = Template(length);
            int posA = -7, posB = -7;
            const bool okA = source.GetNextWord(cursor, &a, l1, l2, &posA);
            const bool okB = reference.GetNextWord(&b, l1, l2, &posB);
            ASSERT_EQ(okA, okB) << "round " << round << " call " << call;
            // Compared after failures as well, since a wrong cursor would only show in later
            // calls.
            ASSERT_EQ(cursor, reference.m_cursor);
            if (okA)
            {
                ASSERT_EQ(Word(a), Word(b));
                ASSERT_EQ(a.m_buf[a.m_nLength], 0);
                ASSERT_EQ(posA, posB);
            }
        }
    }
}

TEST(WordSource, ScanRules)
{
    CWordSource source;
    const std::vector<std::string> words = {"LONGWORD", "", "BBA", "XY", "AB"};
    source.Assign(words, {});
    int cursor = -1;
    int position = -1;

    // two spaces: the next word no longer than the template, position 0
    CNStringS w = Template(3);
    // LONGWORD is longer than 3 and the empty row has no letter to match, which leaves row 2.
    ASSERT_TRUE(source.GetNextWord(cursor, &w, ' ', ' ', &position));
    EXPECT_EQ(Word(w), "BBA");
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(position, 0);

    // crossing A, search letter B in BBA: the last B before the A counts
    cursor = -1;
    w = Template(5);
    ASSERT_TRUE(source.GetNextWord(cursor, &w, 'A', 'B', &position));
    EXPECT_EQ(Word(w), "BBA");
    EXPECT_EQ(position, 1);

    // after the last word it keeps failing until the cursor is set again
    cursor = 3;
    w = Template(5);
    ASSERT_TRUE(source.GetNextWord(cursor, &w, 'B', ' ', &position));
    EXPECT_EQ(Word(w), "AB");
    // The successful call shortened w to 2, so the template is set up again.
    w = Template(5);
    EXPECT_FALSE(source.GetNextWord(cursor, &w, ' ', ' ', &position));
    EXPECT_EQ(cursor, 5);
    EXPECT_FALSE(source.GetNextWord(cursor, &w, ' ', ' ', &position));
    cursor = -1;
    EXPECT_TRUE(source.GetNextWord(cursor, &w, 'X', ' ', &position));
    EXPECT_EQ(Word(w), "XY");
}

TEST(WordSource, FindDescriptionAnswersTheFirstEqualRow)
{
    CWordSource source;
    // Five words but four descriptions: OWL has no entry, and CAT occurs twice with different
    // texts.
    source.Assign({"CAT", "DOG", "CAT", "EMU", "OWL"}, {"first", "", "second", "bird"});
    CNStringS w{};
    std::memcpy(w.m_buf, "CAT", 4);
    w.m_nLength = 3;
    unsigned char* text = nullptr;
    // The result is the length of the description, and the text is released by the caller with
    // CNFree.
    ASSERT_EQ(source.FindDescription(&text, w), 5);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "first");
    CNFree(text);

    // an empty description stores null; a row without description entry,
    // or no row at all, leaves the output alone
    std::memcpy(w.m_buf, "DOG", 4);
    // Its address is a non-null start value that tells "null was stored" from "nothing was
    // stored".
    unsigned char marker = 0;
    text = &marker;
    EXPECT_EQ(source.FindDescription(&text, w), 0);
    EXPECT_EQ(text, nullptr);
    // CATS and cat check that neither a longer word nor another case counts as equal to CAT.
    for (const char* absent : {"OWL", "CATS", "cat"})
    {
        std::memcpy(w.m_buf, absent, std::strlen(absent) + 1);
        w.m_nLength = static_cast<int>(std::strlen(absent));
        text = &marker;
        EXPECT_EQ(source.FindDescription(&text, w), 0) << absent;
        EXPECT_EQ(text, &marker) << absent;
    }
}
