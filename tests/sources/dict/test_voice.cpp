// Pronunciations: voice index names, sound addresses, the entry kinds of a
// voice index, the sound cache and the RIFF/WAVE check.
#include "fixture.h"
#include "mapprofile.h"
#include "wavefixture.h"

#include "dict/services.h"
#include "dict/voicesource.h"
#include "dict/wavecheck.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// In a language pair the high byte is the word language: 0x0201 gives 2, English, and 0x0102 gives
// 1, German. When the high byte is a type, as in 0x6102, the low byte decides instead. A negative
// id gives an empty name.
TEST(VoiceAddress, IndexNameFollowsTheWordLanguage)
{
    EXPECT_EQ(dict::VoiceIndexName(0x0201), "EngWav"); // English to German
    EXPECT_EQ(dict::VoiceIndexName(0x0102), "GerWav"); // German to English
    EXPECT_EQ(dict::VoiceIndexName(0x6102), "EngWav"); // a type: the low byte's language
    EXPECT_EQ(dict::VoiceIndexName(0x0F02), "RusWav");
    EXPECT_EQ(dict::VoiceIndexName(-1), "");
}

TEST(VoiceAddress, FolderAndNameOfFileNumbers)
{
    // The folder is the first digit of a number below 10000 and the first two digits from there
    // on: 1234 goes to 1, 9999 to 9, 10000 to 10 and 56789 to 56. The file name is the language
    // code, a hyphen and the whole number.
    struct
    {
        int id;
        std::uint32_t number;
        const char* address;
    } const cases[] = {
        {0x6602, 9, "http://h/Voices/English/9/2-9.wav"},
        {0x6602, 1234, "http://h/Voices/English/1/2-1234.wav"},
        {0x6602, 9999, "http://h/Voices/English/9/2-9999.wav"},
        {0x6602, 10000, "http://h/Voices/English/10/2-10000.wav"},
        {0x6602, 56789, "http://h/Voices/English/56/2-56789.wav"},
        {0x6601, 9, "http://h/Voices/German/9/1-9.wav"},
        {0x6601, 9999, "http://h/Voices/German/9/1-9999.wav"},
        {0x6601, 10000, "http://h/Voices/German/10/1-10000.wav"},
        {0x6601, 56789, "http://h/Voices/German/56/1-56789.wav"},
        {0x0201, 0, "http://h/Voices/German/0/1-0.wav"}, // the low byte, not the word language
    };
    for (const auto& c : cases)
        EXPECT_EQ(dict::SoundAddress("http://h/Voices/", c.id, c.number), c.address)
            << c.id << " " << c.number;
}

TEST(VoiceAddress, BaseIsCleanedOrRefused)
{
    // An empty result means refused. User data is cut at the last @ before the host ends, so a@b@h
    // leaves h, and the scheme keeps its letter case. An address whose host is empty, also after
    // the cut, is refused, as is one with a space.
    struct
    {
        const char* base;
        const char* clean;
    } const cases[] = {
        {"http://user:secret@h:8080/Voices/", "http://h:8080/Voices/"},
        {"HTTPS://a@b@h/V/", "HTTPS://h/V/"},
        {"http://h", "http://h"},
        {"http://h?x=@y/", "http://h?x=@y/"}, // an @ after the host is no user name
        {"ftp://h/Voices/", ""},
        {"file:///etc/", ""},
        {"http:///Voices/", ""},
        {"http://user@/Voices/", ""},
        {"http://h/Voi ces/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dict::CleanBaseAddress(c.base), c.clean) << c.base;
    // The address builder refuses a foreign scheme by itself, even when the base did not pass
    // through CleanBaseAddress first.
    EXPECT_EQ(dict::SoundAddress("gopher://h/", 0x6602, 5), "");
    EXPECT_EQ(dict::SoundAddress("http://h/", 0x6600, 5), ""); // code 0 has no language name
}

// Writes a small voice index whose entries lie on both sides of the rules under test: a real
// sound, digit strings of nine and ten bytes, a short text that is not all digits, and words that
// are near neighbours in the search.
class VoiceIndex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_wave = MakeWave(200);
        auto text = [](const std::string& s)
        { return std::vector<unsigned char>(s.begin(), s.end()); };
        dictc::CWriterOptions options;
        options.storedId = 0x6602;
        // The entries are raw sound bytes and digits, and the tests compare them byte for byte
        // with what was written.
        options.tokenizeRtf = false;
        options.method = eBlockStored;
        std::filesystem::create_directory(m_dir.File("voices"));
        WriteRawDictionary(m_dir.File("voices/EngWav"),
                           {{"House", m_wave},
                            {"nine", text("123456789")},
                            {"ten", text("1234567890")},
                            {"tree", text("9")},
                            {"tree house", text("12x")},
                            {"zebra", text("56789")}},
                           options);
    }

    CTempDir m_dir;
    std::vector<unsigned char> m_wave;
};

TEST_F(VoiceIndex, EntryKindsAndLookUp)
{
    CVoiceSource voice;
    // The first folder holds no index, so the search has to go on to the second. 0x0201 selects
    // EngWav.
    ASSERT_TRUE(voice.Init(0x0201, {m_dir.File("none"), m_dir.File("voices")}, "http://u:p@h/V/"));
    EXPECT_EQ(voice.VoiceDirectory(), m_dir.File("voices") + "/");

    // The result is a signed 64-bit value, so that every 32-bit entry number fits beside the
    // negative values that mean not found. Check the sign before casting to the unsigned entry
    // number.
    const long long house = voice.FindPronunciation("house"); // only the case differs
    ASSERT_GT(house, 0);
    CVoiceSource::EEntryKind kind{};
    ASSERT_TRUE(voice.EntryKind(static_cast<std::uint32_t>(house), kind));
    EXPECT_EQ(kind, CVoiceSource::eEntryEmbedded);
    const CVoiceSource::CSoundRequest request = voice.Request(static_cast<std::uint32_t>(house));
    ASSERT_TRUE(request.known);
    ASSERT_NE(request.sound, nullptr);
    EXPECT_EQ(*request.sound, m_wave);

    const long long nine = voice.FindPronunciation("nine");
    ASSERT_GT(nine, 0);
    ASSERT_TRUE(voice.EntryKind(static_cast<std::uint32_t>(nine), kind));
    EXPECT_EQ(kind, CVoiceSource::eEntryFileNumber); // 9 bytes: a file number
    // Init was given 0x0201, whose low byte would lead to the German folder. The English folder
    // and the prefix 2 agree with the id 0x6602 stored in the index. The folder stays at two
    // digits, 12, even for nine-digit numbers, and u:p is gone from the base.
    EXPECT_EQ(voice.Request(static_cast<std::uint32_t>(nine)).address,
              "http://h/V/English/12/2-123456789.wav");

    const long long ten = voice.FindPronunciation("ten");
    ASSERT_GT(ten, 0);
    ASSERT_TRUE(voice.EntryKind(static_cast<std::uint32_t>(ten), kind));
    EXPECT_EQ(kind, CVoiceSource::eEntryEmbedded); // 10 bytes: a sound (not a playable one)

    // Three bytes are short enough for a file number, but the x in 12x rules that out, so the word
    // counts as having no pronunciation.
    EXPECT_LT(voice.FindPronunciation("tree house"), 0); // neither a sound nor a number
    EXPECT_LT(voice.FindPronunciation("trees"), 0);      // the search finds another word
    EXPECT_LT(voice.FindPronunciation("zzz"), 0);        // after the last word
    EXPECT_FALSE(voice.Request(4711).known);
}

TEST_F(VoiceIndex, DownloadedSoundsAreCheckedAndCached)
{
    CVoiceSource voice;
    ASSERT_TRUE(voice.OpenIndex(m_dir.File("voices/EngWav.key"), "http://h/Voices/"));
    const auto tree = static_cast<std::uint32_t>(voice.FindPronunciation("tree"));
    ASSERT_GT(tree, 0u);
    // An entry that holds only a file number yields an address and no sound; the caller downloads
    // the file and hands the bytes to StoreSound.
    CVoiceSource::CSoundRequest request = voice.Request(tree);
    EXPECT_EQ(request.sound, nullptr);
    EXPECT_EQ(request.address, "http://h/Voices/English/9/2-9.wav");

    const std::string html = "<html>404</html>";
    // A server may answer with an error page instead of a sound. It fails the wave check and must
    // leave the cache empty, so that a later download can still succeed.
    EXPECT_FALSE(voice.StoreSound(tree, std::vector<unsigned char>(html.begin(), html.end())));
    EXPECT_FALSE(voice.IsCached(tree));
    EXPECT_FALSE(voice.StoreSound(4711, m_wave)); // a number nobody asked for
    EXPECT_TRUE(voice.StoreSound(tree, m_wave));
    // The same request now returns the stored bytes, so no second download is needed.
    request = voice.Request(tree);
    ASSERT_NE(request.sound, nullptr);
    EXPECT_EQ(*request.sound, m_wave);
    EXPECT_EQ(voice.FindPronunciation("TREE"), tree);
}

TEST_F(VoiceIndex, ServicesFindTheIndexBesideTheDictionary)
{
    dictc::CWriterOptions options;
    options.storedId = 0x0201;
    WriteTestDictionary(m_dir.File("voices/en-de"),
                        {{"house", {{"n", "Haus"}}}, {"mouse", {{"n", "Maus"}}}}, options);
    CMapProfile profile;
    profile.m_strings["Settings/WAVEIP"] = "http://example.org/Voices/";
    // The program folder gets no index in this test, so the one found must be the EngWav next to
    // the dictionary.
    CDictionaryServices services(profile, m_dir.File("program"));
    ASSERT_TRUE(services.OpenDictionary(m_dir.File("voices/en-de.key")));
    ASSERT_NE(services.Voice(), nullptr);
    EXPECT_TRUE(services.Voice()->IsReady());
    EXPECT_EQ(services.Voice()->BaseAddress(), "http://example.org/Voices/");
    // The index spells the word House; the look-up ignores case here too.
    EXPECT_TRUE(services.HasPronunciation("house"));
    EXPECT_FALSE(services.HasPronunciation("mouse"));
    // Closing drops the voice source, and asking for a pronunciation afterwards is a plain no.
    services.CloseDictionary();
    EXPECT_EQ(services.Voice(), nullptr);
    EXPECT_FALSE(services.HasPronunciation("house"));

    // German words have no voice index here
    options.storedId = 0x0102;
    WriteTestDictionary(m_dir.File("voices/de-en"), {{"Haus", {{"n", "house"}}}}, options);
    ASSERT_TRUE(services.OpenDictionary(m_dir.File("voices/de-en.key")));
    // With a dictionary open the voice source exists even without an index, so callers have to
    // test IsReady and not only the pointer.
    EXPECT_FALSE(services.Voice()->IsReady());
    EXPECT_FALSE(services.HasPronunciation("Haus"));
}

TEST(WaveCheck, AcceptsSoundsAndRefusesDamage)
{
    // The file has 145 bytes, 44 of header and 101 of samples, and its RIFF size is 137.
    const std::vector<unsigned char> good = MakeWave(101); // odd: the data chunk lacks its pad
    EXPECT_TRUE(dict::IsWellFormedWave(good.data(), good.size()));

    // every shorter prefix is refused
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(dict::IsWellFormedWave(good.data(), n)) << n;

    // Each case overwrites bytes of the good file at a fixed offset and leaves its length alone.
    // The format fields must agree with each other: the stereo case has 2 channels of 16 bits, so
    // 4 bytes per block and 8000 * 4 = 32000 (0x7D00) bytes per second. Its 101 data bytes are no
    // multiple of 4 and still pass.
    struct
    {
        const char* what;
        std::size_t offset;
        std::vector<unsigned char> bytes;
        bool ok;
    } const cases[] = {
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}, false},
        {"not WAVE", 8, {'A', 'V', 'I', ' '}, false},
        {"RIFF size past the end", 4, {0xFF, 0xFF, 0xFF, 0x7F}, false},
        {"RIFF size too small for its chunks", 4, {30, 0, 0, 0}, false},
        {"format chunk too short", 16, {14, 0, 0, 0}, false},
        {"compressed format", 20, {2, 0}, false},
        {"no channels", 22, {0, 0}, false},
        {"12-bit samples", 34, {12, 0}, false},
        {"block alignment wrong", 32, {2, 0}, false},
        {"byte rate wrong", 28, {1, 0, 0, 0}, false},
        {"rate zero", 24, {0, 0, 0, 0}, false},
        {"data chunk past the end", 40, {0xFF, 0xFF, 0, 0}, false},
        {"data before format", 12, {'d', 'a', 't', 'a'}, false},
        {"an unknown chunk instead of the data", 36, {'L', 'I', 'S', 'T'}, false},
        {"stereo 16-bit is fine", 22, {2, 0, 0x40, 0x1F, 0, 0, 0, 0x7D, 0, 0, 4, 0, 16, 0}, true},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> w = good;
        std::copy(c.bytes.begin(), c.bytes.end(), w.begin() + static_cast<long>(c.offset));
        EXPECT_EQ(dict::IsWellFormedWave(w.data(), w.size()), c.ok) << c.what;
    }

    // chunks before the format are skipped, with their pad byte
    std::vector<unsigned char> extra(good.begin(), good.begin() + 12);
    // The chunk states 3 bytes and carries a fourth as pad. A reader that stepped by 3 would look
    // for the next chunk one byte early, at the zero.
    const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    extra.insert(extra.end(), std::begin(list), std::end(list));
    extra.insert(extra.end(), good.begin() + 12, good.end());
    // The RIFF size leaves out the first 8 bytes: 157 - 8 = 149, stored low byte first. Left at
    // 137 it would end inside the sample data.
    const std::uint32_t riff = static_cast<std::uint32_t>(extra.size() - 8);
    for (int i = 0; i < 4; ++i)
        extra[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
    EXPECT_TRUE(dict::IsWellFormedWave(extra.data(), extra.size()));
    EXPECT_FALSE(dict::IsWellFormedWave(nullptr, 100));
}

} // namespace
