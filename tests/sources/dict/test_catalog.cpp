// The catalog: directory lists, the listing test, names and documents.
#include "fixture.h"
#include "mapprofile.h"

#include "dict/catalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace
{

TEST(Catalog, DirectoryLists)
{
    const struct
    {
        const char* list;
        bool star;
        // Each expected directory ends in exactly one slash and empty pieces vanish, so ";;/y;"
        // leaves just /y/.
        std::vector<std::string> dirs;
    } cases[] = {
        {"", true, {}},
        {"/a;/b/", false, {"/a/", "/b/"}},
        {"*;/x", true, {"/prog/", "/x/"}},
        {"*;/x", false, {"*/", "/x/"}},
        {";;/y;", true, {"/y/"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDictCatalog::ParseDirectoryList(c.list, "/prog/", c.star), c.dirs) << c.list;
}

TEST(Catalog, ListingTest)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    WriteTestDictionary(dir.File("plain"), NumberedWords(3), options);
    // 300 is the highest level still listed; 301 below is the first one left out.
    options.listingLevel = 300;
    WriteTestDictionary(dir.File("at300"), NumberedWords(3), options);
    options.listingLevel = 301;
    WriteTestDictionary(dir.File("at301"), NumberedWords(3), options);
    // The level goes back to 0 so that only the stored id can keep the next two dictionaries off
    // the list.
    options.listingLevel = 0;
    options.storedId = 0x6602; // binary file type
    WriteTestDictionary(dir.File("binary"), NumberedWords(3), options);
    options.storedId = 0x6702; // text-to-binary type
    WriteTestDictionary(dir.File("txt2bin"), NumberedWords(3), options);
    options.storedId = 0x0201;
    WriteTestDictionary(dir.File("orphan"), NumberedWords(3), options);
    // Listing is expected to succeed from the key file alone, even with its entry file gone.
    std::remove(dir.File("orphan.atx").c_str());
    // counts that differ: an entry file of another dictionary
    WriteTestDictionary(dir.File("other"), NumberedWords(4), options);
    WriteTestDictionary(dir.File("mismatch"), NumberedWords(3), options);
    // The key file counts three words and the copied entry file belongs to four; the dictionary
    // must be listed all the same.
    WriteBytes(dir.File("mismatch.atx"), ReadBytes(dir.File("other.atx")));
    WriteText(dir.File("damaged.key"), "short");

    const struct
    {
        const char* name;
        bool listed;
    } cases[] = {
        {"plain", true},    {"at300", true},  {"at301", false},   {"binary", false},
        {"txt2bin", false}, {"orphan", true}, {"mismatch", true}, {"damaged", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDictCatalog::IsListed(dir.File(std::string(c.name) + ".key")), c.listed)
            << c.name;
}

TEST(Catalog, NamesFromDisplayNameOrLanguages)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.storedId = 20; // older id of German to English
    WriteTestDictionary(dir.File("old"), NumberedWords(2), options);
    options.storedId = 0x6102; // crossword type, English
    WriteTestDictionary(dir.File("cw"), NumberedWords(2), options);
    // The stored id is still the one of "cw", so this shows that a display name wins over the name
    // built from the languages.
    options.displayName = "My words";
    WriteTestDictionary(dir.File("named"), NumberedWords(2), options);
    // The options object is shared by all four dictionaries; without clearing, "unknown" would
    // also be called "My words".
    options.displayName.clear();
    options.storedId = 5; // unknown older id
    WriteTestDictionary(dir.File("unknown"), NumberedWords(2), options);

    EXPECT_EQ(CDictCatalog::CatalogNameOf(dir.File("old.key")), "German->English");
    EXPECT_EQ(CDictCatalog::CatalogNameOf(dir.File("cw.key")), "English->English");
    EXPECT_EQ(CDictCatalog::CatalogNameOf(dir.File("named.key")), "My words");
    // An id without known languages leaves both sides of the arrow empty.
    EXPECT_EQ(CDictCatalog::CatalogNameOf(dir.File("unknown.key")), "->");
}

TEST(Catalog, ScanFindsListedDictionariesAndDocuments)
{
    CTempDir dir;
    const std::string a = dir.File("a");
    const std::string b = dir.File("b");
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    dictc::CWriterOptions options;
    // Written before alpha on purpose of the check below: names must come out sorted within a
    // directory, while directories keep their order in the list.
    WriteTestDictionary(a + "/zeta", NumberedWords(2), options);
    WriteTestDictionary(a + "/alpha", NumberedWords(2), options);
    options.listingLevel = 999;
    WriteTestDictionary(b + "/hidden", NumberedWords(2), options);
    options.listingLevel = 0;
    WriteTestDictionary(b + "/beta", NumberedWords(2), options);
    // The three documents differ in their second group of four bytes: 20 is accepted, 19 is not,
    // and the last file ends before that group is complete.
    WriteBytes(a + "/doc.cnq", {1, 0, 0, 0, 20, 0, 0, 0, 9});
    WriteBytes(a + "/old.cnq", {1, 0, 0, 0, 19, 0, 0, 0});
    WriteBytes(a + "/short.cnq", {1, 0, 0, 0, 20});

    CMapProfile profile;
    profile.m_strings["Settings/KeyFiles"] = a + ";" + b;
    // "*" stands for the program directory, here a, which is why a/doc.cnq is found.
    profile.m_strings["Settings/SaveFiles"] = "*";
    CDictCatalog catalog;
    // A selection other than 0 is set first, so the later check proves that Scan resets it.
    catalog.SetCurrent(5);
    catalog.Scan(profile, a);
    const std::vector<std::string> expected = {a + "/alpha.key", a + "/zeta.key", b + "/beta.key"};
    EXPECT_EQ(catalog.Dictionaries(), expected);
    EXPECT_EQ(catalog.Current(), 0);
    EXPECT_EQ(catalog.Documents(), std::vector<std::string>{a + "/doc.cnq"});

    // Without "KeyFiles": the program directory and its data/ and dict/
    // subdirectories, in that order.
    std::filesystem::create_directories(a + "/data");
    std::filesystem::create_directories(a + "/dict");
    WriteTestDictionary(a + "/data/gamma", NumberedWords(2), options);
    WriteTestDictionary(a + "/dict/delta", NumberedWords(2), options);
    // The same catalog is scanned again, so old results must be replaced: beta disappears, and
    // doc.cnq is no longer reported although it still lies in a, because this profile has no
    // "SaveFiles". The trailing slash, absent in the first scan, must not show up doubled in the
    // paths.
    catalog.Scan(CMapProfile(), a + "/");
    const std::vector<std::string> defaults = {a + "/alpha.key", a + "/zeta.key",
                                               a + "/data/gamma.key", a + "/dict/delta.key"};
    EXPECT_EQ(catalog.Dictionaries(), defaults);
    EXPECT_TRUE(catalog.Documents().empty());
}

} // namespace

namespace
{

TEST(Catalog, FlagsShareTheDiagonal)
{
    std::vector<std::uint32_t> source(4 * 4, 1);
    const std::vector<std::uint32_t> target(4 * 4, 2);
    // The result is written into source. Counting from 0, column i = 3 gives 4 - 3 = 1, so rows 2
    // and 3 take the target's pixel and row 1 keeps its own.
    CDictCatalog::CombineFlags(source, target, 4, 4);
    // row j takes the target's pixel where j > 4 - i
    const std::vector<std::uint32_t> expected = {1, 1, 1, 1, //
                                                 1, 1, 1, 1, //
                                                 1, 1, 1, 2, //
                                                 1, 1, 2, 2};
    EXPECT_EQ(source, expected);
    // Three pixels cannot fill a 4 by 4 image, and the call must then leave the source unchanged.
    std::vector<std::uint32_t> wrong(3, 1);
    CDictCatalog::CombineFlags(wrong, target, 4, 4);
    EXPECT_EQ(wrong, std::vector<std::uint32_t>(3, 1));
}

} // namespace
