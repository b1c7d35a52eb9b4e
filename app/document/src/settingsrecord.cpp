/*
 * Converts the settings to a binary record and back, and checks the values on the way in. Fields
 * have no tags: their order alone identifies them, so EncodeSettingsRecord and
 * DecodeSettingsRecord must list them in the same sequence. A refused value costs only its own
 * field, because its bytes are consumed and the previous value stays. Missing bytes or an
 * impossible layout count end the read, and the fields taken so far are still kept. The validity
 * functions hold the rules for single values and are used by the reader as well.
 */
#include "document/settingsrecord.h"

#include <algorithm>
#include <cstring>

namespace
{

class CRecordWriter
{
public:
    // Lowest byte first on any machine: 258 becomes 02 01 00 00. Shifting the unsigned copy gives
    // negative numbers a defined pattern, so -1 becomes four FF bytes.
    void Int(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            m_bytes.push_back(static_cast<unsigned char>(u >> (8 * k)));
    }
    void Color(uint32_t v) { Int(static_cast<int32_t>(v)); }
    void Flag(bool v) { m_bytes.push_back(v ? 1 : 0); }
    // The line feed ends the field, so the text is cut at its first line break; otherwise the rest
    // would be read as the next field. "ab\ncd" is stored as "ab" and a line feed, an empty text
    // as the line feed alone.
    void Text(const std::string& text)
    {
        for (const char c : text)
        {
            if (c == '\n' || c == '\r')
                break;
            m_bytes.push_back(static_cast<unsigned char>(c));
        }
        m_bytes.push_back('\n');
    }
    void Font(const CFontRecord& font)
    {
        const auto b = font.ToBytes();
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
    }
    void Layout(const CTabLayout& layout)
    {
        // The clamped count is both stored and used for the loop, so the number in the record
        // matches the entries after it.
        const int32_t count = std::clamp(layout.m_count, 0, LAYOUT_MAX_ENTRIES);
        Int(count);
        for (int i = 0; i < count; ++i)
        {
            const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
            Int(e.m_kind);
            Flag(e.m_floating);
            Int(e.m_positionA);
            Int(e.m_positionB);
        }
    }

    std::vector<unsigned char> m_bytes;
};

// Reads fields one by one; each read answers false at the end of the bytes
// (the field and everything after it keep their values) and records the
// fields whose value is refused.
class CRecordReader
{
public:
    // Null data counts as zero bytes, so the first read fails without touching the pointer.
    CRecordReader(const unsigned char* data, size_t size, CSettingsReadResult& result)
        : m_data(data), m_size(data != nullptr ? size : 0), m_result(result)
    {
    }

    bool Raw(int32_t& v)
    {
        // m_pos never passes m_size, so the subtraction cannot wrap around.
        if (m_size - m_pos < 4)
            return false;
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(m_data[m_pos + static_cast<size_t>(k)]) << (8 * k);
        m_pos += 4;
        v = static_cast<int32_t>(u);
        return true;
    }

    // One field; `field` is its number in the record.
    bool Int(int field, int32_t& out, int32_t low, int32_t high)
    {
        int32_t v = 0;
        if (!Raw(v))
            return false;
        Take(field, v >= low && v <= high, [&] { out = v; });
        return true;
    }
    bool Color(int field, uint32_t& out)
    {
        int32_t v = 0;
        if (!Raw(v))
            return false;
        const auto u = static_cast<uint32_t>(v);
        Take(field, IsColorRefValid(u), [&] { out = u; });
        return true;
    }
    bool Flag(int field, bool& out)
    {
        if (m_pos >= m_size)
            return false;
        const unsigned char b = m_data[m_pos++];
        // Bytes other than 0 and 1 are refused, not taken as true.
        Take(field, b <= 1, [&] { out = b == 1; });
        return true;
    }
    bool Text(int field, std::string& out, size_t maxLength)
    {
        if (m_pos >= m_size)
            return false;
        const unsigned char* begin = m_data + m_pos;
        const auto* lf =
            static_cast<const unsigned char*>(std::memchr(begin, '\n', m_size - m_pos));
        // Without a line feed the end of the text is unknown, and so is the start of the next
        // field.
        if (lf == nullptr)
            return false;
        std::string text(reinterpret_cast<const char*>(begin), static_cast<size_t>(lf - begin));
        // Has to come before Take, which may move the text away and change its size. The extra 1
        // skips the line feed.
        m_pos += text.size() + 1;
        Take(field, IsSettingsTextValid(text, maxLength), [&] { out = std::move(text); });
        return true;
    }
    bool Font(int field, CFontRecord& out)
    {
        if (m_size - m_pos < CFontRecord::kSize)
            return false;
        const unsigned char* b = m_data + m_pos;
        // The record's size is fixed, so the position moves on whether or not the font is
        // accepted.
        m_pos += CFontRecord::kSize;
        // the face must end inside its 32 bytes
        const bool terminated = std::memchr(b + 28, 0, CFontRecord::kFaceSize) != nullptr;
        CFontRecord font;
        font.FromBytes(b, CFontRecord::kSize);
        Take(field, terminated && IsFontRecordSane(font), [&] { out = font; });
        return true;
    }
    // false also for a count outside 0-100, which ends the read.
    bool Layout(int field, CTabLayout& out, bool& badCount)
    {
        int32_t count = 0;
        if (!Raw(count))
            return false;
        // The count gives the length of the field, so after a bad one the following fields cannot
        // be located. The flag lets the caller tell this from a record that is too short.
        if (count < 0 || count > LAYOUT_MAX_ENTRIES)
        {
            badCount = true;
            m_result.m_rejected.push_back(field);
            return false;
        }
        // Dividing the remaining bytes avoids a multiplication that could overflow. This test also
        // covers the reads in the loop below, which ignore the results of Raw and take the
        // floating byte directly.
        if ((m_size - m_pos) / LAYOUT_ENTRY_BYTES < static_cast<size_t>(count))
        {
            // Uses up the rest, so a further read would fail too.
            m_pos = m_size;
            return false;
        }
        CTabLayout layout;
        layout.m_count = count;
        bool entriesValid = true;
        for (int i = 0; i < count; ++i)
        {
            TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
            Raw(e.m_kind);
            const unsigned char floating = m_data[m_pos++];
            // One bad byte spoils the whole layout, but the loop goes on so that the position ends
            // up behind the last entry.
            entriesValid = entriesValid && floating <= 1;
            e.m_floating = floating == 1;
            Raw(e.m_positionA);
            Raw(e.m_positionB);
        }
        // The layout is taken over whole or not at all; there is no mix of old and new entries.
        Take(field, entriesValid && IsLayoutValid(layout), [&] { out = layout; });
        return true;
    }

    size_t Position() const { return m_pos; }

private:
    // Runs the assignment only for a valid value. A refused field counts as read as well, so
    // m_fieldsRead names the last field whose bytes were present.
    template <class F> void Take(int field, bool valid, F assign)
    {
        if (valid)
            assign();
        else
            m_result.m_rejected.push_back(field);
        m_result.m_fieldsRead = field;
    }

    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos = 0;
    CSettingsReadResult& m_result;
};

bool IsControlFree(const std::string& text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters. With it they are accepted.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

bool IsSettingsTextValid(const std::string& text, size_t maxLength)
{
    // The limit is in bytes and includes maxLength itself.
    return text.size() <= maxLength && IsControlFree(text);
}

bool IsSearchWordValid(const std::string& text)
{
    return IsSettingsTextValid(text, SETTINGS_MAX_SEARCH_WORD);
}

bool IsFontRecordSane(const CFontRecord& f)
{
    // The limit applies in both directions, since negative values are normal here: the default
    // view font has a height of -32.
    const auto within = [](int32_t v, int32_t limit) { return v >= -limit && v <= limit; };
    return within(f.m_height, 1000) && within(f.m_width, 1000) && within(f.m_escapement, 3600) &&
           within(f.m_orientation, 3600) && f.m_weight >= 0 && f.m_weight <= 1000 &&
           f.m_italic <= 1 && f.m_underline <= 1 && f.m_strikeOut <= 1 &&
           IsControlFree(f.m_faceName);
}

bool IsColorRefValid(uint32_t color)
{
    // Only the lower three bytes may be used: 0x00FF8000 passes, 0x01FF8000 does not.
    return (color & 0xFF000000u) == 0;
}

bool IsLayoutValid(const CTabLayout& layout)
{
    // Checked first because the count bounds the array access below. Entries beyond the count are
    // not looked at.
    if (layout.m_count < 0 || layout.m_count > LAYOUT_MAX_ENTRIES)
        return false;
    for (int i = 0; i < layout.m_count; ++i)
    {
        const int32_t kind = layout.m_entries[static_cast<size_t>(i)].m_kind;
        if (kind != LAYOUT_KIND_3D && kind != LAYOUT_KIND_GL && kind != LAYOUT_KIND_FLAT)
            return false;
    }
    return true;
}

// The ranges match those that DecodeSettingsRecord applies to fields 25 to 32, so a change to one
// belongs in the other too.
bool IsGenerationValid(const GenerationSettings& s)
{
    const auto size = [](int32_t v) { return v >= 1 && v <= kCNMaxSide; };
    const auto limit = [](int32_t v) { return v >= 1 && v <= 60000; };
    return size(s.m_sizeX) && size(s.m_sizeY) && size(s.m_sizeZ) && limit(s.m_timeLimit) &&
           limit(s.m_bigTimeLimit) && s.m_type >= eTypeClassic && s.m_type <= eTypeKreuz &&
           s.m_searchWordMode >= 0 && s.m_searchWordMode <= 2 && IsSearchWordValid(s.m_searchWord);
}

// Numbers are written as they are, without a range check; a value outside the decoder's range is
// stored here and refused on reading. Adding, removing or moving a field changes the format for
// the decoder as well.
std::vector<unsigned char> EncodeSettingsRecord(const CSettingsRecord& record)
{
    const CDocumentSettings& doc = record.m_document;
    const GenerationSettings& g = doc.m_generation;
    const CDisplaySettings& d = record.m_display;
    CRecordWriter w;
    w.m_bytes.reserve(1024);
    // This is field 1, and the decoder goes no further if it differs.
    w.Int(SETTINGS_RECORD_VERSION);
    w.Font(doc.ViewFont);
    w.Color(d.ViewColor1);
    w.Color(d.GlColor5);
    w.Color(d.GlColor6);
    w.Text(d.LabelFontFile);
    w.Text(d.Texture1);
    w.Text(d.Texture4);
    w.Text(d.Texture3);
    w.Text(d.Texture2);
    w.Text(d.Texture5);
    w.Flag(d.GlFlag);
    w.Color(d.GlColor7);
    w.Flag(d.GlOption1);
    w.Flag(d.GlOption2);
    w.Flag(d.GlOption3);
    w.Int(d.GlLevel);
    w.Int(d.GlValue1);
    w.Flag(d.GlMode);
    w.Int(d.PreviewAutoRotate);
    w.Flag(d.PreviewOption1);
    w.Flag(d.PreviewOption2);
    w.Flag(d.PreviewOption3);
    w.Flag(d.PreviewOption4);
    // Y comes before X in the record, and the decoder expects it that way.
    w.Int(g.m_sizeY);
    w.Int(g.m_sizeX);
    w.Int(g.m_sizeZ);
    w.Int(g.m_timeLimit);
    w.Int(g.m_bigTimeLimit);
    w.Text(g.m_searchWord);
    w.Int(static_cast<int32_t>(g.m_type));
    w.Int(g.m_searchWordMode);
    w.Flag(g.m_sequential);
    w.Int(d.GlValue3);
    w.Text(record.m_mainDictionary);
    w.Font(doc.LabelFont);
    // One table for each crossword type, fields 37 to 40.
    for (const CTabLayout& layout : doc.m_layoutTables)
        w.Layout(layout);
    w.Int(d.RandomWordCount);
    w.Flag(d.m_reservedFlag);
    w.Color(d.ViewColor2);
    w.Int(d.LabelFontQuality);
    w.Color(d.GlColor1);
    w.Flag(d.PreviewFlag);
    for (const CDisplaySettings::CTiling& t : d.TextureTiling)
    {
        w.Int(t.x);
        w.Int(t.y);
    }
    w.Flag(d.ShowOption1);
    w.Flag(d.ShowZahlenNumbers);
    w.Flag(d.ShowBeginWordNumbers);
    w.Flag(d.ShowSearchWordNumbers);
    w.Flag(d.ShowOption2);
    w.Color(d.GlColor2);
    w.Color(d.GlColor3);
    w.Color(d.GlColor8);
    w.Int(d.PreviewValue);
    w.Color(d.GlColor4);
    w.Int(d.GlValue2);
    // The explicit move is needed because a member of a local object would otherwise be copied.
    return std::move(w.m_bytes);
}

// The record passed in supplies the defaults: a field that is refused or missing keeps the value
// it had there.
CSettingsReadResult DecodeSettingsRecord(const unsigned char* data, size_t size,
                                         CSettingsRecord& record)
{
    CSettingsReadResult result;
    CRecordReader r(data, size, result);
    int32_t version = 0;
    // With a missing or different version the record is not touched and the result stays as
    // constructed.
    if (!r.Raw(version) || version != SETTINGS_RECORD_VERSION)
        return result;
    result.m_fieldsRead = 1;
    // Counts as short until the last field has been read.
    result.m_status = ESettingsRead::eShort;

    // Read into a copy, taken over at the end whatever the outcome.
    CSettingsRecord rec = record;
    CDocumentSettings& doc = rec.m_document;
    GenerationSettings& g = doc.m_generation;
    CDisplaySettings& d = rec.m_display;
    const size_t maxText = SETTINGS_MAX_TEXT;
    bool badCount = false;
    // Read through an integer because the reader fills an int32_t. It starts with the current
    // type, so a refused or missing field writes the same type back.
    int32_t type = static_cast<int32_t>(g.m_type);

    // A lambda, so that a failed read can leave from any depth and still reach the code that takes
    // over the fields read so far. The || chains stop at the first failure and keep the reads in
    // record order.
    const bool complete = [&]
    {
        if (!r.Font(2, doc.ViewFont) || !r.Color(3, d.ViewColor1) || !r.Color(4, d.GlColor5) ||
            !r.Color(5, d.GlColor6) || !r.Text(6, d.LabelFontFile, maxText) ||
            !r.Text(7, d.Texture1, maxText) || !r.Text(8, d.Texture4, maxText) ||
            !r.Text(9, d.Texture3, maxText) || !r.Text(10, d.Texture2, maxText) ||
            !r.Text(11, d.Texture5, maxText) || !r.Flag(12, d.GlFlag) || !r.Color(13, d.GlColor7) ||
            !r.Flag(14, d.GlOption1) || !r.Flag(15, d.GlOption2) || !r.Flag(16, d.GlOption3) ||
            !r.Int(17, d.GlLevel, 0, 5) || !r.Int(18, d.GlValue1, 0, 10) || !r.Flag(19, d.GlMode) ||
            !r.Int(20, d.PreviewAutoRotate, 0, 3) || !r.Flag(21, d.PreviewOption1) ||
            !r.Flag(22, d.PreviewOption2) || !r.Flag(23, d.PreviewOption3) ||
            !r.Flag(24, d.PreviewOption4) || !r.Int(25, g.m_sizeY, 1, kCNMaxSide) ||
            !r.Int(26, g.m_sizeX, 1, kCNMaxSide) || !r.Int(27, g.m_sizeZ, 1, kCNMaxSide) ||
            !r.Int(28, g.m_timeLimit, 1, 60000) || !r.Int(29, g.m_bigTimeLimit, 1, 60000) ||
            !r.Text(30, g.m_searchWord, SETTINGS_MAX_SEARCH_WORD) ||
            !r.Int(31, type, eTypeClassic, eTypeKreuz) || !r.Int(32, g.m_searchWordMode, 0, 2) ||
            !r.Flag(33, g.m_sequential) || !r.Int(34, d.GlValue3, 0, 20) ||
            !r.Text(35, rec.m_mainDictionary, maxText) || !r.Font(36, doc.LabelFont))
            return false;
        // The first layout that cannot be read ends everything after it.
        for (int t = 0; t < 4; ++t)
            if (!r.Layout(37 + t, doc.m_layoutTables[static_cast<size_t>(t)], badCount))
                return false;
        if (!r.Int(41, d.RandomWordCount, 1, 100000) || !r.Flag(42, d.m_reservedFlag) ||
            !r.Color(43, d.ViewColor2) || !r.Int(44, d.LabelFontQuality, 0, 2) ||
            !r.Color(45, d.GlColor1) || !r.Flag(46, d.PreviewFlag))
            return false;
        // the five tile pairs form one field
        std::array<CDisplaySettings::CTiling, 5> tiling = d.TextureTiling;
        bool tilingValid = true;
        for (CDisplaySettings::CTiling& t : tiling)
        {
            if (!r.Raw(t.x) || !r.Raw(t.y))
                return false;
            if (t.x < 1 || t.x > 100 || t.y < 1 || t.y > 100)
            {
                tilingValid = false;
                // Only the bad pair falls back to its default: 0 by 3 is replaced, while a valid 2
                // by 3 next to it is kept. Field 47 is still reported once as rejected.
                t = CDisplaySettings::CTiling();
            }
        }
        d.TextureTiling = tiling;
        if (!tilingValid)
            result.m_rejected.push_back(47);
        // Set by hand because Raw, unlike the numbered reads, does not record progress.
        result.m_fieldsRead = 47;
        return r.Flag(48, d.ShowOption1) && r.Flag(49, d.ShowZahlenNumbers) &&
               r.Flag(50, d.ShowBeginWordNumbers) && r.Flag(51, d.ShowSearchWordNumbers) &&
               r.Flag(52, d.ShowOption2) && r.Color(53, d.GlColor2) && r.Color(54, d.GlColor3) &&
               r.Color(55, d.GlColor8) && r.Int(56, d.PreviewValue, 0, 20) &&
               r.Color(57, d.GlColor4) && r.Int(58, d.GlValue2, 0, 10);
    }();
    g.m_type = static_cast<TCNType>(type);
    // Happens for short records too, so the fields before the break take effect.
    record = std::move(rec);
    // Complete means that all bytes were there; single fields may still be in the rejected list.
    if (complete)
        result.m_status = ESettingsRead::eComplete;
    else if (badCount)
        result.m_status = ESettingsRead::eLayoutCount;
    return result;
}
