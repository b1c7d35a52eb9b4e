/*
 * Thin layer between the dictionary code and the language library, converting its integer codes to
 * the unsigned types used there. Language lookups turn a missing record into a plain value, so
 * callers need no pointer checks.
 */
#include "dict/nlsadapter.h"

#include "nls/nls.h"

namespace dict
{

int CompareText(std::string_view a, std::string_view b, int locale)
{
    return NlsCompare(a, b, static_cast<std::uint32_t>(locale));
}

std::string LanguageName(int code)
{
    const CNLanguage* l = NlsLanguageByCode(code);
    // An unknown code and a record without a name both give an empty string.
    return l != nullptr && l->name != nullptr ? l->name : "";
}

std::string LanguageShortName(int code)
{
    const CNLanguage* l = NlsLanguageByCode(code);
    return l != nullptr && l->shortName != nullptr ? l->shortName : "";
}

int LanguageLocale(int code)
{
    const CNLanguage* l = NlsLanguageByCode(code);
    // Unknown languages give -1, not 0, which the services use for "no locale fixed".
    return l != nullptr ? static_cast<int>(l->lcid) : -1;
}

int CodePageOfLocale(int locale)
{
    return static_cast<int>(NlsCodePageOfLcid(static_cast<std::uint32_t>(locale)));
}

bool ToUtf8(std::string_view bytes, int codePage, std::string& out)
{
    return NlsToUtf8(bytes, static_cast<unsigned>(codePage), out);
}

bool FromUtf8(std::string_view utf8, int codePage, std::string& out)
{
    return NlsFromUtf8(utf8, static_cast<unsigned>(codePage), out);
}

bool FromUtf16Unit(char16_t unit, int codePage, std::string& out)
{
    // The view covers exactly one unit, so a character that needs a surrogate pair cannot be
    // converted here.
    return NlsFromUtf16(std::u16string_view(&unit, 1), static_cast<unsigned>(codePage), out);
}

} // namespace dict
