// Damaged dictionaries: every prefix and random byte changes of a small
// dictionary's files must open (or fail to open) and answer softly, never
// reading outside the mapping (run under the sanitizer build too).
#include "fixture.h"
#include "mapprofile.h"

#include "dict/catalog.h"
#include "dict/keyfile.h"
#include "dict/services.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// Runs every service on the dictionary. Whatever the bytes, the answers stay
// inside the dictionary: numbers outside 1..WordCount find nothing, a found
// word has a number of the dictionary (or sorts after every word), and a
// headword fits its 255 bytes.
// Answers whether the dictionary opened.
bool Exercise(const std::string& keyPath, const std::string& programDir)
{
    CDictCatalog::IsListed(keyPath);
    CDictCatalog::CatalogNameOf(keyPath);
    CMapProfile profile;
    CDictionaryServices s(profile, programDir);
    if (!s.OpenDictionary(keyPath))
        return false;
    const std::uint32_t count = s.WordCount();
    const std::int64_t outside[] = {-1, 0, static_cast<std::int64_t>(count) + 1, 0x7FFFFFFF};
    for (std::int64_t n : outside)
    {
        EXPECT_EQ(s.Word(n), "") << n;
        EXPECT_EQ(s.Description(n), "") << n;
        EXPECT_TRUE(s.Senses(n).empty()) << n;
        EXPECT_TRUE(s.Entry(n).empty()) << n;
    }
    for (std::int64_t n : {std::int64_t{1}, std::int64_t{2}, std::int64_t{7}, std::int64_t{13},
                           static_cast<std::int64_t>(count)})
    {
        EXPECT_LE(s.Word(n).size(), 255u) << n;
        s.Description(n);
        s.Senses(n);
        s.Entry(n);
        s.ThemeName(n);
        s.ThemeWords(n);
    }
    for (const char* text : {"", "a", "w00005", "w00009", "zzz"})
    {
        const std::uint32_t found = s.FindWord(text);
        EXPECT_TRUE(found <= count || found == CKeyFile::kAfterLastWord) << text << " " << found;
    }
    s.WordFont();
    s.TranslationFont();
    return true;
}

class Damage : public ::testing::TestWithParam<ECNBlockMethod>
{
protected:
    void SetUp() override
    {
        dictc::CWriterOptions options;
        options.method = GetParam();
        options.wordsPerBlock = 3;
        options.wordFont = {"Times", 10, 0};
        WriteTestDictionary(m_dir.File("good"), NumberedWords(12), options);
        WriteTestThemes(m_dir.File("good"), {{"first", {1, 2}}, {"last", {12}}}, options);
        for (const char* ext : {".key", ".atx", ".tky", ".tax"})
            m_files.push_back(ReadBytes(m_dir.File(std::string("good") + ext)));
        WriteText(m_dir.File("Crucinet.ch"), "[0]\n32=0\n");
    }

    // Writes the dictionary with file `which` replaced by bytes (the other
    // files are the intact ones; only what changed is written again).
    std::string WriteWith(std::size_t which, const std::vector<unsigned char>& bytes)
    {
        static const char* const exts[] = {".key", ".atx", ".tky", ".tax"};
        for (std::size_t i = 0; i < 4; ++i)
            if (i == which || m_changed[i])
            {
                WriteBytes(m_dir.File(std::string("bad") + exts[i]),
                           i == which ? bytes : m_files[i]);
                m_changed[i] = i == which;
            }
        return m_dir.File("bad.key");
    }

    bool m_changed[4] = {true, true, true, true};

    CTempDir m_dir;
    std::vector<std::vector<unsigned char>> m_files;
};

TEST_P(Damage, IntactDictionaryReadsEverything)
{
    CMapProfile profile;
    CDictionaryServices s(profile, m_dir.Path());
    ASSERT_TRUE(s.OpenDictionary(WriteWith(99, {})));
    ASSERT_EQ(s.WordCount(), 12u);
    for (std::uint32_t n = 1; n <= 12; ++n)
        EXPECT_EQ(s.Description(n), "sense of " + s.Word(n));
    EXPECT_EQ(s.ThemeName(2), "last (1)");
}

TEST_P(Damage, EveryPrefixOfEveryFile)
{
    for (std::size_t which = 0; which < m_files.size(); ++which)
        for (std::size_t length = 0; length < m_files[which].size(); ++length)
        {
            const std::vector<unsigned char> prefix(m_files[which].begin(),
                                                    m_files[which].begin() +
                                                        static_cast<std::ptrdiff_t>(length));
            Exercise(WriteWith(which, prefix), m_dir.Path());
        }
    // A cut entry file no longer matches: no dictionary is current.
    CMapProfile profile;
    CDictionaryServices s(profile, m_dir.Path());
    const std::vector<unsigned char>& atx = m_files[1];
    EXPECT_FALSE(s.OpenDictionary(WriteWith(1, {atx.begin(), atx.begin() + 100})));
}

TEST_P(Damage, RandomByteChanges)
{
    std::mt19937 random(1234u + static_cast<unsigned>(GetParam()));
    int opened = 0;
    for (int round = 0; round < 1500; ++round)
    {
        const std::size_t which = static_cast<std::size_t>(round) % m_files.size();
        std::vector<unsigned char> bytes = m_files[which];
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c)
        {
            const std::size_t at = random() % bytes.size();
            bytes[at] = static_cast<unsigned char>(
                random() % 2 ? random() : bytes[at] ^ (1u << (random() % 8)));
        }
        opened += Exercise(WriteWith(which, bytes), m_dir.Path()) ? 1 : 0;
    }
    // Both outcomes occur: changed bytes of an entry or a theme still open,
    // changed header numbers do not.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, 1500);
    EXPECT_TRUE(Exercise(WriteWith(99, {}), m_dir.Path())) << "the intact files open again";
}

TEST(DamageHandMade, HeaderNumbersPointOutside)
{
    CTempDir dir;
    WriteTestDictionary(dir.File("d"), NumberedWords(5), {});
    const std::vector<unsigned char> key = ReadBytes(dir.File("d.key"));
    const std::vector<unsigned char> atx = ReadBytes(dir.File("d.atx"));
    auto setU32 = [](std::vector<unsigned char> bytes, std::size_t at, std::uint32_t value)
    {
        for (std::size_t k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<unsigned char>(value >> (8 * k));
        return bytes;
    };
    auto write = [&](const std::vector<unsigned char>& k, const std::vector<unsigned char>& a)
    {
        WriteBytes(dir.File("x.key"), k);
        WriteBytes(dir.File("x.atx"), a);
        return dir.File("x.key");
    };
    // every header number of the key file at its extremes
    for (std::size_t field :
         {std::size_t{4}, std::size_t{8}, std::size_t{12}, std::size_t{16}, std::size_t{20}})
        for (std::uint32_t value :
             {0u, 1u, 0xFFFFu, 0xFFFFFFFFu, static_cast<std::uint32_t>(key.size())})
            Exercise(write(setU32(key, field, value), atx), dir.Path());
    for (std::uint32_t value : {0u, 1u, 0x3FFFFFFFu, 0xFFFFFFFFu})
        Exercise(write(key, setU32(atx, atx.size() - 4, value)), dir.Path());

    CMapProfile profile;
    CDictionaryServices s(profile, dir.Path());
    // top index beyond the file: no lookup, but words are still addressed
    ASSERT_TRUE(s.OpenDictionary(write(setU32(key, 20, 0xFFFFFFF0u), atx)));
    EXPECT_EQ(s.FindWord("w00001"), 0u);
    EXPECT_EQ(s.Word(5), "w00004");
    // block table beyond the file: no words
    ASSERT_TRUE(s.OpenDictionary(write(setU32(key, 16, 0xFFFFFFF0u), atx)));
    EXPECT_EQ(s.Word(1), "");
    // reference table beyond the file: no entries
    ASSERT_TRUE(s.OpenDictionary(write(setU32(key, 12, 0xFFFFFFF0u), atx)));
    EXPECT_EQ(s.Word(1), "w00000");
    EXPECT_TRUE(s.Entry(1).empty());
    EXPECT_EQ(s.Description(1), "");
    // a block count whose table would not fit the entry file
    EXPECT_FALSE(s.OpenDictionary(write(key, setU32(atx, atx.size() - 4, 0x3FFFFFFFu))));
}

INSTANTIATE_TEST_SUITE_P(Codecs, Damage,
                         ::testing::Values(eBlockStored, eBlockGamma, eBlockRanked, eBlockModel,
                                           eBlockModelLiteral));

} // namespace
