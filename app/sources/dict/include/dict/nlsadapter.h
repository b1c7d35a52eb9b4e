// The few national-language services the dictionary readers need, in the
// readers' own terms (8-bit texts in std::string, locales as int).
#pragma once

#include <string>
#include <string_view>

namespace dict
{

// <0, 0, >0 ignoring case, accents and symbols under the locale.
int CompareText(std::string_view a, std::string_view b, int locale);

// Language table lookups; an unknown code has empty names and locale -1.
std::string LanguageName(int code);
std::string LanguageShortName(int code);
int LanguageLocale(int code);
// Default ANSI code page of a locale; 0 (system default) when it has none.
int CodePageOfLocale(int locale);

// Conversions between 8-bit text in a code page and UTF-8 / UTF-16.
bool ToUtf8(std::string_view bytes, int codePage, std::string& out);
bool FromUtf8(std::string_view utf8, int codePage, std::string& out);
// One UTF-16 code unit to the code page; answers false when unconvertible.
bool FromUtf16Unit(char16_t unit, int codePage, std::string& out);

} // namespace dict
