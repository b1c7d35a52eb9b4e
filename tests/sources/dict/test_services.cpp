// The current-dictionary services: opening, filter, themes, languages,
// fonts and the character table of the word language.
#include "fixture.h"
#include "mapprofile.h"

#include "dict/services.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// Each test gets a fresh directory with a four-word German dictionary, its themes and a character
// table. The files are closed work by the time a test starts, so a test may delete or replace one
// before it opens the dictionary.
class Services : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dictc::CWriterOptions options;
        options.storedId = 0x0102; // German to English
        options.wordsPerBlock = 2;
        // The order of this list gives the word numbers that the themes and the tests use. \xD6l
        // comes last, as word 4, after M.
        WriteTestDictionary(m_dir.File("de"),
                            {{"Hund", {{"n:", "dog, hound"}}},
                             {"Katze", {{"n", "cat"}, {"", "puss"}}},
                             {"Maus", {{"", "mouse"}}},
                             {"\xD6l", {{"", "oil"}}}}, // Öl
                            options);
        WriteTestThemes(m_dir.File("de"), {{"Tiere", {1, 2, 3}}, {"Essen", {4}}}, options);
        // Sections are numbered by language, and a line maps one character code to one or more
        // others. The entry in section 2 is there to show that it is not used for German words,
        // language 1.
        WriteText(m_dir.File("Crucinet.ch"), "[0]\n32=0\n[1]\n214=79,69\n[2]\n65=66\n");
    }

    CTempDir m_dir;
    CMapProfile m_profile;
};

TEST_F(Services, WordsDescriptionsAndThemes)
{
    CDictionaryServices s(m_profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("de.key")));
    EXPECT_EQ(s.WordCount(), 4u);
    EXPECT_EQ(s.Word(2), "Katze");
    EXPECT_EQ(s.Word(5), "");
    // The short description drops the label and turns the comma inside a sense into a semicolon.
    // Several senses are joined in the same way, as "cat; puss" below shows.
    EXPECT_EQ(s.Description(1), "dog; hound");
    EXPECT_EQ(s.Senses(2), (std::vector<std::string>{"(n)", "cat", "", "puss"}));
    EXPECT_EQ(s.FindWord("katze"), 2u);
    EXPECT_EQ(s.FindWord("Zebra"), CKeyFile::kAfterLastWord);

    ASSERT_TRUE(s.HasThemes());
    ASSERT_EQ(s.ThemeCount(), 2u);
    // Themes come back sorted by name, not in the order written, with the number of their words
    // added. Theme numbers start at 1.
    EXPECT_EQ(s.ThemeName(1), "Essen (1)");
    EXPECT_EQ(s.ThemeName(2), "Tiere (3)");
    EXPECT_EQ(s.ThemeWords(2), (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(s.ThemeName(3), "");

    // A filter is a list of word numbers whose order is kept. WordAt and DescriptionAt take a row
    // counted from 0, so row 0 is word 4 and row 1 is word 2, and WordCount gives the number of
    // rows.
    s.SetFilter({4, 2});
    EXPECT_EQ(s.WordCount(), 2u);
    EXPECT_EQ(s.WordAt(0), "\xD6l");
    EXPECT_EQ(s.DescriptionAt(1), "cat; puss");
    EXPECT_EQ(s.WordAt(2), "");
    s.ClearFilter();
    // Without a filter the rows run through the whole dictionary again: row 2 is word 3.
    EXPECT_EQ(s.WordAt(2), "Maus");
}

TEST_F(Services, ThemesNeedBothFiles)
{
    // One missing theme file switches the themes off, but the dictionary still opens.
    std::remove(m_dir.File("de.tax").c_str());
    CDictionaryServices s(m_profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("de.key")));
    EXPECT_FALSE(s.HasThemes());
    EXPECT_EQ(s.ThemeCount(), 0u);
    EXPECT_EQ(s.ThemeName(1), "");
}

TEST_F(Services, NoDictionaryWithoutMatchingEntryFile)
{
    WriteTestDictionary(m_dir.File("other"), NumberedWords(7), {});
    // The key file still has four words while the entry file now belongs to a dictionary of seven,
    // and such a pair is refused.
    WriteBytes(m_dir.File("de.atx"), ReadBytes(m_dir.File("other.atx")));
    CDictionaryServices s(m_profile, m_dir.Path());
    EXPECT_FALSE(s.OpenDictionary(m_dir.File("de.key")));
    EXPECT_FALSE(s.HasDictionary());
    // With nothing open the services can still be called and give empty answers: no text, 0 as a
    // count or search result, -1 as the id.
    EXPECT_EQ(s.WordCount(), 0u);
    EXPECT_EQ(s.Word(1), "");
    EXPECT_EQ(s.FindWord("Hund"), 0u);
    EXPECT_TRUE(s.Senses(1).empty());
    EXPECT_EQ(s.DictionaryId(), -1);
}

TEST_F(Services, LanguagesAndFixedLocales)
{
    CDictionaryServices s(m_profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("de.key")));
    // The id 0x0102 holds the word language in its upper byte and the translation language in the
    // lower one.
    EXPECT_EQ(s.WordLanguage(), 1);
    EXPECT_EQ(s.TranslationLanguage(), 2);
    EXPECT_EQ(s.WordLocale(), 1031);
    EXPECT_EQ(s.TranslationLocale(), 1033);
    EXPECT_EQ(s.WordCodePage(), 1252);

    // A 0 leaves that side to the dictionary, so just the word locale changes, and with it the
    // code page and the character set of the list font.
    s.SetFixedLocales(1049, 0); // Russian words
    EXPECT_EQ(s.WordLocale(), 1049);
    EXPECT_EQ(s.WordCodePage(), 1251);
    EXPECT_EQ(s.TranslationLocale(), 1033);
    const CFontRecord font = s.WordListWordFont();
    EXPECT_EQ(font.m_faceName, "Arial");
    EXPECT_EQ(font.m_charSet, 204);
    s.ClearFixedLocales();
    EXPECT_EQ(s.WordLocale(), 1031);
}

// A first start takes a dictionary of the user's language: one that
// explains its words in that language before one that translates them,
// else the catalog's order, which stays as it is.
TEST_F(Services, FirstDictionaryOfTheUsersLanguage)
{
    dictc::CWriterOptions english, monolingual;
    english.storedId = 0x0201;     // English to German
    monolingual.storedId = 0x6102; // English explained in English
    WriteTestDictionary(m_dir.File("a-en"), {{"dog", {{"", "Hund"}}}}, english);
    WriteTestDictionary(m_dir.File("z-en"), {{"dog", {{"", "a pet"}}}}, monolingual);
    CDictionaryServices s(m_profile, m_dir.Path());
    s.ScanCatalog();
    ASSERT_EQ(s.CatalogCount(), 3);
    // Looks a dictionary up by its path, so the test need not know the catalog's order. It asks
    // the services anew on each call and therefore still works after a second scan.
    const auto index = [&s, this](const char* base)
    {
        for (int i = 0; i < s.CatalogCount(); ++i)
            if (s.Catalog().KeyPath(i) == m_dir.File(std::string(base) + ".key"))
                return i;
        return -1;
    };
    const int german = index("de"), explained = index("z-en");
    // Names in catalog order, kept to show afterwards that choosing a dictionary did not rearrange
    // the list.
    std::vector<std::string> names;
    for (int i = 0; i < s.CatalogCount(); ++i)
        names.push_back(s.CatalogName(i));

    // The part before the underscore decides: "de_AT" finds a German dictionary. When the language
    // has no dictionary, or the locale names no language, the call returns false and the current
    // one stays.
    const struct
    {
        const char* locale;
        bool found;
        int index; // the current dictionary afterwards
    } cases[] = {
        {"en_US.UTF-8", true, explained}, {"de_AT", true, german}, {"en", true, explained},
        {"fr_FR.UTF-8", false, german},   {"C", false, german},    {"", false, german},
    };
    for (const auto& c : cases)
    {
        // Each round starts from the same dictionary, so an unchanged index after a false result
        // is not left over from the case before.
        ASSERT_TRUE(s.SelectDictionary(german));
        EXPECT_EQ(s.SelectByWordLanguage(c.locale), c.found) << c.locale;
        EXPECT_EQ(s.CurrentIndex(), c.index) << c.locale;
        EXPECT_TRUE(s.HasDictionary()) << c.locale;
    }
    for (int i = 0; i < s.CatalogCount(); ++i)
        EXPECT_EQ(s.CatalogName(i), names[static_cast<size_t>(i)]);

    // without one that explains, the first that translates
    std::remove(m_dir.File("z-en.key").c_str());
    std::remove(m_dir.File("z-en.atx").c_str());
    // The catalog is read again because the deleted pair would otherwise still be listed.
    s.ScanCatalog();
    ASSERT_EQ(s.CatalogCount(), 2);
    EXPECT_TRUE(s.SelectByWordLanguage("en_GB"));
    EXPECT_EQ(s.CurrentIndex(), index("a-en"));
}

TEST_F(Services, CharacterTableOfTheWordLanguage)
{
    CDictionaryServices s(m_profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("de.key")));
    // The two lists run in parallel. A character with two replacements appears twice: 214 stands
    // beside both 'O' and 'E'. The general section 0 comes first, followed by that of the word
    // language.
    EXPECT_EQ(s.CharFrom(), (std::vector<unsigned char>{32, 214, 214}));
    EXPECT_EQ(s.CharTo(), (std::vector<unsigned char>{0, 'O', 'E'}));
}

TEST_F(Services, FontsFromEntryFileAndProfile)
{
    {
        CDictionaryServices s(m_profile, m_dir.Path());
        ASSERT_TRUE(s.OpenDictionary(m_dir.File("de.key")));
        EXPECT_EQ(s.WordFont(), CFontRecord()); // no face in the entry file: the default
    }
    dictc::CWriterOptions options;
    options.wordFont = {"Times", 10, 238};
    options.translationFont = {"Courier", 0, 0};
    WriteTestDictionary(m_dir.File("f"), NumberedWords(2), options);
    // Heights are computed from the size in points and this resolution, size * dpi / 72, and
    // stored as negative numbers.
    m_profile.m_dpi = 120;
    CDictionaryServices s(m_profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(m_dir.File("f.key")));
    CFontRecord word = s.WordFont();
    EXPECT_EQ(word.m_faceName, "Times");
    EXPECT_EQ(word.m_height, -17); // 10 pt at 120 dpi: 16.67 rounds to 17
    EXPECT_EQ(word.m_charSet, 238);
    EXPECT_EQ(s.TranslationFont().m_height, -13); // size 0 keeps the height

    CFontRecord custom;
    custom.m_faceName = "Mono";
    custom.m_height = -20;
    const auto bytes = custom.ToBytes();
    // A font in the profile is filed under the path of a dictionary file: the entry file's path
    // for the translation font, the key file's for the word font. It wins over the font named in
    // the entry file, and it is found although the dictionary is already open.
    m_profile.m_binaries["Fonts/" + m_dir.File("f.atx")] = {bytes.begin(), bytes.end()};
    m_profile.m_binaries["Fonts/" + m_dir.File("f.key")] = {1, 2, 3}; // not 60 bytes: ignored
    EXPECT_EQ(s.TranslationFont(), custom);
    // The three-byte record is passed over, so the word font is again the one from the entry file.
    EXPECT_EQ(s.WordFont().m_faceName, "Times");
}

TEST(FontRecord, BytesRoundTrip)
{
    CFontRecord f;
    f.m_height = -27;
    f.m_weight = 700;
    f.m_italic = 1;
    f.m_charSet = 161;
    f.m_faceName = std::string(40, 'x'); // longer than the record holds
    const auto bytes = f.ToBytes();
    CFontRecord g;
    ASSERT_TRUE(g.FromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(g.m_height, -27);
    EXPECT_EQ(g.m_weight, 700);
    EXPECT_EQ(g.m_charSet, 161);
    // The name is cut to 31 characters, and the record still reads back without failing.
    EXPECT_EQ(g.m_faceName, std::string(31, 'x'));
    EXPECT_EQ(CFontRecord().ToBytes()[27], 0x22);
    // A record one byte short of 60 is refused.
    EXPECT_FALSE(g.FromBytes(bytes.data(), 59));
}

} // namespace
