/*
 * Converts 8-bit text to and from Unicode, puts it into upper case and compares it, using ICU. A
 * locale first leads to a code page through the language table, and NlsEffectiveCodePage then
 * settles which page is really used. Code pages 1250 to 1254 go through tables that are built once
 * and shared by all threads; the East Asian ones go through a converter owned by the thread, whose
 * mode has to be set before each use. NlsCompare and NlsSortKey take the same lenient conversion
 * and the same collator, which keeps their orders in step.
 */
#include "nls/nls.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace
{

// Row order matters, because the lookups take the first match. Locale 1033 stands in rows 2 and 64
// and gives 2; a locale known only by its primary language takes the code page of the first row
// that shares it.
constexpr CNLanguage kLanguages[] = {
    {1, "German", "Ger", 1031, 1252},
    {2, "English", "Eng", 1033, 1252},
    {3, "French", "Fren", 1036, 1252},
    {4, "Spanish", "Spa", 3082, 1252},
    {5, "Italian", "Ita", 1040, 1252},
    {6, "Portuguese", "Port", 2070, 1252},
    {7, "Swedish", "Swed", 1053, 1252},
    {8, "Dutch", "Dut", 1043, 1252},
    {9, "ModernGreek", "Gre", 1032, 1253},
    {10, "AncientGreek", "AGre", kNlsLocaleAncientGreek, 0},
    {11, "Latin", "Lat", kNlsLocaleLatin, 0},
    {12, "Finnish", "Fin", 1035, 1252},
    {13, "Norwegian", "Nor", 1044, 1252},
    {14, "Turkish", "Trk", 1055, 1254},
    {15, "Russian", "Rus", 1049, 1251},
    {16, "Polish", "Plk", 1045, 1250},
    {17, "Slovak", "Sky", 1051, 1250},
    {18, "Czech", "Csy", 1029, 1250},
    {19, "Hungarian", "Hun", 1038, 1250},
    {20, "Slovenian", "Slv", 1060, 1250},
    {21, "Croatian", "Hrv", 1050, 1250},
    {22, "Danish", "Dan", 1030, 1252},
    {23, "Icelandic", "Isl", 1039, 1252},
    {24, "Romanian", "Rom", 1048, 1250},
    {25, "Serbian", "Srb", 2074, 1250},
    {26, "Ukrainian", "Ukr", 1058, 1251},
    {27, "Bulgarian", "Bgr", 1026, 1251},
    {28, "Indonesian", "Ind", 1057, 1252},
    {29, "Chinese", "Chn", 2052, 936},
    {30, "Japanese", "Jpn", 1041, 932},
    {64, "EnglishAmerikan", "Enu", 1033, 1252},
    {96, "THESAURUS", "Syn", kNlsNoLocale, 0},
    {97, "CROSSWORD", "CW", kNlsNoLocale, 0},
    {98, "SPELLER", "Spe", kNlsNoLocale, 0},
    {99, "VERB", "Verb", kNlsNoLocale, 0},
    {100, "KEYWORDLIST", "Key", kNlsNoLocale, 0},
    {101, "MULTILANG", "MLang", kNlsNoLocale, 0},
    {102, "BINARYFILE", "Bin", kNlsNoLocale, 0},
    {103, "TEXTTOBINARYFILE", "TxtToBin", kNlsNoLocale, 0},
};

// Locales outside the table whose primary language would point to the wrong
// script: the Cyrillic variants of Serbian and Bosnian, and traditional Chinese.
constexpr std::pair<uint32_t, unsigned> kCodePageExceptions[] = {
    {3098, 1251}, {7194, 1251}, {8218, 1251}, {12314, 1251}, {1028, 950}, {3076, 950}, {5124, 950}};

// The top bit marks the values that are not Windows locales: Latin, Ancient Greek and
// kNlsNoLocale. They must not reach ICU's locale lookup.
bool IsSystemLocale(uint32_t lcid)
{
    return (lcid & 0x80000000u) == 0;
}

// --- converters ----------------------------------------------------------

const char* IcuConverterName(unsigned codePage)
{
    // A null result also serves as the test for an unsupported code page in NlsEffectiveCodePage,
    // so a page added here becomes active at once.
    switch (codePage)
    {
    case 1250:
        return "ibm-5346_P100-1998";
    case 1251:
        return "ibm-5347_P100-1998";
    case 1252:
        return "ibm-5348_P100-1997";
    case 1253:
        return "ibm-5349_P100-1998";
    case 1254:
        return "ibm-5350_P100-1998";
    case 932:
        return "ibm-943_P15A-2003";
    case 936:
        return "windows-936-2000";
    case 950:
        return "windows-950-2000";
    default:
        return nullptr;
    }
}

// This range has to match the five slots in Sbcs, which are indexed by codePage - 1250. Widening
// it means enlarging those arrays too.
bool IsSingleByte(unsigned codePage)
{
    return codePage >= 1250 && codePage <= 1254;
}

struct ConverterClose
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterClose>;

// A UConverter keeps state, so each thread holds its own.
UConverter* ThreadConverter(unsigned codePage)
{
    // The map owns the converters, so the pointers handed out last as long as the thread and must
    // not be closed or passed to another one.
    thread_local std::map<unsigned, ConverterPtr> cache;
    auto it = cache.find(codePage);
    if (it != cache.end())
        return it->second.get();
    UErrorCode err = U_ZERO_ERROR;
    // The code page has to be an effective one: with a null name ICU would open the platform's
    // default converter.
    ConverterPtr conv(ucnv_open(IcuConverterName(codePage), &err));
    if (U_FAILURE(err))
        conv.reset();
    // A failed open is cached as null too, so it is not tried again for each text; callers have to
    // test for null.
    return cache.emplace(codePage, std::move(conv)).first->second.get();
}

// The cached converter keeps the callbacks of its last user, so every use sets them anew. The
// reset drops bytes or state left by an earlier conversion that stopped at a fault. Writing to
// bytes stops at a fault in both modes.
void SetStrict(UConverter* conv, bool strict)
{
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv, strict ? UCNV_TO_U_CALLBACK_STOP : UCNV_TO_U_CALLBACK_SUBSTITUTE,
                        nullptr, nullptr, nullptr, &err);
    err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    ucnv_reset(conv);
}

// Single-byte code pages go through tables built once from ICU: immutable, so
// every thread shares them, and much faster than a converter call per text.
struct SbcsTable
{
    std::array<char16_t, 256> toUnicode{};
    // Needed because toUnicode holds 0 both for a byte without a character and for byte 0, which
    // is a real character.
    std::array<bool, 256> defined{};
    std::vector<std::pair<char16_t, unsigned char>> fromUnicode; // sorted by character
};

// Asks ICU about all 256 bytes one at a time and keeps those that give exactly one UTF-16 unit. If
// the converter cannot be opened, no byte is defined: strict conversion then fails on any byte,
// and the lenient one gives U+FFFD.
std::unique_ptr<SbcsTable> BuildSbcsTable(unsigned codePage)
{
    auto table = std::make_unique<SbcsTable>();
    UErrorCode err = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(IcuConverterName(codePage), &err));
    if (U_FAILURE(err))
        return table;
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    for (unsigned b = 0; b < 256; ++b)
    {
        const char byte = static_cast<char>(b);
        UChar u[4];
        // ICU functions do nothing when the error code passed in is already a failure, so one
        // undefined byte would otherwise spoil all the later ones.
        err = U_ZERO_ERROR;
        ucnv_reset(conv.get());
        const int32_t n = ucnv_toUChars(conv.get(), u, 4, &byte, 1, &err);
        if (U_FAILURE(err) || n != 1)
            continue;
        table->toUnicode[b] = u[0];
        table->defined[b] = true;
        table->fromUnicode.emplace_back(u[0], static_cast<unsigned char>(b));
    }
    // Where two bytes give one character the lower byte wins; stable sort keeps it first.
    std::stable_sort(table->fromUnicode.begin(), table->fromUnicode.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    return table;
}

// Only for code pages accepted by IsSingleByte; 1252 uses slot 2. The first caller builds the
// table while others asking for the same page wait, and the reference then stays valid for the
// life of the program.
const SbcsTable& Sbcs(unsigned codePage)
{
    static std::array<std::unique_ptr<SbcsTable>, 5> tables;
    static std::array<std::once_flag, 5> once;
    const unsigned i = codePage - 1250;
    std::call_once(once[i], [&] { tables[i] = BuildSbcsTable(codePage); });
    return *tables[i];
}

// Binary search in the sorted pairs; U+20AC in 1252 gives 0x80. A character outside the basic
// plane arrives as two surrogate units, which are not in the table, so it counts as not writable.
bool SbcsByte(const SbcsTable& t, char16_t c, unsigned char& byte)
{
    auto it = std::lower_bound(t.fromUnicode.begin(), t.fromUnicode.end(), c,
                               [](const auto& e, char16_t v) { return e.first < v; });
    if (it == t.fromUnicode.end() || it->first != c)
        return false;
    byte = it->second;
    return true;
}

// Converts to UTF-16; strict stops at the first byte without a character,
// lenient puts U+FFFD (or the converter's substitute) in its place.
bool ToUtf16(std::string_view bytes, unsigned codePage, std::u16string& out, bool strict)
{
    out.clear();
    const unsigned cp = NlsEffectiveCodePage(codePage);
    if (IsSingleByte(cp))
    {
        const SbcsTable& t = Sbcs(cp);
        out.reserve(bytes.size());
        for (char ch : bytes)
        {
            // A plain char may be signed, so bytes from 0x80 up have to be made unsigned before
            // they serve as an index.
            const auto b = static_cast<unsigned char>(ch);
            if (!t.defined[b])
            {
                if (strict)
                    return false;
                out.push_back(u'\uFFFD');
                continue;
            }
            out.push_back(t.toUnicode[b]);
        }
        return true;
    }
    UConverter* conv = ThreadConverter(cp);
    if (conv == nullptr)
        return false;
    SetStrict(conv, strict);
    // The buffer starts with two units per byte and two to spare, and is cut below to what was
    // written. After a fault that is the part converted before it.
    out.resize(bytes.size() * 2 + 2);
    const char* src = bytes.data();
    UChar* dst = reinterpret_cast<UChar*>(out.data());
    UErrorCode err = U_ZERO_ERROR;
    // The flush argument is true because the text is complete: a lead byte without its trail byte
    // at the end is then reported as a fault and not held back for more input.
    ucnv_toUnicode(conv, &dst, dst + out.size(), &src, bytes.data() + bytes.size(), nullptr, true,
                   &err);
    out.resize(static_cast<std::size_t>(dst - reinterpret_cast<UChar*>(out.data())));
    ucnv_reset(conv);
    return U_SUCCESS(err);
}

// Strict in every case: the first character without a byte ends the conversion, and out keeps the
// bytes before it.
bool FromUtf16(std::u16string_view text, unsigned codePage, std::string& out)
{
    out.clear();
    const unsigned cp = NlsEffectiveCodePage(codePage);
    if (IsSingleByte(cp))
    {
        const SbcsTable& t = Sbcs(cp);
        out.reserve(text.size());
        for (char16_t c : text)
        {
            unsigned char b = 0;
            if (!SbcsByte(t, c, b))
                return false;
            out.push_back(static_cast<char>(b));
        }
        return true;
    }
    UConverter* conv = ThreadConverter(cp);
    if (conv == nullptr)
        return false;
    SetStrict(conv, true);
    // Each UTF-16 unit gets the longest byte sequence the converter can produce, so the result
    // fits in one call.
    out.resize(text.size() * static_cast<std::size_t>(ucnv_getMaxCharSize(conv)) + 4);
    const UChar* src = reinterpret_cast<const UChar*>(text.data());
    char* dst = out.data();
    UErrorCode err = U_ZERO_ERROR;
    ucnv_fromUnicode(conv, &dst, dst + out.size(), &src, src + text.size(), nullptr, true, &err);
    out.resize(static_cast<std::size_t>(dst - out.data()));
    ucnv_reset(conv);
    return U_SUCCESS(err);
}

bool Utf16ToUtf8(std::u16string_view text, std::string& out)
{
    out.clear();
    if (text.empty())
        return true;
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0;
    // Three bytes per unit are enough: a single unit needs at most 3 and a surrogate pair 4 for
    // its two units.
    out.resize(text.size() * 3);
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &needed,
                reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                &err);
    if (U_FAILURE(err))
    {
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(needed));
    return true;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out)
{
    out.clear();
    if (text.empty())
        return true;
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0;
    // UTF-8 never gives more UTF-16 units than it has bytes, since even a 4-byte sequence becomes
    // 2 units. Malformed input makes ICU fail, and out is then left empty.
    out.resize(text.size());
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &needed,
                  text.data(), static_cast<int32_t>(text.size()), &err);
    if (U_FAILURE(err))
    {
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(needed));
    return true;
}

// --- casing --------------------------------------------------------------

std::string CasingLocale(uint32_t lcid)
{
    // The locale matters for letters such as "i", which becomes U+0130 under Turkish (1055) and
    // "I" under English. An empty name selects the root rules.
    return NlsLocaleName(lcid);
}

// Upper case of one character as bytes of the code page; false when the upper
// case cannot be written in it.
bool UpperOf(const UChar* chars, int32_t length, const std::string& locale, unsigned cp,
             std::string& bytes)
{
    UChar upper[16];
    UErrorCode err = U_ZERO_ERROR;
    // Full case mapping can lengthen the text: U+00DF gives "SS", so n is 2. In 1252 the micro
    // sign (0xB5) maps to the Greek capital mu, which that page lacks; the conversion below then
    // fails and callers keep the original.
    const int32_t n = u_strToUpper(upper, 16, chars, length, locale.c_str(), &err);
    if (U_FAILURE(err) || n <= 0 || n > 16)
        return false;
    return FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(upper), static_cast<std::size_t>(n)),
        cp, bytes);
}

// Upper-case image of every byte of a single-byte code page under one locale.
struct UpperTable
{
    std::array<std::string, 256> image;
};

std::shared_ptr<const UpperTable> SbcsUpperTable(unsigned cp, const std::string& locale)
{
    static std::mutex mutex;
    static std::map<std::pair<unsigned, std::string>, std::shared_ptr<const UpperTable>> cache;
    // The lock is held while a table is built, so each one is built once and slot stays valid.
    // Tables do not change after that, so callers read them without the lock.
    std::lock_guard<std::mutex> lock(mutex);
    // The locale is part of the key because one code page can have different images, such as "i"
    // in 1254 under Turkish and under another locale.
    auto& slot = cache[{cp, locale}];
    if (slot)
        return slot;
    auto table = std::make_shared<UpperTable>();
    const SbcsTable& t = Sbcs(cp);
    for (unsigned b = 0; b < 256; ++b)
    {
        std::string& image = table->image[b];
        // Each byte starts as its own image, so undefined bytes and those without a writable upper
        // case pass through unchanged.
        image.assign(1, static_cast<char>(b));
        if (!t.defined[b])
            continue;
        const UChar c = t.toUnicode[b];
        std::string upper;
        if (UpperOf(&c, 1, locale, cp, upper) && !upper.empty())
            image = upper;
    }
    slot = table;
    return slot;
}

// Reads one character at a time, since an upper-case table by single bytes cannot serve pages
// where a character may take two. Without a converter the text is returned unchanged.
std::string MultiByteUpper(std::string_view bytes, unsigned cp, const std::string& locale)
{
    std::string result;
    UConverter* conv = ThreadConverter(cp);
    if (conv == nullptr)
        return std::string(bytes);
    result.reserve(bytes.size());
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end)
    {
        // Has to be repeated in each round: UpperOf writes its result through this same thread
        // converter and may leave it in the middle of a fault.
        SetStrict(conv, true);
        const char* next = p;
        UErrorCode err = U_ZERO_ERROR;
        const UChar32 c = ucnv_getNextUChar(conv, &next, end, &err);
        // After a fault only one byte is copied, and reading resumes at the next, so a stray byte
        // does not swallow the valid characters behind it. A lead byte cut off at the end is kept
        // this way too.
        if (U_FAILURE(err) || next <= p || next > end)
        {
            // Not a character of the code page: keep the byte.
            result.push_back(*p++);
            continue;
        }
        UChar units[2];
        int32_t count = 0;
        UBool bad = false;
        // A character above U+FFFF becomes two units here; count tells UpperOf how many there are.
        U16_APPEND(units, count, 2, c, bad);
        std::string upper;
        // When the upper case cannot be written, the bytes from p to next are copied, which is the
        // whole original character.
        if (!bad && UpperOf(units, count, locale, cp, upper) && !upper.empty())
            result += upper;
        else
            result.append(p, next);
        p = next;
    }
    SetStrict(conv, true);
    return result;
}

// --- collation -----------------------------------------------------------

struct CollatorClose
{
    void operator()(UCollator* c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorClose>;

// Comparison locale: the language identifier in the low 16 bits, as sorted
// lists are ordered by it; the locales without a system locale use the root order.
std::string CollationLocale(uint32_t lcid)
{
    if (!IsSystemLocale(lcid))
        return std::string();
    // The bits above the low 16 hold a sort variant, which is dropped: 0x10407 becomes 0x0407,
    // which is 1031, German.
    return NlsLocaleName(lcid & 0xFFFFu);
}

// Collators are cached by locale name and configured once, before they enter the map. The thread's
// map owns them, so callers must not close them.
UCollator* ThreadCollator(const std::string& locale)
{
    thread_local std::map<std::string, CollatorPtr> cache;
    auto it = cache.find(locale);
    if (it != cache.end())
        return it->second.get();
    UErrorCode err = U_ZERO_ERROR;
    CollatorPtr coll(ucol_open(locale.c_str(), &err));
    // If ICU cannot open this locale, the root collator takes its place and is cached under the
    // requested name. Null remains only if that fails as well.
    if (U_FAILURE(err))
    {
        err = U_ZERO_ERROR;
        coll.reset(ucol_open("", &err));
    }
    if (coll)
    {
        // Primary strength ignores case and accents; shifted variables up to
        // the currency group make spaces, punctuation, symbols and currency
        // signs ignorable (the symbol group alone would keep dollar and euro signs).
        err = U_ZERO_ERROR;
        ucol_setStrength(coll.get(), UCOL_PRIMARY);
        ucol_setAttribute(coll.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &err);
        err = U_ZERO_ERROR;
        // This limit takes effect only together with the shifted handling set above, so the two
        // settings have to stay together.
        ucol_setMaxVariable(coll.get(), UCOL_REORDER_CODE_CURRENCY, &err);
    }
    return cache.emplace(locale, std::move(coll)).first->second.get();
}

// The result of ToUtf16 is not looked at, because faulty bytes are replaced and do not end the
// text. A locale without a code page is read as 1252.
std::u16string Lenient16(std::string_view bytes, uint32_t lcid)
{
    std::u16string text;
    ToUtf16(bytes, NlsCodePageOfLcid(lcid), text, false);
    return text;
}

} // namespace

const CNLanguage* NlsLanguageByCode(int code)
{
    for (const CNLanguage& l : kLanguages)
        if (l.code == code)
            return &l;
    return nullptr;
}

const CNLanguage* NlsLanguageByLcid(uint32_t lcid)
{
    // The dictionary types carry this value in the table, so without the test it would find the
    // row of code 96.
    if (lcid == kNlsNoLocale)
        return nullptr;
    for (const CNLanguage& l : kLanguages)
        if (l.lcid == lcid)
            return &l;
    return nullptr;
}

// Goes from the exact to the general: the table row, then the exceptions, then the primary
// language. A row found first decides even with code page 0, as for Latin.
unsigned NlsCodePageOfLcid(uint32_t lcid)
{
    if (const CNLanguage* l = NlsLanguageByLcid(lcid))
        return l->codePage;
    if (!IsSystemLocale(lcid) || lcid == 0)
        return 0;
    // Has to come before the search by primary language: 1028 (0x404) shares its low ten bits with
    // 2052 (0x804) and would get 936 instead of 950.
    for (const auto& e : kCodePageExceptions)
        if (e.first == lcid)
            return e.second;
    // The low ten bits of a locale are its primary language: 2055 (0x807) and 1031 (0x407) both
    // give 7, so Swiss German takes 1252.
    const uint32_t primary = lcid & 0x3FFu;
    for (const CNLanguage& l : kLanguages)
        if (IsSystemLocale(l.lcid) && (l.lcid & 0x3FFu) == primary)
            return l.codePage;
    return 0;
}

unsigned NlsEffectiveCodePage(unsigned codePage)
{
    return IcuConverterName(codePage) != nullptr ? codePage : kNlsFallbackCodePage;
}

bool NlsToUtf16(std::string_view bytes, unsigned codePage, std::u16string& out)
{
    return ToUtf16(bytes, codePage, out, true);
}

bool NlsFromUtf16(std::u16string_view text, unsigned codePage, std::string& out)
{
    return FromUtf16(text, codePage, out);
}

bool NlsToUtf8(std::string_view bytes, unsigned codePage, std::string& out)
{
    std::u16string text;
    // The result is kept and the text is still written to out, so the caller gets the part before
    // the fault along with false.
    const bool ok = ToUtf16(bytes, codePage, text, true);
    // The UTF-16 part converted before a fault is always well formed.
    Utf16ToUtf8(text, out);
    return ok;
}

bool NlsFromUtf8(std::string_view utf8, unsigned codePage, std::string& out)
{
    std::u16string text;
    // Malformed UTF-8 leaves out empty, whereas a character missing from the code page leaves the
    // bytes converted before it.
    if (!Utf8ToUtf16(utf8, text))
    {
        out.clear();
        return false;
    }
    return FromUtf16(text, codePage, out);
}

// Single-byte pages need one table lookup per byte, the others a conversion per character. The
// result can be longer than the input, as 0xDF in 1252 becomes "SS", so it cannot be written back
// in place.
std::string NlsUpper(std::string_view bytes, uint32_t lcid)
{
    const unsigned cp = NlsEffectiveCodePage(NlsCodePageOfLcid(lcid));
    const std::string locale = CasingLocale(lcid);
    if (!IsSingleByte(cp))
        return MultiByteUpper(bytes, cp, locale);
    const auto table = SbcsUpperTable(cp, locale);
    std::string result;
    result.reserve(bytes.size());
    for (char ch : bytes)
        result += table->image[static_cast<unsigned char>(ch)];
    return result;
}

// A result of 0 does not mean equal bytes: "Co-op" and "coop" compare as equal, because case and
// the hyphen are ignored. Callers that need distinct entries have to compare the bytes as well.
int NlsCompare(std::string_view a, std::string_view b, uint32_t lcid)
{
    UCollator* coll = ThreadCollator(CollationLocale(lcid));
    const std::u16string ua = Lenient16(a, lcid);
    const std::u16string ub = Lenient16(b, lcid);
    if (coll == nullptr)
        return ua.compare(ub) < 0 ? -1 : (ua == ub ? 0 : 1);
    switch (ucol_strcoll(coll, reinterpret_cast<const UChar*>(ua.data()),
                         static_cast<int32_t>(ua.size()), reinterpret_cast<const UChar*>(ub.data()),
                         static_cast<int32_t>(ub.size())))
    {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

std::string NlsSortKey(std::string_view bytes, uint32_t lcid)
{
    UCollator* coll = ThreadCollator(CollationLocale(lcid));
    const std::u16string text = Lenient16(bytes, lcid);
    if (coll == nullptr)
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    const auto* src = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // The first size is a guess that spares most texts a second call. ICU returns the full length
    // even when the buffer is too small, so the retry below uses exactly that size.
    std::string key(text.size() * 4 + 16, '\0');
    int32_t n = ucol_getSortKey(coll, src, length, reinterpret_cast<uint8_t*>(key.data()),
                                static_cast<int32_t>(key.size()));
    if (n > static_cast<int32_t>(key.size()))
    {
        key.assign(static_cast<std::size_t>(n), '\0');
        n = ucol_getSortKey(coll, src, length, reinterpret_cast<uint8_t*>(key.data()), n);
    }
    // The key ends with a zero byte; without it, plain string order is the key order.
    key.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    return key;
}

// An empty name is the one answer for private values, 0, unknown locales and the root locale. ICU
// takes it as the root locale, so callers can pass it on without a test.
std::string NlsLocaleName(uint32_t lcid)
{
    if (!IsSystemLocale(lcid) || lcid == 0)
        return std::string();
    char buffer[ULOC_FULLNAME_CAPACITY];
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(lcid, buffer, sizeof buffer, &err);
    // A name that fills the buffer completely is refused too, as there would be no room left for
    // its closing zero.
    if (U_FAILURE(err) || n <= 0 || n >= static_cast<int32_t>(sizeof buffer))
        return std::string();
    std::string name(buffer, static_cast<std::size_t>(n));
    return name == "root" ? std::string() : name;
}
