/*
 * Reads language packs, which are UTF-8 text files of numbered strings and dialog texts, chooses
 * one to suit the user's locale, and fills numbers into texts. CNLoadLanguagePack tries the codes
 * from CNLanguageCandidates in turn; LoadFromFile reads the bytes and LoadFromText parses them
 * line by line into m_texts. Keys are stored in one canonical spelling, made by StringKey and
 * DialogKey, and the lookups build their keys with the same two helpers, so both sides have to
 * change together. A load that fails leaves m_texts empty. CNFormat stands apart from the pack and
 * works on a format text passed to it.
 */
#include "lang/langpack.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace
{

// A pack is a few hundred lines; anything much larger is not one.
constexpr std::uintmax_t kMaxPackBytes = 4u << 20;
constexpr unsigned long kMaxId = 65535; // resource numbers are 16-bit

// Looks at each lead byte for the sequence length, then requires that many bytes and checks that
// the rest are continuation bytes (10xxxxxx). Bytes 0xC0, 0xC1 and 0xF5 upwards get length 0 and
// are refused.
bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size())
    {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
        // The remaining length is compared by subtraction, so a sequence cut off at the end of the
        // text is refused before its missing bytes are read.
        if (len == 0 || s.size() - i < len)
            return false;
        for (std::size_t j = 1; j < len; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80)
                return false;
        const auto c1 = static_cast<unsigned char>(len > 1 ? s[i + 1] : 0);
        // The second byte has a narrower range after four lead bytes: E0 and F0 would otherwise
        // allow overlong forms, ED the surrogates U+D800 to U+DFFF, and F4 values above U+10FFFF.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 > 0x8F))
            return false;
        i += len;
    }
    return true;
}

// Decimal number up to kMaxId; false otherwise.
bool ParseId(std::string_view s, unsigned& id)
{
    if (s.empty())
        return false;
    unsigned long v = 0;
    for (const char c : s)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned long>(c - '0');
        // Testing after every digit keeps v small, so a very long run of digits stops here and
        // cannot overflow. 65535 passes and 65536 does not.
        if (v > kMaxId)
            return false;
    }
    if (v > kMaxId)
        return false;
    id = static_cast<unsigned>(v);
    return true;
}

std::string StringKey(unsigned id)
{
    return std::to_string(id);
}

// Control 0 stands for the dialog itself and adds no suffix: (12, 0) gives "D12", (12, 5) gives
// "D12.5". String keys have no "D", so the two kinds share one map without clashing.
std::string DialogKey(unsigned dialog, unsigned control)
{
    std::string key = "D" + std::to_string(dialog);
    if (control != 0)
        key += "." + std::to_string(control);
    return key;
}

// Canonical form of a key as written in a file; false when it is none.
bool NormalizeKey(std::string_view raw, std::string& key)
{
    unsigned id = 0;
    // Going through a number drops leading zeros: "007" becomes "7" and "D012.05" becomes "D12.5".
    // Without this, such lines would be stored under keys the lookups never build.
    if (ParseId(raw, id))
    {
        key = StringKey(id);
        return true;
    }
    if (raw.size() < 2 || raw[0] != 'D')
        return false;
    raw.remove_prefix(1);
    const std::size_t dot = raw.find('.');
    unsigned dialog = 0, control = 0;
    if (!ParseId(raw.substr(0, dot), dialog))
        return false;
    // An explicit control 0 is refused because "D5.0" would turn into "D5", the key of the dialog
    // itself. "D1.2.3" fails as well, since "2.3" is not a number.
    if (dot != std::string_view::npos && (!ParseId(raw.substr(dot + 1), control) || control == 0))
        return false;
    key = DialogKey(dialog, control);
    return true;
}

std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 1 < s.size())
        {
            const char n = s[i + 1];
            if (n == 'n' || n == 't' || n == '\\')
            {
                out.push_back(n == 'n' ? '\n' : n == 't' ? '\t' : '\\');
                ++i;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

struct CLocaleParts
{
    std::string language; // lower case
    std::string country;  // upper case
};

// Cuts a POSIX or hyphenated locale name at its separators: "de_CH.UTF-8" gives "de" and "CH",
// "pt-br" gives "pt" and "BR", "de@euro" gives "de" and no country. Only ASCII letters change
// case, whatever the C locale of the process is.
CLocaleParts SplitLocale(const std::string& name)
{
    CLocaleParts parts;
    std::size_t i = 0;
    for (; i < name.size() && name[i] != '_' && name[i] != '-' && name[i] != '.' && name[i] != '@';
         ++i)
    {
        char c = name[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        parts.language.push_back(c);
    }
    if (i < name.size() && (name[i] == '_' || name[i] == '-'))
        for (++i; i < name.size() && name[i] != '.' && name[i] != '@'; ++i)
        {
            char c = name[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            parts.country.push_back(c);
        }
    return parts;
}

bool IsOneOf(const std::string& s, std::initializer_list<const char*> list)
{
    for (const char* item : list)
        if (s == item)
            return true;
    return false;
}

} // namespace

// Replaces the whole content of the pack. On failure all parsed fields are empty again, so a
// half-read pack is never left behind; error may be null.
bool CLangPack::LoadFromText(std::string_view text, std::string* error)
{
    m_texts.clear();
    m_code.clear();
    m_name.clear();
    m_languageId = 0;
    auto fail = [&](std::size_t lineNo, const std::string& what)
    {
        m_texts.clear();
        m_code.clear();
        m_name.clear();
        m_languageId = 0;
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Checking the whole text up front means the texts stored below are valid UTF-8. Line number 0
    // marks a fault that belongs to no single line.
    if (!IsValidUtf8(text))
        return fail(0, "the file is not UTF-8 text");

    std::size_t pos = 0, lineNo = 0;
    while (pos < text.size())
    {
        const std::size_t lf = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
        // A last line without a line feed is still handled: pos moves to the end of the text and
        // the loop stops after it.
        pos = lf == std::string_view::npos ? text.size() : lf + 1;
        ++lineNo;
        // Files with CR LF endings would otherwise keep a carriage return at the end of every
        // text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '@')
        {
            const std::size_t sp = line.find(' ');
            // For "@code GE" the space is at 5, so the name is the 4 characters after the "@" and
            // the value is "GE". Without a space the value is empty, which "name" accepts but
            // "code" and "id" do not.
            const std::string_view name =
                line.substr(1, sp == std::string_view::npos ? std::string_view::npos : sp - 1);
            const std::string_view value =
                sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
            unsigned id = 0;
            if (name == "code" && !value.empty())
                m_code = std::string(value);
            else if (name == "name")
                m_name = std::string(value);
            else if (name == "id" && ParseId(value, id))
                m_languageId = static_cast<int>(id);
            else
                return fail(lineNo, "unknown header value '" + std::string(line) + "'");
            continue;
        }
        // Only the first tab separates, so later tabs belong to the text. An empty text after the
        // tab is a valid entry.
        const std::size_t tab = line.find('\t');
        std::string key;
        if (tab == std::string_view::npos || !NormalizeKey(line.substr(0, tab), key))
            return fail(lineNo, "expected NUMBER<TAB>text");
        // A key that occurs twice keeps its last text, also when the two spellings differ, as with
        // "7" and "007".
        m_texts[key] = Unescape(line.substr(tab + 1));
    }
    if (m_texts.empty())
        return fail(lineNo, "the pack holds no texts");
    return true;
}

bool CLangPack::LoadFromFile(const std::string& path, std::string* error)
{
    // m_path is set again only after a complete load, so a non-empty path means that the texts
    // came from that file.
    m_path.clear();
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never pulled into memory. The
    // overload with ec reports a missing file through the code instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string bytes;
    if (ec || size > kMaxPackBytes)
    {
        m_texts.clear();
        if (error)
            *error =
                path + ": " + (ec ? ec.message() : std::string("too large for a language pack"));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has only failbit set, so it is neither good nor at its end
    // and is reported here.
    if (!in.good() && !in.eof())
    {
        m_texts.clear();
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::string detail;
    if (!LoadFromText(bytes, &detail))
    {
        if (error)
            *error = path + ": " + detail;
        return false;
    }
    m_path = path;
    return true;
}

// An unknown id gives an empty string, just as an entry with an empty text does; HasString tells
// the two apart.
std::string CLangPack::GetString(unsigned id) const
{
    const auto it = m_texts.find(StringKey(id));
    return it == m_texts.end() ? std::string() : it->second;
}

std::string CLangPack::GetDialogText(unsigned dialog, unsigned control) const
{
    const auto it = m_texts.find(DialogKey(dialog, control));
    return it == m_texts.end() ? std::string() : it->second;
}

bool CLangPack::HasString(unsigned id) const
{
    return m_texts.count(StringKey(id)) != 0;
}

// The keys come back in canonical form, such as "7" or "D12.5", not as they were spelled in the
// file.
std::vector<std::string> CLangPack::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_texts.size());
    for (const auto& entry : m_texts)
        keys.push_back(entry.first);
    return keys;
}

// Every list holds all six codes, so any pack present is reached in the end; the locale only
// settles the order. A language with an unlisted country takes the last list: "de_BE" starts with
// EN, while "de" and "de_AT" start with GE. Names such as "C" or "en_US" also end there.
std::vector<std::string> CNLanguageCandidates(const std::string& localeName)
{
    const CLocaleParts p = SplitLocale(localeName);
    const std::string& c = p.country;
    const bool bare = c.empty();
    if (p.language == "de" && (bare || IsOneOf(c, {"DE", "CH", "AT", "LU", "LI"})))
        return {"GE", "EN", "FR", "SP", "IT", "DU"};
    if (p.language == "es" &&
        (bare || IsOneOf(c, {"ES", "MX", "GT", "CR", "PA", "DO", "VE", "CO", "PE", "AR", "EC", "CL",
                             "UY", "PY", "BO", "SV", "HN", "NI", "PR"})))
        return {"SP", "EN", "GE", "FR", "IT", "DU"};
    if (p.language == "fr" && (bare || IsOneOf(c, {"FR", "BE", "CA", "CH", "LU", "MC"})))
        return {"FR", "EN", "GE", "SP", "IT", "DU"};
    if (p.language == "it" && (bare || IsOneOf(c, {"IT", "CH"})))
        return {"IT", "EN", "GE", "FR", "SP", "DU"};
    if (p.language == "nl" && (bare || IsOneOf(c, {"NL", "BE"})))
        return {"DU", "EN", "GE", "FR", "SP", "IT"};
    return {"EN", "GE", "FR", "SP", "IT", "DU"};
}

// The numbers agree with the language codes in the table of nls.cpp, where Dutch is 8 and not 6.
// The comparison is case-sensitive, and an unknown code gives 0.
int CNLanguageIdOfCode(const std::string& code)
{
    static const struct
    {
        const char* code;
        int id;
    } kIds[] = {{"GE", 1}, {"EN", 2}, {"FR", 3}, {"SP", 4}, {"IT", 5}, {"DU", 8}};
    for (const auto& entry : kIds)
        if (code == entry.code)
            return entry.id;
    return 0;
}

std::string CNUserLocaleName()
{
    // This is the POSIX order of precedence for messages. A variable that is set but empty counts
    // as unset, so the next one is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return "C";
}

std::string CNProgramDirectory()
{
    std::error_code ec;
    // The link names the running executable, so the result does not depend on the working
    // directory. If it cannot be read, the current directory is used.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return "./";
    std::string dir = exe.parent_path().string();
    // Callers append relative names directly, so the result has to end in a slash. The parent of
    // "/prog" is "/" and already does.
    if (dir.empty() || dir.back() != '/')
        dir.push_back('/');
    return dir;
}

std::string CNDataDirectoryOf(const std::string& programDirectory)
{
    std::string program = programDirectory;
    if (program.empty() || program.back() != '/')
        program.push_back('/');
    // installed (<prefix>/bin -> <prefix>/share/crucinet), else a build tree
    // (<build>/bin -> <build>/data). Not the program directory itself: a
    // build tree of the older layout keeps stale packs there.
    for (const char* relative : {"../share/crucinet/", "../data/"})
    {
        std::error_code ec;
        // The ".." is removed by text alone: "/usr/bin/" gives "/usr/share/crucinet/". A directory
        // counts only if it contains "lang", so an unrelated "data" directory is passed over.
        const std::filesystem::path dir =
            std::filesystem::path(program + relative).lexically_normal();
        if (std::filesystem::is_directory(dir / "lang", ec))
        {
            std::string found = dir.string();
            if (found.empty() || found.back() != '/')
                found.push_back('/');
            return found;
        }
    }
    // Nothing was found; the program directory is returned unchecked, and a later search for packs
    // there reports what is missing.
    return program;
}

std::string CNDataDirectory()
{
    return CNDataDirectoryOf(CNProgramDirectory());
}

// Returns at the first pack that loads, and leaves message untouched then. A pack that exists but
// fails to load does not end the search, since a later language may still work; found keeps that
// case apart from having no file at all.
ELangLoad CNLoadLanguagePack(CLangPack& pack, const std::string& dataDir,
                             const std::string& localeName, std::string* message)
{
    std::string dir = dataDir;
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    bool found = false;
    std::string firstError;
    for (const std::string& code : CNLanguageCandidates(localeName))
    {
        const std::string path = dir + "lang/CNLang" + code + ".txt";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        found = true;
        std::string error;
        if (pack.LoadFromFile(path, &error))
        {
            // The file name decides the language, whatever its header says.
            pack.m_code = code;
            pack.m_languageId = CNLanguageIdOfCode(code);
            return ELangLoad::eLoaded;
        }
        // The first error is kept because it concerns the pack that suits the user best.
        if (firstError.empty())
            firstError = error;
    }
    if (message)
        *message = found ? "Unable to load language file 'CNLangXX.txt'!\n" + firstError
                         : std::string("Any language file 'CNLangXX.txt' could not be found!");
    return found ? ELangLoad::eBroken : ELangLoad::eNotFound;
}

namespace
{

// Replaces %d, %i and %u, with an optional zero flag and width, by the values from next up to end.
// Values left over are ignored. All three letters print a signed number, so %u shows a minus too.
std::string Format(std::string_view fmt, const long long* next, const long long* end)
{
    std::string out;
    out.reserve(fmt.size() + 16);
    std::size_t i = 0;
    while (i < fmt.size())
    {
        if (fmt[i] != '%')
        {
            out.push_back(fmt[i++]);
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%')
        {
            out.push_back('%');
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        bool zero = false;
        if (j < fmt.size() && fmt[j] == '0')
        {
            zero = true;
            ++j;
        }
        std::size_t width = 0;
        // Reading stops once the width reaches 100, and such a directive is then copied as text,
        // so a format cannot ask for endless padding.
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && width < 100)
            width = width * 10 + static_cast<std::size_t>(fmt[j++] - '0');
        if (j < fmt.size() && (fmt[j] == 'd' || fmt[j] == 'i' || fmt[j] == 'u') && next != end &&
            width < 100)
        {
            const long long v = *next++;
            // Negating the smallest long long would overflow, so 1 is added before the negation
            // and again afterwards as unsigned: -5 gives 4 + 1 = 5.
            std::string digits =
                std::to_string(v < 0 ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
            const std::string sign = v < 0 ? "-" : "";
            const std::size_t len = sign.size() + digits.size();
            // Zeros go between sign and digits, blanks before the sign: -7 gives "-07" with %03d
            // and " -7" with %3d.
            if (len < width)
            {
                if (zero)
                    digits.insert(0, width - len, '0');
                else
                    out.append(width - len, ' ');
            }
            out += sign + digits;
            i = j + 1;
            continue;
        }
        // Only the percent sign is copied here and the rest follows as ordinary text. This also
        // happens when the values have run out, so "%d" then stays visible.
        out.push_back(fmt[i++]); // not ours: copied as it stands
    }
    return out;
}

} // namespace

std::string CNFormat(std::string_view fmt, std::initializer_list<long long> values)
{
    return Format(fmt, values.begin(), values.end());
}

std::string CNFormat(std::string_view fmt, const std::vector<int>& values)
{
    // The shared formatter walks an array of long long, so the ints are widened into a copy that
    // lives until it returns.
    const std::vector<long long> wide(values.begin(), values.end());
    return Format(fmt, wide.data(), wide.data() + wide.size());
}
