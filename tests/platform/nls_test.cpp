/*
 * Checks the language table and the text services for Windows code pages: conversion, upper-casing
 * and comparison. A language code leads to a row with a locale number, the locale number leads to
 * a code page, and the services work on bytes in that page. Expected texts are written as Unicode
 * and turned into bytes by Cp, so the upper-casing and comparison tests rely on the conversions
 * tested before them. NlsCompare and NlsSortKey are two ways to one order, and several tests hold
 * them against each other, down to random bytes.
 */
#include "nls/nls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace
{

// Text of a code page written as UTF-8 in the test source.
std::string Cp(const char* utf8, unsigned codePage)
{
    std::string bytes;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns a string. After a failure the caller gets whatever was converted.
    EXPECT_TRUE(NlsFromUtf8(utf8, codePage, bytes)) << utf8 << " in " << codePage;
    return bytes;
}

// The expected table row of one language; code page 0 stands for a language without a code page of
// its own.
struct LanguageRow
{
    int code;
    const char* name;
    const char* shortName;
    uint32_t lcid;
    unsigned codePage;
};

TEST(NlsTable, RowsByCode)
{
    const LanguageRow rows[] = {
        {1, "German", "Ger", 1031, 1252},
        {4, "Spanish", "Spa", 3082, 1252},
        {9, "ModernGreek", "Gre", 1032, 1253},
        {10, "AncientGreek", "AGre", 0x80000002u, 0},
        {11, "Latin", "Lat", 0x80000001u, 0},
        {14, "Turkish", "Trk", 1055, 1254},
        {15, "Russian", "Rus", 1049, 1251},
        {25, "Serbian", "Srb", 2074, 1250},
        {29, "Chinese", "Chn", 2052, 936},
        {30, "Japanese", "Jpn", 1041, 932},
        {64, "EnglishAmerikan", "Enu", 1033, 1252},
        {96, "THESAURUS", "Syn", kNlsNoLocale, 0},
        {97, "CROSSWORD", "CW", kNlsNoLocale, 0},
        {103, "TEXTTOBINARYFILE", "TxtToBin", kNlsNoLocale, 0},
    };
    for (const LanguageRow& r : rows)
    {
        // Adds the language code to each failure message inside the loop, as the values alone
        // would not tell which row was wrong.
        SCOPED_TRACE(r.code);
        const CNLanguage* l = NlsLanguageByCode(r.code);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->code, r.code);
        EXPECT_STREQ(l->name, r.name);
        EXPECT_STREQ(l->shortName, r.shortName);
        EXPECT_EQ(l->lcid, r.lcid);
        EXPECT_EQ(l->codePage, r.codePage);
    }
    // Values at the edges of the gaps in the numbering, where a lookup that is off by one would
    // show.
    for (int code : {0, -1, 31, 63, 65, 95, 104, 255})
        EXPECT_EQ(NlsLanguageByCode(code), nullptr) << code;
    int known = 0;
    // Runs well past both ends of the numbering and adds 1 for each code found. The total fits 1
    // to 30, then 64, then 96 to 103.
    for (int code = -5; code < 300; ++code)
        known += NlsLanguageByCode(code) != nullptr;
    EXPECT_EQ(known, 30 + 1 + 8);
}

TEST(NlsTable, ByLocale)
{
    ASSERT_NE(NlsLanguageByLcid(1033), nullptr);
    EXPECT_EQ(NlsLanguageByLcid(1033)->code, 2); // English before EnglishAmerikan
    ASSERT_NE(NlsLanguageByLcid(0x80000001u), nullptr);
    EXPECT_EQ(NlsLanguageByLcid(0x80000001u)->code, 11);
    // Several rows carry kNlsNoLocale, so looking it up must find none of them rather than the
    // first.
    EXPECT_EQ(NlsLanguageByLcid(kNlsNoLocale), nullptr);
    // This lookup wants the exact number: 2057 has no row of its own, although a code page is
    // found for it below.
    EXPECT_EQ(NlsLanguageByLcid(2057), nullptr);

    // The low ten bits of a locale number are the primary language: 2057 is 0x0809 and 1033 is
    // 0x0409, both language 9. That is not enough everywhere: 3098 (0x0C1A) and 2074 (0x081A) are
    // both Serbian but need 1251 and 1250, and 1028 and 2052 share language 4 with different
    // Chinese code pages.
    const std::pair<uint32_t, unsigned> codePages[] = {
        {1031, 1252},
        {1049, 1251},
        {1045, 1250},
        {1032, 1253},
        {1055, 1254},
        {2052, 936},
        {1041, 932},
        {0x80000002u, 0},
        {kNlsNoLocale, 0},
        {0, 0},
        {2057, 1252}, // English (United Kingdom): by its
                      // primary language
        {3098, 1251}, // Serbian in Cyrillic
        {1028, 950},  // Chinese (Taiwan): not the simplified code page
        {1081, 0},    // Hindi: no ANSI code page of ours
    };
    for (const auto& [lcid, cp] : codePages)
        EXPECT_EQ(NlsCodePageOfLcid(lcid), cp) << lcid;

    EXPECT_EQ(NlsLocaleName(1031), "de_DE");
    EXPECT_EQ(NlsLocaleName(1055), "tr_TR");
    // The numbers with the top bit set name no system locale, so there is no name to give.
    EXPECT_EQ(NlsLocaleName(0x80000001u), "");
    EXPECT_EQ(NlsLocaleName(kNlsNoLocale), "");
    EXPECT_EQ(NlsLocaleName(0), "");
}

// The bytes are unsigned because a value such as 0xDF in braces would be a narrowing error where
// char is signed.
struct SampleText
{
    unsigned codePage;
    const char* utf8;
    std::vector<unsigned char> bytes;
};

TEST(NlsConvert, RoundTripsPerCodePage)
{
    // The same two Chinese characters appear under 936 and 950 with different bytes, so mixing up
    // the two pages cannot pass unnoticed.
    const SampleText samples[] = {
        {1252,
         "Stra\u00dfe \u00e4\u00f6\u00fc \u20ac",
         {'S', 't', 'r', 'a', 0xDF, 'e', ' ', 0xE4, 0xF6, 0xFC, ' ', 0x80}},
        {1250, "\u0142\u00f3d\u017a", {0xB3, 0xF3, 'd', 0x9F}},
        {1251, "\u0416\u0438\u0437\u043d\u044c", {0xC6, 0xE8, 0xE7, 0xED, 0xFC}},
        {1253, "\u03a9\u03ac", {0xD9, 0xDC}},
        {1254, "\u015f\u0131\u0130", {0xFE, 0xFD, 0xDD}},
        {932, "\u65e5\u672ca", {0x93, 0xFA, 0x96, 0x7B, 'a'}},
        {936, "\u4e2d\u6587", {0xD6, 0xD0, 0xCE, 0xC4}},
        {950, "\u4e2d\u6587", {0xA4, 0xA4, 0xA4, 0xE5}},
        {0, "caf\u00e9", {'c', 'a', 'f', 0xE9}},   // code page 0 reads as 1252
        {437, "caf\u00e9", {'c', 'a', 'f', 0xE9}}, // so does one we do not support
    };
    for (const SampleText& s : samples)
    {
        SCOPED_TRACE(s.codePage);
        const std::string expected(s.bytes.begin(), s.bytes.end());
        std::string bytes;
        ASSERT_TRUE(NlsFromUtf8(s.utf8, s.codePage, bytes));
        EXPECT_EQ(bytes, expected);
        std::string utf8;
        ASSERT_TRUE(NlsToUtf8(bytes, s.codePage, utf8));
        EXPECT_EQ(utf8, s.utf8);
        std::u16string utf16;
        // The way through UTF-16 has to end in the same bytes as the one through UTF-8.
        ASSERT_TRUE(NlsToUtf16(bytes, s.codePage, utf16));
        std::string back;
        ASSERT_TRUE(NlsFromUtf16(utf16, s.codePage, back));
        EXPECT_EQ(back, expected);
    }
}

TEST(NlsConvert, EveryByteOfSingleByteCodePages)
{
    for (unsigned cp : {1250u, 1251u, 1252u, 1253u, 1254u})
    {
        int defined = 0;
        for (unsigned b = 0; b < 256; ++b)
        {
            // Built from a count and a character, so that byte 0 gives a string of length 1 and
            // not an empty one.
            const std::string one(1, static_cast<char>(b));
            std::u16string u;
            // A byte without a character is skipped here; the count at the end keeps the loop from
            // passing by skipping too much.
            if (!NlsToUtf16(one, cp, u))
                continue;
            ++defined;
            ASSERT_EQ(u.size(), 1u);
            std::string back;
            ASSERT_TRUE(NlsFromUtf16(u, cp, back)) << cp << " byte " << b;
            EXPECT_EQ(back, one) << cp << " byte " << b;
        }
        // At most 6 of the 256 bytes may be without a character.
        EXPECT_GE(defined, 250) << cp;
    }
}

// A failed conversion returns false and leaves the part before the fault in the output: "ab"
// followed by a cut character gives "ab". Replacing the character silently would lose text without
// notice.
TEST(NlsConvert, UnconvertibleFails)
{
    std::string out;
    EXPECT_FALSE(NlsFromUtf8("\u0416", 1252, out));  // Cyrillic in Western
    EXPECT_FALSE(NlsFromUtf8("a\u00e4", 1251, out)); // umlaut in Cyrillic
    EXPECT_EQ(out, "a");                             // what was converted before
    EXPECT_FALSE(NlsFromUtf8("\u4e2d", 1250, out));
    EXPECT_FALSE(NlsFromUtf8("\xC3", 1252, out));                        // broken UTF-8
    EXPECT_FALSE(NlsFromUtf8("\U0001F600", 932, out));                   // no byte for an emoji
    EXPECT_FALSE(NlsFromUtf16(std::u16string(1, u'\xD800'), 1252, out)); // lone surrogate
    EXPECT_FALSE(NlsFromUtf16(std::u16string(1, u'\xD800'), 936, out));
    EXPECT_FALSE(NlsToUtf8("\xD2", 1253, out));  // hole of windows-1253
    EXPECT_FALSE(NlsToUtf8("ab\x93", 932, out)); // lead byte without trail
    EXPECT_EQ(out, "ab");
    std::u16string u;
    EXPECT_FALSE(NlsToUtf16("\xFF", 1253, u));
    // An empty text is a success, not a failure, and leaves the output empty.
    EXPECT_TRUE(NlsToUtf16("", 932, u));
    EXPECT_TRUE(u.empty());
}

struct UpperCase
{
    uint32_t lcid;
    const char* text;
    const char* upper;
};

TEST(NlsUpper, UnderTheLocale)
{
    // The result can be longer than the input, as 6 bytes of "straße" become 7 of "STRASSE". Greek
    // capitals drop the accent, so both accented vowels below come out plain. A letter whose
    // capital is missing from the code page stays as it is.
    const UpperCase cases[] = {
        {1031, "stra\u00dfe", "STRASSE"}, // sharp s grows
        {1031, "\u00e4pfel", "\u00c4PFEL"},
        {1033, "istanbul", "ISTANBUL"},
        {1055, "istanbul", "\u0130STANBUL"}, // Turkish dotted I
        {1055, "\u0131l\u0131k", "ILIK"},    // dotless i
        {1049, "\u043f\u0440\u0438\u0432\u0435\u0442", "\u041f\u0420\u0418\u0412\u0415\u0422"},
        {1032, "\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1",
         "\u039a\u0391\u039b\u0397\u039c\u0395\u03a1\u0391"},
        {1032, "\u03c3\u03bf\u03c6\u03cc\u03c2", "\u03a3\u039f\u03a6\u039f\u03a3"}, // final sigma
        {1033, "\u00b5m", "\u00b5M"},             // micro sign: capital is not in 1252
        {1033, "\u00ff", "\u0178"},               // y diaeresis moves to 0x9F
        {1041, "\uff41b\u65e5", "\uff21B\u65e5"}, // full-width and kanji
        {2052, "abc\u4e2d", "ABC\u4e2d"},
        {0x80000001u, "rosa", "ROSA"}, // default upper-casing
        {1045, "\u017c\u00f3\u0142w", "\u017b\u00d3\u0141W"},
    };
    for (const UpperCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Locale 0x80000001 yields code page 0 here, which the conversions read as 1252.
        const unsigned cp = NlsCodePageOfLcid(c.lcid);
        EXPECT_EQ(NlsUpper(Cp(c.text, cp), c.lcid), Cp(c.upper, cp));
    }
}

// Bytes that form no character pass through unchanged, and the letters around them are still
// upper-cased.
TEST(NlsUpper, KeepsBytesWithoutCharacter)
{
    EXPECT_EQ(NlsUpper("a\xD2z", 1032), "A\xD2Z"); // hole of windows-1253
    EXPECT_EQ(NlsUpper("a\x93", 1041), "A\x93");   // cut double-byte character
    EXPECT_EQ(NlsUpper("", 1031), "");
}

// sign is the expected order of a against b: -1 before, 0 equal, 1 after.
struct CompareCase
{
    uint32_t lcid;
    const char* a;
    const char* b;
    int sign;
};

// Reduces a result to -1, 0 or 1, because comparisons promise only the sign: -7 gives 0 - 1 = -1,
// and 7 gives 1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(NlsCompare, IgnoresCaseAccentsAndSymbols)
{
    // The same words can differ by locale: "Äpple" equals "apple" in German but follows it in
    // Swedish, and "chata" sorts after "hrad" only in Czech.
    const CompareCase cases[] = {
        {1031, "apple", "\u00c4pple", 0},
        {1031, "APPLE", "apple", 0},
        {1031, "ap-ple", "apple", 0},
        {1031, "+apple=", "apple", 0},      // symbols too, not only punctuation
        {1031, "$apple\u20ac", "apple", 0}, // and currency signs
        {1031, "apple2", "apple", 1},       // digits count
        {1031, "a pple", "apple", 0},
        {1033, "r\u00e9sum\u00e9", "resume", 0},
        {1031, "apple", "banana", -1},
        {1031, "Zebra", "apple", 1},
        {1031, "app", "apple", -1},
        {1053, "\u00c4pple", "apple", 1}, // a separate letter after z in Swedish
        {1049, "\u0451\u043b\u043a\u0430", "\u0415\u041b\u041a\u0410", 0},
        {1029, "chata", "hrad", 1}, // Czech ch sorts after h
        {1033, "chata", "hrad", -1},
    };
    for (const CompareCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const unsigned cp = NlsCodePageOfLcid(c.lcid);
        const std::string a = Cp(c.a, cp), b = Cp(c.b, cp);
        EXPECT_EQ(Sign(NlsCompare(a, b, c.lcid)), c.sign);
        // Swapping the arguments has to turn the sign; a sort with an order that fails this has
        // undefined behaviour.
        EXPECT_EQ(Sign(NlsCompare(b, a, c.lcid)), -c.sign);
        // std::string compares its characters as unsigned bytes, so keys with bytes above 0x7F are
        // ordered correctly too.
        EXPECT_EQ(Sign(NlsSortKey(a, c.lcid).compare(NlsSortKey(b, c.lcid))), c.sign);
    }
}

TEST(NlsCompare, SortKeysSortLikeCompareAcrossThreads)
{
    std::vector<std::string> words;
    for (const char* w :
         {"Zander", "apfel", "\u00c4pfel", "B\u00e4r", "bar", "-baz", "Ab", "ab", "a",
          "stra\u00dfe", "strasse", "Strasse2", "", "1a", "\u00f6l", "Ol", "oma"})
        words.push_back(Cp(w, 1252));

    // The sort has to be stable, since words such as "apfel" and "Äpfel" compare equal and would
    // otherwise end in either order. It sorts a copy, so threads calling it only read the shared
    // list.
    auto sortByCompare = [&]
    {
        auto copy = words;
        std::stable_sort(copy.begin(), copy.end(),
                         [](const std::string& x, const std::string& y)
                         { return NlsCompare(x, y, 1031) < 0; });
        return copy;
    };
    const auto expected = sortByCompare();
    auto byKey = words;
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const std::string& x, const std::string& y)
                     { return NlsSortKey(x, 1031) < NlsSortKey(y, 1031); });
    EXPECT_EQ(byKey, expected);

    // The generator's worker compares and upper-cases beside the interface thread.
    std::vector<std::vector<std::string>> results(4);
    // Each thread writes to its own element of results, which is not resized while they run.
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back(
            [&r, &sortByCompare]
            {
                for (int i = 0; i < 20; ++i)
                    r = sortByCompare();
                // Comes after the last sort because the assignment in the loop replaces the whole
                // vector.
                r.push_back(NlsUpper(Cp("stra\u00dfe", 1252), 1031));
            });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
    {
        // Has to come before std::equal, which takes no end for the second list and would run past
        // a shorter one.
        ASSERT_EQ(r.size(), expected.size() + 1);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.begin()));
        EXPECT_EQ(r.back(), "STRASSE");
    }
}

TEST(NlsRobustness, AnyBytesInEveryCodePage)
{
    // Dictionary texts are outside bytes: every service takes any of them.
    std::mt19937 rng(5);
    // The generator starts from a fixed seed, so a failure comes back with the same bytes in the
    // next run. Lengths run from 0 to 23, empty texts included.
    auto randomBytes = [&rng]
    {
        std::string bytes(rng() % 24, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng());
        return bytes;
    };
    const uint32_t locales[] = {1031, 1049, 1045, 1032,        1055,
                                2052, 1041, 1028, 0x80000001u, kNlsNoLocale};
    for (uint32_t lcid : locales)
    {
        const unsigned cp = NlsEffectiveCodePage(NlsCodePageOfLcid(lcid));
        for (int trial = 0; trial < 200; ++trial)
        {
            const std::string bytes = randomBytes(), other = randomBytes();
            std::string utf8, back;
            // Single-byte code pages give every character one byte, so texts come back whole.
            if (NlsToUtf8(bytes, cp, utf8) && cp != 932 && cp != 936 && cp != 950)
            {
                EXPECT_TRUE(NlsFromUtf8(utf8, cp, back));
                EXPECT_EQ(back, bytes);
            }
            // Upper-casing may lengthen a text, but by no more than four times, and an empty text
            // stays empty.
            EXPECT_LE(NlsUpper(bytes, lcid).size(), bytes.size() * 4);
            EXPECT_EQ(NlsCompare(bytes, bytes, lcid), 0);
            // Compare and sort keys have to agree for bytes that form no characters as well, or a
            // list sorted by one could not be searched by the other.
            EXPECT_EQ(Sign(NlsCompare(bytes, other, lcid)),
                      Sign(NlsSortKey(bytes, lcid).compare(NlsSortKey(other, lcid))));
        }
    }
}

} // namespace
