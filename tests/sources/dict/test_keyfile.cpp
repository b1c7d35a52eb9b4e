// Key and entry files written by the compiler and read back.
#include "fixture.h"

#include "dict/atxfile.h"
#include "dict/bytes.h"
#include "dict/entry.h"
#include "dict/keyfile.h"

#include <gtest/gtest.h>

namespace
{

// Word n is the letter 'b' + n - 1 written twice. Starting at 'b' leaves room for a search text
// that sorts before the first word, and a count above 25 would run past 'z'.
std::vector<CTestWord> Letters(int count)
{
    std::vector<CTestWord> words;
    for (int i = 0; i < count; ++i)
        words.push_back(
            {std::string(2, static_cast<char>('b' + i)), {{"", "text " + std::to_string(i)}}});
    return words; // "bb", "cc", ... in order
}

// Word numbers start at 1. With four words to a block, word n lies in block (n - 1) / 4 at
// position (n - 1) % 4: word 10 gives block 2, position 1.
TEST(KeyFile, WordNumbersAddressBlockAndPosition)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.wordsPerBlock = 4;
    WriteTestDictionary(dir.File("ten"), Letters(10), options);

    CKeyFile key;
    ASSERT_TRUE(key.Open(dir.File("ten.key")));
    EXPECT_EQ(key.WordCount(), 10u);
    EXPECT_EQ(key.WordsPerBlock(), 4u);
    // Ten words fill two blocks of four and leave two words for a third.
    EXPECT_EQ(key.BlockCount(), 3);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(key.GetWord(n), std::string(2, static_cast<char>('b' + n - 1))) << n;
    // word 5 opens block 1, word 10 is the second of block 2
    EXPECT_EQ(key.FindBlock("ff"), 1);
    EXPECT_EQ(key.FindBlock("kk"), 2);
    std::string word;
    // The form with an output argument reports a number outside 1 to 10 by returning false.
    EXPECT_FALSE(key.GetWord(0, word));
    EXPECT_FALSE(key.GetWord(11, word));
    EXPECT_FALSE(key.GetWord(-1, word));
}

// The answer is a lower bound: the number of the first word that does not sort before the text,
// whether or not it is equal. A caller who needs an exact hit must compare the word itself.
TEST(KeyFile, FindWordAnswersFirstWordNotLess)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.wordsPerBlock = 4;
    WriteTestDictionary(dir.File("ten"), Letters(10), options);
    CKeyFile key;
    ASSERT_TRUE(key.Open(dir.File("ten.key")));

    // "ef" and "ij" fall between the last word of one block and the first of the next, so the
    // answer must cross the boundary: "ee" is word 4, the end of block 0, and "ef" gives 5. Beyond
    // "kk" there is no word left, which has its own value, kAfterLastWord.
    const struct
    {
        const char* text;
        std::uint32_t number;
    } cases[] = {
        {"a", 1},
        {"bb", 1},
        {"BB", 1},
        {"bc", 2},
        {"ee", 4},
        {"ef", 5},
        {"ff", 5},
        {"ii", 8},
        {"ij", 9},
        {"kk", 10},
        {"kl", CKeyFile::kAfterLastWord},
        {"zz", CKeyFile::kAfterLastWord},
        {"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key.FindWord(c.text), c.number) << c.text;
}

// With a single word the first and last block are the same, so the search has no neighbour to step
// to. The three texts lie before, on and after that word.
TEST(KeyFile, OneWordAndOneBlockDictionaries)
{
    CTempDir dir;
    WriteTestDictionary(dir.File("one"), Letters(1), {});
    CKeyFile key;
    ASSERT_TRUE(key.Open(dir.File("one.key")));
    EXPECT_EQ(key.FindWord("a"), 1u);
    EXPECT_EQ(key.FindWord("bb"), 1u);
    EXPECT_EQ(key.FindWord("c"), CKeyFile::kAfterLastWord);
}

// Words are ordered and compared by the rules of the word language, not by byte value. In byte
// order "Zug" would come before "apple", since capitals have the lower codes; here it is word 3.
TEST(KeyFile, ComparisonIgnoresCaseAccentsAndSymbols)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.storedId = 0x0102; // German to English: German word locale 1031
    WriteTestDictionary(
        dir.File("de"),
        {{"Apfel", {{"", "apple"}}}, {"apple", {{"", "x"}}}, {"Zug", {{"", "train"}}}}, options);
    CKeyFile key;
    ASSERT_TRUE(key.Open(dir.File("de.key")));
    EXPECT_EQ(key.WordLocale(), 1031);
    const std::uint32_t apple = key.FindWord("apple");
    // FindWord also returns a number for text that is not in the list, so the word is read back
    // before the number serves as the reference for the spellings below.
    ASSERT_EQ(key.GetWord(apple), "apple");
    EXPECT_EQ(key.FindWord("\xC4pple"), apple); // Äpple
    // The hyphen is skipped in the comparison and the case is ignored, so this is equal to
    // "apple".
    EXPECT_EQ(key.FindWord("AP-PLE"), apple);
    EXPECT_EQ(key.FindWord("zug"), 3u);
}

// Ids of 257 and above in the table stay as they are, while the smaller ones are translated. A
// small id without a translation, such as 5 or 256, gives -1. StoredId still returns the number as
// it stands in the file.
TEST(KeyFile, OlderIdIsMapped)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    const struct
    {
        int stored;
        int mapped;
    } cases[] = {{20, 0x0102}, {1, 0x0201}, {158, 0x6040},   {256, -1},
                 {5, -1},      {257, 257},  {0x0201, 0x0201}};
    for (const auto& c : cases)
    {
        options.storedId = c.stored;
        // Each round writes over the same files. The reader is local to the loop body, so the one
        // from the round before is gone by then.
        WriteTestDictionary(dir.File("id"), Letters(2), options);
        CKeyFile key;
        ASSERT_TRUE(key.Open(dir.File("id.key")));
        EXPECT_EQ(key.StoredId(), c.stored);
        EXPECT_EQ(key.DictionaryId(), c.mapped) << c.stored;
    }
}

// Every codec variant, with entry blocks long enough to run the adaptive
// models past their switch limits.
TEST(KeyFile, EveryCodecVariantRoundTrips)
{
    // The same words are written once with each method, so a failure in one round points to the
    // codec and not to the data.
    const ECNBlockMethod methods[] = {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel,
                                      eBlockModelLiteral};
    std::vector<CTestWord> words;
    // The zero-padded names keep text order equal to number order, so word n of the dictionary is
    // words[n - 1]; without the padding "k10" would sort before "k2".
    for (int i = 0; i < 3000; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "k%04d", i);
        // The numbers in the first sense vary, so the text does not simply repeat. The second
        // sense is a run of one letter, 0 to 39 long; a length of 0, as for the first word, checks
        // that an empty text survives.
        words.push_back({name,
                         {{"noun:", "a thing numbered " + std::to_string(i * 7919 % 10007) +
                                        ", or " + std::to_string(i * i % 977)},
                          {"", std::string(static_cast<std::size_t>(i % 40),
                                           static_cast<char>('a' + i % 26))}}});
    }
    for (ECNBlockMethod method : methods)
    {
        // Adds the method to the message of a failure inside this round.
        SCOPED_TRACE(method);
        CTempDir dir;
        dictc::CWriterOptions options;
        options.method = method;
        WriteTestDictionary(dir.File("v"), words, options);
        CKeyFile key;
        CAtxFile atx;
        ASSERT_TRUE(key.Open(dir.File("v.key")));
        ASSERT_TRUE(atx.Open(dir.File("v.atx")));
        ASSERT_EQ(key.WordCount(), 3000u);
        // More than two entry blocks are required, so that the references below lead to different
        // blocks.
        ASSERT_GT(atx.BlockCount(), 2u);
        // A step of 37 checks 82 words, from 1 to 2998, spread over the whole file rather than
        // just its start.
        for (std::uint32_t n = 1; n <= 3000; n += 37)
        {
            const CTestWord& w = words[n - 1];
            ASSERT_EQ(key.GetWord(n), w.headword);
            ASSERT_EQ(key.FindWord(w.headword), n);
            std::uint32_t ref = 0;
            // The key file knows the words and the entry file the texts; this reference is the
            // link between them.
            ASSERT_TRUE(key.EntryRef(n, ref));
            const std::vector<unsigned char> entry = atx.GetEntry(ref);
            const std::vector<std::string> senses = dict::SensesOfEntry(entry.data(), entry.size());
            // Two senses give four strings, label before text. An empty label keeps its place, so
            // the texts are at the odd positions.
            ASSERT_EQ(senses.size(), 4u);
            // The stored label "noun:" loses its colon and is put in parentheses.
            EXPECT_EQ(senses[0], "(noun)");
            EXPECT_EQ(senses[1], w.senses[0].text);
            EXPECT_EQ(senses[3], w.senses[1].text);
        }
    }
}

// The reference table's count form: the reader places word 1's reference
// at +2 below 65535 words and at +6 from 65535 words on.
TEST(KeyFile, ReferenceOffsetFollowsWordCount)
{
    // The two counts lie on either side of the switch: 65534 still fits the 16-bit count, while
    // 65535 is already the value that marks the longer form.
    for (std::size_t count : {std::size_t{65534}, std::size_t{65535}})
    {
        SCOPED_TRACE(count);
        CTempDir dir;
        dictc::CWriterOptions options;
        options.method = eBlockGamma;
        WriteTestDictionary(dir.File("big"), NumberedWords(count), options);
        const std::vector<unsigned char> bytes = ReadBytes(dir.File("big.key"));
        // The header holds the position of the reference table at byte 12.
        std::uint32_t table = 0;
        ASSERT_TRUE(dict::ReadU32(bytes.data(), bytes.size(), 12, table));
        std::uint32_t stored16 = 0;
        ASSERT_TRUE(dict::ReadU16(bytes.data(), bytes.size(), table, stored16));
        EXPECT_EQ(stored16, count < 0xFFFF ? count : 0xFFFFu);

        CKeyFile key;
        CAtxFile atx;
        ASSERT_TRUE(key.Open(dir.File("big.key")));
        ASSERT_TRUE(atx.Open(dir.File("big.atx")));
        std::uint32_t first = 0;
        ASSERT_TRUE(key.EntryRef(1, first));
        std::uint32_t raw = 0;
        // The raw bytes are read past the reader, so a wrong offset can't agree with itself: the
        // first reference follows the 16-bit count at once, or comes after four further bytes.
        ASSERT_TRUE(
            dict::ReadU32(bytes.data(), bytes.size(), table + (count < 0xFFFF ? 2 : 6), raw));
        EXPECT_EQ(first, raw);
        // The first and last words are enough to show that both ends of the table are addressed
        // with the right start.
        for (std::int64_t n : {std::int64_t{1}, static_cast<std::int64_t>(count)})
        {
            std::uint32_t ref = 0;
            ASSERT_TRUE(key.EntryRef(n, ref));
            const std::vector<unsigned char> entry = atx.GetEntry(ref);
            EXPECT_EQ(dict::DescriptionOfEntry(entry.data(), entry.size()),
                      "sense of " + key.GetWord(n));
        }
        std::uint32_t ref = 0;
        // The number after the last word must be refused, not read from whatever follows the
        // table.
        EXPECT_FALSE(key.EntryRef(static_cast<std::int64_t>(count) + 1, ref));
        // Names count from 0 and word numbers from 1, so "w65533" is word 65534: the last word in
        // the first round and the last but one in the second.
        EXPECT_EQ(key.FindWord("w65533"), 65534u);
    }
}

TEST(AtxFile, HeaderFields)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.displayName = "Small test";
    // A level above 255 shows that the field is wider than one byte.
    options.listingLevel = 301;
    options.wordFont = {"Times", 12, 238};
    options.translationFont = {"Courier", 9, 0};
    WriteTestDictionary(dir.File("h"), Letters(3), options);
    CAtxFile atx;
    ASSERT_TRUE(atx.Open(dir.File("h.atx")));
    EXPECT_EQ(atx.EntryCount(), 3u);
    EXPECT_EQ(atx.ListingLevel(), 301);
    EXPECT_EQ(atx.DisplayName(), "Small test");
    EXPECT_EQ(atx.WordFontFace(), "Times");
    EXPECT_EQ(atx.WordFontSize(), 12);
    EXPECT_EQ(atx.WordFontCharset(), 238);
    EXPECT_EQ(atx.TranslationFontFace(), "Courier");
    EXPECT_EQ(atx.TranslationFontSize(), 9);
}

// The round trip has to return the RTF text unchanged, whatever shorter form the writer stored.
TEST(AtxFile, RtfEntriesExpandTheirTokens)
{
    const std::string rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}}\plain\f0\fs20 der Hund\par})";
    CTempDir dir;
    WriteRawDictionary(dir.File("r"),
                       {{"hund", std::vector<unsigned char>(rtf.begin(), rtf.end())},
                        {"plain", dictc::MakeBilingualEntry("plain", "", {{"", "x"}})}},
                       {});
    CKeyFile key;
    CAtxFile atx;
    ASSERT_TRUE(key.Open(dir.File("r.key")));
    ASSERT_TRUE(atx.Open(dir.File("r.atx")));
    std::uint32_t ref = 0;
    ASSERT_TRUE(key.EntryRef(key.FindWord("hund"), ref));
    std::vector<unsigned char> out;
    // The returned length leaves out the zero byte that is added behind the text, so the buffer is
    // one longer than the result. The comparison below cuts that byte off.
    ASSERT_EQ(atx.GetEntryInto(out, ref), rtf.size());
    ASSERT_EQ(out.size(), rtf.size() + 1);
    EXPECT_EQ(std::string(out.begin(), out.end() - 1), rtf);
    EXPECT_EQ(out.back(), 0);
}

// Byte 254 marks a token and the byte after it selects the text to insert: 0x94 stands for "eine",
// so 'a', 254, 0x94 expands to five bytes.
TEST(AtxFile, TokenExpansionRules)
{
    const struct
    {
        std::vector<unsigned char> stored;
        // The limit applies to the expanded length, not the stored one, and plain bytes count as
        // well: three letters fail with a limit of 2.
        std::size_t limit;
        bool ok;
        std::string expanded;
    } cases[] = {
        {{'a', 254, 0x90, 'b'}, 100, true, "avorb"},
        {{'a', 254, 0x70, 254, 0x74}, 100, true, R"(a\cf1\cf5)"},
        {{'a', 254, 0x00, 'b'},
         100,
         true,
         "ab"},                               // a token byte not in the table stands for nothing
        {{'a', 254}, 100, true, "a"},         // a mark without token at the end
        {{'a', 254, 0x94}, 5, true, "aeine"}, // exactly the limit
        {{'a', 254, 0x94}, 4, false, ""},     // one byte over
        {{'a', 'b', 'c'}, 2, false, ""},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> out;
        EXPECT_EQ(dict::ExpandRtfTokens(c.stored.data(), c.stored.size(), c.limit, out), c.ok);
        // After a failure the contents of the output are left open, so they are compared just for
        // the cases that succeed.
        if (c.ok)
        {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.expanded);
        }
    }
}

} // namespace
