// The settings record: its byte layout, round trips, and what damaged or
// hostile records leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "document/settingsrecord.h"

namespace
{

using Bytes = std::vector<unsigned char>;

// Puts the integer together from its lowest byte upwards, so the result does not depend on the
// byte order of the machine. The work is done unsigned because shifting into the sign bit is best
// avoided: E0 FF FF FF becomes 0xFFFFFFE0 and then -32. An offset past the end throws through
// at().
int32_t IntAt(const Bytes& b, size_t offset)
{
    uint32_t u = 0;
    for (size_t k = 0; k < 4; ++k)
        u |= static_cast<uint32_t>(b.at(offset + k)) << (8 * k);
    return static_cast<int32_t>(u);
}

// The counterpart of IntAt. Going through uint32_t gives negative numbers their two's complement
// bytes, so -1 is written as four times FF.
void PutInt(Bytes& b, size_t offset, int32_t v)
{
    for (size_t k = 0; k < 4; ++k)
        b.at(offset + k) = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * k));
}

// Offsets of some fields in a record whose text lines hold the defaults.
constexpr size_t kViewFont = 4;
// A font record takes 60 bytes, 28 for its numbers and 32 for the face name: 4 + 60 = 64.
constexpr size_t kViewColor1 = 64;
// Three colours of four bytes lie before it: 64 + 12 = 76.
constexpr size_t kLabelFontFile = 76;
// Six text lines of nine bytes each, such as "tex1.bmp" with its line end, lead from 76 to 130.
// Any other text length moves this offset and all later ones.
constexpr size_t kGlFlag = 130;
constexpr size_t kSizeY = 155;
// Three sizes, two limits and the line end of an empty search word: 155 + 12 + 8 + 1 = 176.
constexpr size_t kType = 176;
constexpr size_t kLayout0 = 250;
// Each default layout takes 4 bytes for its count and 3 entries of 13, together 43; four of them
// lead from 250 to 422.
constexpr size_t kRandomWordCount = 422;
constexpr size_t kDefaultSize = 509;

// A record in which every field differs from its default.
CSettingsRecord NonDefaultRecord()
{
    // Used as the source of round trips and also as a starting state for decoding, where a field
    // that was not written, or one that was wrongly reset, shows up at once. A new field has to be
    // given a value here too, or the tests cannot see it.
    CSettingsRecord r;
    CDocumentSettings& doc = r.m_document;
    doc.ViewFont.m_faceName = "DejaVu Serif";
    doc.ViewFont.m_height = 24; // positive: cell height, kept as such
    doc.ViewFont.m_charSet = 204;
    doc.ViewFont.m_weight = 700;
    doc.LabelFont.m_faceName = "Liberation Mono";
    doc.LabelFont.m_italic = 1;
    doc.LabelFont.m_charSet = 238;
    GenerationSettings& g = doc.m_generation;
    g.m_sizeX = 12;
    g.m_sizeY = 13;
    g.m_sizeZ = 2;
    g.m_timeLimit = 600;
    g.m_bigTimeLimit = 540;
    g.m_searchWord = "SOMMER";
    g.m_type = eTypeFillIn;
    g.m_searchWordMode = 2;
    g.m_sequential = false;
    // The tables have 1, 2, 3 and 4 entries, so the record's layouts differ in length and a reader
    // assuming three would lose its place. Kinds run 9, 8, 7, 9, and only kind 9 in the odd tables
    // floats. In table 3 that makes entries 0 and 3 float at 0 and 60, while the others have -7.
    for (int t = 0; t < 4; ++t)
    {
        CTabLayout& l = doc.m_layoutTables[static_cast<size_t>(t)];
        l.m_count = 1 + t;
        for (int i = 0; i < l.m_count; ++i)
        {
            TabLayoutEntry& e = l.m_entries[static_cast<size_t>(i)];
            e.m_kind = 9 - (i % 3);
            e.m_floating = e.m_kind == 9 && t % 2 == 1;
            e.m_positionA = e.m_positionB = e.m_floating ? 20 * i : -7;
        }
    }
    CDisplaySettings& d = r.m_display;
    d.ViewColor1 = 0x00112233;
    d.GlColor5 = 0x00010203;
    d.GlColor6 = 0x00040506;
    d.LabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    d.Texture1 = "wood.bmp";
    d.Texture4 = "stone.bmp";
    d.Texture3 = "/home/u/Bilder/Glas (hell).bmp";
    // An empty text is a value of its own: it must come back empty and not as the default file
    // name.
    d.Texture2 = "";
    d.Texture5 = "t5.bmp";
    d.GlFlag = true;
    d.GlColor7 = 0x00070809;
    d.GlOption1 = d.GlOption2 = d.GlOption3 = true;
    d.GlLevel = 5;
    d.GlValue1 = 10;
    d.GlMode = false;
    d.PreviewAutoRotate = 3;
    d.PreviewOption1 = d.PreviewOption2 = d.PreviewOption3 = d.PreviewOption4 = false;
    d.GlValue3 = 20;
    d.RandomWordCount = 100000;
    d.m_reservedFlag = false;
    d.ViewColor2 = 0x000A0B0C;
    d.LabelFontQuality = 0;
    d.GlColor1 = 0x000D0E0F;
    d.PreviewFlag = false;
    // Both numbers differ for each texture, from {2, 100} to {6, 96}, so swapped axes or mixed-up
    // textures would show. The value 100 is also the highest tile count accepted.
    for (size_t i = 0; i < 5; ++i)
        d.TextureTiling[i] = {static_cast<int32_t>(2 + i), static_cast<int32_t>(100 - i)};
    d.ShowOption1 = d.ShowZahlenNumbers = d.ShowBeginWordNumbers = false;
    d.ShowSearchWordNumbers = d.ShowOption2 = false;
    d.GlColor2 = 0x00101112;
    d.GlColor3 = 0x00131415;
    d.GlColor8 = 0x00161718;
    d.PreviewValue = 0;
    d.GlColor4 = 0x00191A1B;
    d.GlValue2 = 7;
    r.m_mainDictionary = "English -> German";
    return r;
}

// What the record does not deliver stays as it was in the target, so the caller's choice of
// starting values decides what a test can see.
CSettingsReadResult Decode(const Bytes& bytes, CSettingsRecord& into)
{
    return DecodeSettingsRecord(bytes.data(), bytes.size(), into);
}

} // namespace

TEST(SettingsRecord, DefaultRecordLayout)
{
    // Fixes the layout byte by byte at chosen offsets. A round trip alone could not notice a
    // change made to encoder and decoder alike, which would make saved records unreadable.
    const Bytes b = EncodeSettingsRecord(CSettingsRecord());
    ASSERT_EQ(b.size(), kDefaultSize);
    EXPECT_EQ(IntAt(b, 0), 20);
    EXPECT_EQ(IntAt(b, kViewFont), -32); // height
    EXPECT_EQ(b[kViewFont + 24], 4);     // output precision
    EXPECT_EQ(b[kViewFont + 27], 0x22);  // pitch and family
    EXPECT_EQ(std::memcmp(&b[kViewFont + 28], "Arial\0", 6), 0);
    EXPECT_EQ(IntAt(b, kViewColor1), 0x00FF0000);
    EXPECT_EQ(std::memcmp(&b[kLabelFontFile], "cour.ttf\ntex1.bmp\ntex4.bmp\n", 27), 0);
    EXPECT_EQ(b[kGlFlag], 0);
    // sizes y, x, z, then the limits 300 and 120 and the empty search word
    EXPECT_EQ(IntAt(b, kSizeY), 5);
    EXPECT_EQ(IntAt(b, kSizeY + 12), 300);
    EXPECT_EQ(IntAt(b, kSizeY + 16), 120);
    EXPECT_EQ(b[kSizeY + 20], '\n');
    EXPECT_EQ(IntAt(b, kType), 0);
    EXPECT_EQ(b[kType + 8], 1); // sequential
    EXPECT_EQ(IntAt(b, kType + 9), 11);
    EXPECT_EQ(b[kType + 13], '\n'); // no main dictionary
    // The label font's 60-byte record ends where the first layout begins, so its height is found
    // by counting back from there.
    EXPECT_EQ(IntAt(b, kLayout0 - 60), -13);
    // layout of type 0: count 3, kinds 7, 8, 9 in 13-byte entries
    EXPECT_EQ(IntAt(b, kLayout0), 3);
    EXPECT_EQ(IntAt(b, kLayout0 + 4), 7);
    EXPECT_EQ(IntAt(b, kLayout0 + 4 + 13), 8);
    EXPECT_EQ(IntAt(b, kLayout0 + 4 + 26), 9);
    EXPECT_EQ(IntAt(b, kRandomWordCount), 500);
    EXPECT_EQ(IntAt(b, kRandomWordCount + 9), 2); // LabelFontQuality
    // The last two fields are found from the end, which also confirms that nothing follows them.
    EXPECT_EQ(IntAt(b, kDefaultSize - 8), 0x00C0C0C0);
    EXPECT_EQ(IntAt(b, kDefaultSize - 4), 0);

    // Decoding starts from a record with other values everywhere. A field the decoder skipped
    // would keep its odd value and make the final comparison fail.
    CSettingsRecord decoded = NonDefaultRecord();
    const CSettingsReadResult r = Decode(b, decoded);
    EXPECT_EQ(r.m_status, ESettingsRead::eComplete);
    EXPECT_EQ(r.m_fieldsRead, SETTINGS_RECORD_FIELDS);
    EXPECT_TRUE(r.m_rejected.empty());
    EXPECT_EQ(EncodeSettingsRecord(decoded), b);
}

TEST(SettingsRecord, EveryFieldSurvivesARoundTrip)
{
    const CSettingsRecord original = NonDefaultRecord();
    const Bytes b = EncodeSettingsRecord(original);
    CSettingsRecord decoded;
    const CSettingsReadResult r = Decode(b, decoded);
    EXPECT_EQ(r.m_status, ESettingsRead::eComplete);
    EXPECT_TRUE(r.m_rejected.empty());
    // Comparing encoded bytes covers each encoded field without listing them. A field missing from
    // the encoder would be missing on both sides, which is why some values are also checked
    // directly.
    EXPECT_EQ(EncodeSettingsRecord(decoded), b);
    // a few fields checked by value, beside the byte comparison
    EXPECT_EQ(decoded.m_document.ViewFont.m_height, 24);
    EXPECT_EQ(decoded.m_document.LabelFont.m_charSet, 238);
    EXPECT_EQ(decoded.m_document.m_generation.m_type, eTypeFillIn);
    EXPECT_EQ(decoded.m_document.m_generation.m_searchWord, "SOMMER");
    EXPECT_EQ(decoded.m_document.m_layoutTables[3].m_count, 4);
    EXPECT_TRUE(decoded.m_document.m_layoutTables[3].m_entries[0].m_floating);
    EXPECT_EQ(decoded.m_display.Texture3, "/home/u/Bilder/Glas (hell).bmp");
    EXPECT_EQ(decoded.m_display.TextureTiling[4].y, 96);
    EXPECT_EQ(decoded.m_display.GlValue2, 7);
    EXPECT_EQ(decoded.m_mainDictionary, "English -> German");
}

TEST(SettingsRecord, ShortRecordsKeepWhatTheyRead)
{
    const Bytes full = EncodeSettingsRecord(NonDefaultRecord());
    int previous = 0;
    // Tries every possible cut, from no bytes to one less than the whole record.
    for (size_t length = 0; length < full.size(); ++length)
    {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        CSettingsRecord decoded;
        const CSettingsReadResult r = Decode(cut, decoded);
        // Below four bytes not even the version can be read, so such a record counts as one of
        // another version. From four on the version is known and the record is merely short.
        ASSERT_EQ(r.m_status, length < 4 ? ESettingsRead::eOtherVersion : ESettingsRead::eShort)
            << length;
        ASSERT_LT(r.m_fieldsRead, SETTINGS_RECORD_FIELDS);
        // More bytes may never yield fewer fields, and a field that is cut off counts as unread,
        // not as rejected.
        ASSERT_GE(r.m_fieldsRead, previous) << length;
        ASSERT_TRUE(r.m_rejected.empty()) << length;
        previous = r.m_fieldsRead;
        // Wherever the cut falls, the mixture of fields read and defaults kept must still be
        // usable by the generator.
        ASSERT_TRUE(IsGenerationValid(decoded.m_document.m_generation));
    }
    // cut inside the search word: the sizes are taken, the word and the rest are not
    const size_t inWord = static_cast<size_t>(
        std::search(full.begin(), full.end(), std::begin("SOMMER"), std::end("SOMMER") - 1) -
        full.begin() + 3);
    // The cut leaves "SOM" without its line end. Half a text must not be taken as a whole one.
    CSettingsRecord decoded;
    const CSettingsReadResult r =
        Decode(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(inWord)), decoded);
    // The search word is field 30, counted from 1 with the version as the first, so 29 complete
    // fields lie before it.
    EXPECT_EQ(r.m_fieldsRead, 29);
    EXPECT_EQ(decoded.m_document.m_generation.m_sizeX, 12);
    EXPECT_EQ(decoded.m_document.m_generation.m_bigTimeLimit, 540);
    EXPECT_EQ(decoded.m_document.m_generation.m_searchWord, "");
    EXPECT_EQ(decoded.m_document.m_generation.m_type, eTypeClassic);
    EXPECT_EQ(decoded.m_display.GlValue2, 0);
    // one byte short: only the last field keeps its default
    Bytes oneShort = full;
    // The last field needs four bytes and finds three. It is left alone, while the colour directly
    // before it is complete.
    oneShort.pop_back();
    CSettingsRecord almost;
    EXPECT_EQ(Decode(oneShort, almost).m_fieldsRead, 57);
    EXPECT_EQ(almost.m_display.GlColor4, 0x00191A1Bu);
    EXPECT_EQ(almost.m_display.GlValue2, 0);
}

TEST(SettingsRecord, OtherVersionsChangeNothing)
{
    // The neighbours of version 20 on both sides, then zero and a negative number: only an exact
    // match is read.
    for (const int32_t version : {19, 21, 0, -1})
    {
        Bytes b = EncodeSettingsRecord(CSettingsRecord());
        PutInt(b, 0, version);
        // Starts from changed values because a decoder that reset the settings before refusing the
        // record would go unnoticed with a default one.
        CSettingsRecord kept = NonDefaultRecord();
        const CSettingsReadResult r = Decode(b, kept);
        EXPECT_EQ(r.m_status, ESettingsRead::eOtherVersion) << version;
        EXPECT_EQ(r.m_fieldsRead, 0);
        EXPECT_EQ(EncodeSettingsRecord(kept), EncodeSettingsRecord(NonDefaultRecord()));
    }
    CSettingsRecord kept;
    // The length claims 100 bytes, but a null pointer must be refused before anything is read
    // through it.
    EXPECT_EQ(DecodeSettingsRecord(nullptr, 100, kept).m_status, ESettingsRead::eOtherVersion);
}

// A value outside its range falls back to its default; the fields around it
// are read as written.
TEST(SettingsRecord, HostileValuesFallBackToTheirDefaults)
{
    // Each case spoils one field. The number is the field's place in the record, counted from 1,
    // and must be the only one reported.
    struct Case
    {
        const char* name;
        int field;
        void (*record)(CSettingsRecord&);
        // Patches the encoded bytes for states the record type cannot express, such as a bool
        // holding 2. A case uses either this or the function above and leaves the other null.
        void (*bytes)(Bytes&);
    };
    // Several values sit just past a limit: quality 3 where 2 is the highest, tile count 101 where
    // 100 is accepted. Others are far outside, such as the text of 5000 characters, which must be
    // read past in full so that the following fields stay in place.
    const Case cases[] = {
        {"type 9", 31, [](CSettingsRecord& r) { r.m_document.m_generation.m_type = TCNType(9); },
         nullptr},
        {"size 999", 26, [](CSettingsRecord& r) { r.m_document.m_generation.m_sizeX = 999; },
         nullptr},
        {"size 0", 27, [](CSettingsRecord& r) { r.m_document.m_generation.m_sizeZ = 0; }, nullptr},
        {"negative time", 28,
         [](CSettingsRecord& r) { r.m_document.m_generation.m_timeLimit = -60; }, nullptr},
        {"search word mode 3", 32,
         [](CSettingsRecord& r) { r.m_document.m_generation.m_searchWordMode = 3; }, nullptr},
        {"40-character search word", 30,
         [](CSettingsRecord& r) { r.m_document.m_generation.m_searchWord = std::string(40, 'A'); },
         nullptr},
        {"control character in a file name", 7,
         [](CSettingsRecord& r) { r.m_display.Texture1 = std::string("a\tb.bmp"); }, nullptr},
        {"huge text line", 6,
         [](CSettingsRecord& r) { r.m_display.LabelFontFile = std::string(5000, 'x'); }, nullptr},
        {"layout kind 42", 38,
         [](CSettingsRecord& r) { r.m_document.m_layoutTables[1].m_entries[0].m_kind = 42; },
         nullptr},
        {"colour with a high byte", 43,
         [](CSettingsRecord& r) { r.m_display.ViewColor2 = 0xFF000000u; }, nullptr},
        {"font quality 3", 44, [](CSettingsRecord& r) { r.m_display.LabelFontQuality = 3; },
         nullptr},
        {"random word count 0", 41, [](CSettingsRecord& r) { r.m_display.RandomWordCount = 0; },
         nullptr},
        {"tile count 101", 47, [](CSettingsRecord& r) { r.m_display.TextureTiling[2].x = 101; },
         nullptr},
        {"preview value 21", 56, [](CSettingsRecord& r) { r.m_display.PreviewValue = 21; },
         nullptr},
        {"absurd font height", 36,
         [](CSettingsRecord& r) { r.m_document.LabelFont.m_height = -100000; }, nullptr},
        {"face without NUL", 2, nullptr,
         [](Bytes& b) { std::memset(&b[kViewFont + 28], 'A', 32); }},
        {"flag 2", 12, nullptr, [](Bytes& b) { b[kGlFlag] = 2; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSettingsRecord spoilt;
        // Neither of these two values changes the length of the record, so the fixed offsets used
        // by the byte patches still hold.
        spoilt.m_document.m_generation.m_sizeY = 9; // a neighbour that must survive
        spoilt.m_display.GlValue2 = 4;              // and the last field
        if (c.record)
            c.record(spoilt);
        Bytes b = EncodeSettingsRecord(spoilt);
        if (c.bytes) // byte patches address the default layout
            c.bytes(b);
        CSettingsRecord decoded;
        const CSettingsReadResult r = Decode(b, decoded);
        EXPECT_EQ(r.m_status, ESettingsRead::eComplete);
        // An exact comparison: the bad field is named once and no neighbour is rejected along with
        // it. The read also has to be complete, since a bad value of known length gives no reason
        // to stop.
        EXPECT_EQ(r.m_rejected, std::vector<int>{c.field});
        EXPECT_TRUE(IsGenerationValid(decoded.m_document.m_generation));
        for (const CTabLayout& l : decoded.m_document.m_layoutTables)
            EXPECT_TRUE(IsLayoutValid(l));
        EXPECT_TRUE(IsFontRecordSane(decoded.m_document.ViewFont));
        EXPECT_EQ(decoded.m_document.m_generation.m_sizeY, 9);
        // The last field arrives intact only if the reader stepped over the bad one by exactly its
        // length.
        EXPECT_EQ(decoded.m_display.GlValue2, 4);
    }
}

TEST(SettingsRecord, LayoutCountOutOfRangeEndsTheRead)
{
    CSettingsRecord probe;
    Bytes defaults = EncodeSettingsRecord(CSettingsRecord());
    // The count decides how many 13-byte entries follow. With a count that cannot be right, the
    // start of the next field is unknown, so the read ends here instead of falling back and going
    // on.
    PutInt(defaults, kLayout0, 101);
    const CSettingsReadResult r = Decode(defaults, probe);
    EXPECT_EQ(r.m_status, ESettingsRead::eLayoutCount);
    EXPECT_EQ(r.m_rejected, std::vector<int>{37});
    // The refused count must not reach the settings: the table keeps its three default entries.
    EXPECT_EQ(probe.m_document.m_layoutTables[0].m_count, 3);
    PutInt(defaults, kLayout0, -1);
    EXPECT_EQ(Decode(defaults, probe).m_status, ESettingsRead::eLayoutCount);
}

TEST(SettingsRecord, LineBreaksInTextsNeverShiftLaterFields)
{
    CSettingsRecord r = NonDefaultRecord();
    // A line end closes a text in the record. Written out as it stands, the break would make
    // "lines.bmp" the next text and push all later fields off their places. The text is cut at the
    // break instead, and a carriage return counts as one too.
    r.m_display.Texture2 = "two\nlines.bmp";
    r.m_mainDictionary = "carriage\rreturn";
    CSettingsRecord decoded;
    const CSettingsReadResult result = Decode(EncodeSettingsRecord(r), decoded);
    EXPECT_EQ(result.m_status, ESettingsRead::eComplete);
    EXPECT_EQ(decoded.m_display.Texture2, "two");
    EXPECT_EQ(decoded.m_mainDictionary, "carriage");
    // The text right after the cut one and the last number of the record together show that
    // nothing moved.
    EXPECT_EQ(decoded.m_display.Texture5, "t5.bmp");
    EXPECT_EQ(decoded.m_display.GlValue2, 7);
}

// Any single damaged byte leaves settings the generator and the views accept.
TEST(SettingsRecord, ByteFlipsNeverYieldInvalidSettings)
{
    const Bytes original = EncodeSettingsRecord(NonDefaultRecord());
    for (size_t i = 0; i < original.size(); ++i)
        for (const unsigned char mask : {0x01, 0x80, 0xFF})
        {
            Bytes b = original;
            b[i] ^= mask;
            CSettingsRecord decoded;
            // The result is not looked at, because a flip may be harmless, rejected, or end the
            // read at the version or a layout count. What counts is that the settings are valid in
            // each of these outcomes.
            Decode(b, decoded);
            const CDisplaySettings& d = decoded.m_display;
            ASSERT_TRUE(IsGenerationValid(decoded.m_document.m_generation)) << i;
            for (const CTabLayout& l : decoded.m_document.m_layoutTables)
                ASSERT_TRUE(IsLayoutValid(l)) << i;
            ASSERT_TRUE(IsFontRecordSane(decoded.m_document.ViewFont)) << i;
            ASSERT_TRUE(IsFontRecordSane(decoded.m_document.LabelFont)) << i;
            ASSERT_TRUE(IsColorRefValid(d.ViewColor1) && IsColorRefValid(d.GlColor4)) << i;
            // Numbers used as a level, a choice or a count need their ranges checked here one by
            // one; no single function covers the display settings.
            ASSERT_TRUE(d.GlLevel >= 0 && d.GlLevel <= 5 && d.LabelFontQuality >= 0 &&
                        d.LabelFontQuality <= 2 && d.RandomWordCount >= 1)
                << i;
            ASSERT_TRUE(IsSettingsTextValid(d.Texture1) && IsSettingsTextValid(d.Texture5)) << i;
        }
}
