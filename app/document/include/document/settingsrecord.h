// The application's settings record "CrucientData": the generation settings,
// the two display fonts, the four default view layouts and every display
// setting of the crossword views, stored as one binary value (version 20).
//
// Layout, all integers little-endian: version (int32); ViewFont (60-byte font
// record); ViewColor1, GlColor5, GlColor6 (COLORREF 0x00BBGGRR); LabelFontFile
// and Texture1, Texture4, Texture3, Texture2, Texture5 (text lines: the bytes
// and one LF); GlFlag (byte 0/1); GlColor7; GlOption1-3 (bytes); GlLevel,
// GlValue1 (int32); GlMode (byte); PreviewAutoRotate (int32); PreviewOption1-4
// (bytes); m_sizeY, m_sizeX, m_sizeZ, m_timeLimit, m_bigTimeLimit (int32);
// m_searchWord (text line); m_type, m_searchWordMode (int32); m_sequential
// (byte); GlValue3 (int32); main dictionary name (text line); LabelFont (font
// record); layout tables of types 0-3 (int32 count 0-100, then 13-byte
// entries); RandomWordCount (int32); reserved flag (byte); ViewColor2;
// LabelFontQuality (int32); GlColor1; PreviewFlag (byte); TextureTiling (five
// int32 x, y pairs); ShowOption1, ShowZahlenNumbers, ShowBeginWordNumbers,
// ShowSearchWordNumbers, ShowOption2 (bytes); GlColor2, GlColor3, GlColor8;
// PreviewValue (int32); GlColor4; GlValue2 (int32). 58 fields in all.
//
// Reading is checked field by field: a value outside its range (a size of
// 999, a type of 9, a 40-character search word, a font whose face has no
// NUL, an unknown layout kind) is replaced by its default and the read goes
// on; a record of another version changes nothing; a record that ends early
// keeps the fields read before the end. A layout count outside 0-100 ends
// the read, as the fields after it cannot be found.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dict/fontrecord.h"
#include "document/settings.h"

constexpr int32_t SETTINGS_RECORD_VERSION = 20;
constexpr int SETTINGS_RECORD_FIELDS = 58;
// Longest text line a record may hold (file names, the dictionary name).
constexpr std::size_t SETTINGS_MAX_TEXT = 4096;
// The longest search word in bytes of its code page (the edit counts them;
// the reader refuses a longer one).
constexpr std::size_t SETTINGS_MAX_SEARCH_WORD = 15;

// Display settings of the crossword views, in the names the views ask for.
struct CDisplaySettings
{
    uint32_t ViewColor1 = 0x00FF0000;
    uint32_t GlColor5 = 0x00FFFFFF;
    uint32_t GlColor6 = 0x00FF0000;
    std::string LabelFontFile = "cour.ttf";
    std::string Texture1 = "tex1.bmp";
    std::string Texture4 = "tex4.bmp";
    std::string Texture3 = "tex3.bmp";
    std::string Texture2 = "tex2.bmp";
    std::string Texture5 = "tex5.bmp";
    bool GlFlag = false;
    uint32_t GlColor7 = 0x00FF00FF;
    bool GlOption1 = false;
    bool GlOption2 = false;
    bool GlOption3 = false;
    int32_t GlLevel = 0;  // 0-5
    int32_t GlValue1 = 0; // 0-10
    bool GlMode = true;
    int32_t PreviewAutoRotate = 1; // 0-3
    bool PreviewOption1 = true;
    bool PreviewOption2 = true;
    bool PreviewOption3 = true;
    bool PreviewOption4 = true;
    int32_t GlValue3 = 11;         // 0-20
    int32_t RandomWordCount = 500; // 1-100000
    bool m_reservedFlag = true;    // stored and restored, read by nothing else
    uint32_t ViewColor2 = 0x00FFFF00;
    int32_t LabelFontQuality = 2; // 0-2
    uint32_t GlColor1 = 0x00FFFF00;
    bool PreviewFlag = true;
    struct CTiling
    {
        int32_t x = 1; // 1-100
        int32_t y = 1;
        bool operator==(const CTiling& o) const { return x == o.x && y == o.y; }
    };
    std::array<CTiling, 5> TextureTiling{}; // Texture1 ... Texture5
    bool ShowOption1 = true;
    bool ShowZahlenNumbers = true;
    bool ShowBeginWordNumbers = true;
    bool ShowSearchWordNumbers = true;
    bool ShowOption2 = true;
    uint32_t GlColor2 = 0x00FFC8C8;
    uint32_t GlColor3 = 0x00C8FFC8;
    uint32_t GlColor8 = 0x0000FF00;
    int32_t PreviewValue = 11; // 0-20
    uint32_t GlColor4 = 0x00C0C0C0;
    int32_t GlValue2 = 0; // 0-10
};

// Everything the record holds. The application owns one; the document works
// on m_document through a pointer.
struct CSettingsRecord
{
    CDocumentSettings m_document;
    CDisplaySettings m_display;
    std::string m_mainDictionary; // catalog name of the selected dictionary, "" when none
};

enum class ESettingsRead
{
    eComplete,     // a version-20 record was read to its end
    eShort,        // it ended early: the fields before the end were taken
    eOtherVersion, // nothing was taken
    eLayoutCount   // a layout count outside 0-100 ended the read there
};

struct CSettingsReadResult
{
    ESettingsRead m_status = ESettingsRead::eOtherVersion;
    int m_fieldsRead = 0;        // fields taken from the record, 1-58 (the version counts)
    std::vector<int> m_rejected; // numbers of the fields that fell back to their default
};

// The record's bytes. Text lines are written up to their first CR or LF, so
// a stray line break never shifts the fields behind it.
std::vector<unsigned char> EncodeSettingsRecord(const CSettingsRecord& record);

// Reads bytes into record, which holds the values to keep for every field
// that is not read (normally the defaults).
CSettingsReadResult DecodeSettingsRecord(const unsigned char* data, std::size_t size,
                                         CSettingsRecord& record);

// The checks of the reader, for the places where the values are entered.
bool IsSettingsTextValid(const std::string& text, std::size_t maxLength = SETTINGS_MAX_TEXT);
bool IsSearchWordValid(const std::string& text);
bool IsFontRecordSane(const CFontRecord& font);
bool IsColorRefValid(uint32_t color);
bool IsLayoutValid(const CTabLayout& layout);
// Generation settings inside their ranges (sizes 1-kCNMaxSide, limits 1-60000
// seconds, type 0-3, search word mode 0-2, search word valid).
bool IsGenerationValid(const GenerationSettings& settings);
