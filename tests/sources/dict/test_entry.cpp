// Descriptions, senses and theme entries parsed from entry bytes.
#include "dictwriter/dictwriter.h"

#include "dict/entry.h"

#include <gtest/gtest.h>

namespace
{

using Senses = std::vector<dictc::CSenseSource>;

std::string Describe(const Senses& senses)
{
    const std::vector<unsigned char> e = dictc::MakeBilingualEntry("head", "x", senses);
    return dict::DescriptionOfEntry(e.data(), e.size());
}

TEST(Entry, DescriptionRules)
{
    const struct
    {
        Senses senses;
        const char* description;
    } cases[] = {
        {{{"", "house, home"}, {"", "home; dwelling"}}, "house; home; dwelling"},
        {{{"adj:", "  big ,, large;  "}}, "big; large"},
        {{{"", "a\x06"
               "b"}},
         "a b"},
        {{{"", "one\r\ntwo"}}, "one two"},
        {{{"", "Home"}, {"", "home"}}, "Home; home"}, // repeats are byte for byte
        {{{"", " ; , "}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.senses), c.description);
}

TEST(Entry, SensesListLabelsAndTexts)
{
    const std::vector<unsigned char> e = dictc::MakeBilingualEntry(
        "head", "", {{" adj: ", "  big"}, {"", "large "}, {"n", "\tthing"}});
    const std::vector<std::string> expected = {"(adj)", "big", "", "large ", "(n)", "thing"};
    EXPECT_EQ(dict::SensesOfEntry(e.data(), e.size()), expected);
}

TEST(Entry, DamagedEntriesParseSoftly)
{
    std::vector<unsigned char> e =
        dictc::MakeBilingualEntry("head", "", {{"", "one"}, {"", "two"}});
    // too short for the two leading fields
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}})
    {
        EXPECT_EQ(dict::DescriptionOfEntry(e.data(), cut), "");
        EXPECT_TRUE(dict::SensesOfEntry(e.data(), cut).empty());
    }
    // the second sense does not fit: parsing stops before it
    EXPECT_EQ(dict::DescriptionOfEntry(e.data(), e.size() - 1), "one");
    // a sense count larger than the senses present
    e[6] = 9;
    EXPECT_EQ(dict::DescriptionOfEntry(e.data(), e.size()), "one; two");
    // a label longer than its sense
    std::vector<unsigned char> bad = {0, 0, 1, 2, 0, 5, 'a', 'b', 'c', 'd', 'e'};
    EXPECT_TRUE(dict::SensesOfEntry(bad.data(), bad.size()).empty());
}

TEST(Entry, ThemeWords)
{
    const std::vector<unsigned char> e = dictc::MakeThemeEntry("animals", {3, 7, 65535});
    EXPECT_EQ(dict::ThemeWordsOfEntry(e.data(), e.size()),
              (std::vector<std::uint16_t>{3, 7, 65535}));
    // an odd byte at the end is no word number
    std::vector<unsigned char> odd = e;
    odd.push_back(1);
    EXPECT_EQ(dict::ThemeWordsOfEntry(odd.data(), odd.size()).size(), 3u);
    EXPECT_TRUE(dict::ThemeWordsOfEntry(e.data(), 8).empty());
    EXPECT_TRUE(dict::ThemeWordsOfEntry(e.data(), 0).empty());
}

} // namespace
