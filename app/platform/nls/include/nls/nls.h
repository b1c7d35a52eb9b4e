// National-language services on ICU: the language table, code-page conversion,
// upper-casing under a locale and the comparison used by sorted word lists.
//
// Texts handled here are 8-bit strings in the ANSI code page of their language:
// windows-1250 to 1254, 932, 936 (and 950 for traditional Chinese locales).
// Code page 0 ("the system default") and code pages we do not know are read
// and written as windows-1252 (kNlsFallbackCodePage), so that texts of
// languages without a system locale (Latin, Ancient Greek) keep a stable,
// machine-independent encoding.
//
// Every function is safe to call from several threads at once; converters and
// collators are cached per thread, conversion tables per code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One row of the language table: languages 1..30 and 64, dictionary types 96..103.
// Dictionary types have no locale (lcid kNlsNoLocale) and no code page (0).
struct CNLanguage
{
    int code;
    const char* name;
    const char* shortName;
    uint32_t lcid;
    unsigned codePage;
};

// The locale value of codes without a locale ("-1").
constexpr uint32_t kNlsNoLocale = 0xFFFFFFFFu;
// Locales of the languages that have no system locale.
constexpr uint32_t kNlsLocaleLatin = 0x80000001u;
constexpr uint32_t kNlsLocaleAncientGreek = 0x80000002u;
// The code page used for code page 0 and for code pages we do not support.
constexpr unsigned kNlsFallbackCodePage = 1252;

// Row of the table for a language code or dictionary type; nullptr for any other code.
const CNLanguage* NlsLanguageByCode(int code);
// First row whose locale is lcid (1033 gives English, code 2); nullptr when none.
const CNLanguage* NlsLanguageByLcid(uint32_t lcid);
// The table's code page of a locale; a locale not in the table takes the code
// page of the table's first locale with the same primary language (2057 -> 1252).
// 0 when unknown or when the language has no code page.
unsigned NlsCodePageOfLcid(uint32_t lcid);
// The code page actually used for conversions of codePage (0 and unknown -> 1252).
unsigned NlsEffectiveCodePage(unsigned codePage);

// Conversions between 8-bit text and Unicode. They answer false (out then holds
// what was converted before the fault) when a byte has no character in the code
// page, or a character has no byte in it; nothing is replaced silently.
bool NlsToUtf8(std::string_view bytes, unsigned codePage, std::string& out);
bool NlsFromUtf8(std::string_view utf8, unsigned codePage, std::string& out);
bool NlsToUtf16(std::string_view bytes, unsigned codePage, std::u16string& out);
bool NlsFromUtf16(std::u16string_view text, unsigned codePage, std::string& out);

// Upper case of 8-bit text in the code page of lcid, under the locale of lcid
// (the default upper-casing when lcid has no locale). A character may become
// several (German sharp s -> "SS"); a character whose upper case has no byte in
// the code page, and a byte that is no character, are kept as they are.
std::string NlsUpper(std::string_view bytes, uint32_t lcid);

// Compares two 8-bit texts in the code page of lcid ignoring case, accents,
// spaces, punctuation, symbols and currency signs: <0, 0 or >0. The order is
// that of the language identifier (low 16 bits) of lcid; the locales without a
// system locale use the root order. Bytes that are no character of the code
// page compare as U+FFFD.
int NlsCompare(std::string_view a, std::string_view b, uint32_t lcid);
// A byte string whose plain byte order (memcmp) is the order of NlsCompare; for
// sorting many texts by one locale.
std::string NlsSortKey(std::string_view bytes, uint32_t lcid);

// ICU locale id of a Windows locale ("de_DE", "en_US"); "" for the locales
// without a system locale, for kNlsNoLocale and for locales ICU does not know.
std::string NlsLocaleName(uint32_t lcid);
