/*
 * Checks how a puzzle word is made from a word in an 8-bit code page. Two parallel byte lists
 * first replace or delete characters, spaces are dropped, and the rest is upper-cased by the rules
 * of a locale. Each table row isolates one rule of the lists.
 */
#include "wordlist/derive.h"

#include "nls/nls.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<unsigned char>;
constexpr std::uint32_t kGerman = 1031;
} // namespace

TEST(Derive, GermanUmlautsBecomeTwoLetters)
{
    // Section for language 1 with the lines 196=65,69 and 214=79,69.
    const Bytes from = {196, 196, 214, 214};
    // Neighbouring entries for the same byte form one longer replacement: 196 gives 65 and 69, AE,
    // and 214 gives 79 and 69, OE.
    const Bytes to = {65, 69, 79, 69};
    const CNLanguage* german = NlsLanguageByCode(1);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(DerivePuzzleword("\xD6l \xC4", from, to, german->lcid), "OELAE");
}

TEST(Derive, ReplacementRules)
{
    // Replacement comes before upper-casing: the lists match the small a, and the x put in its
    // place still ends as X.
    const struct
    {
        const char* name;
        std::string word;
        Bytes from, to;
        std::string expected;
    } cases[] = {
        {"spaces go, the rest is upper-cased", " a b c ", {}, {}, "ABC"},
        {"a zero deletes the character", "Ab-c'd", {'-', '\''}, {0, 0}, "ABCD"},
        {"the first entry of a character wins", "a", {'a', 'b', 'a'}, {'x', 'y', 'z'}, "X"},
        {"only following entries continue a replacement",
         "ab",
         {'a', 'a', 'b', 'a'},
         {'1', '2', '3', '4'},
         "123"},
        {"inserted characters are not replaced again",
         "\xC4",
         {196, 196, 'A'},
         {'A', 'E', 'B'},
         "AE"},
        {"a zero inside a replacement adds nothing", "\xDF", {223, 223, 223}, {'S', 0, 'S'}, "SS"},
        {"lists of unequal length use their common part", "ab", {'a', 'b'}, {'x'}, "XB"},
        {"sharp s upper-cases to SS",
         "Stra\xDF"
         "e",
         {},
         {},
         "STRASSE"},
        {"empty word", "", {'a'}, {'b'}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DerivePuzzleword(c.word, c.from, c.to, kGerman), c.expected) << c.name;
}

TEST(Derive, UpperCasingFollowsTheWordLocale)
{
    // Turkish: the dotted small i becomes the dotted capital (0xDD in windows-1254).
    EXPECT_EQ(DerivePuzzleword("istanbul", {}, {}, 1055), "\xDDSTANBUL");
    EXPECT_EQ(DerivePuzzleword("istanbul", {}, {}, kGerman), "ISTANBUL");
    // A value that is no locale still upper-cases.
    EXPECT_EQ(UpperCasePuzzleword("abc", kNlsNoLocale), "ABC");
    EXPECT_EQ(UpperCasePuzzleword("", kGerman), "");
}
