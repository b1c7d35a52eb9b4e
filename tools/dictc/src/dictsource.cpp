/*
 * Turns the three line-based sources into items for the writer. Each parser walks the text through
 * ForEachLine, splits a line at its tabs and converts the fields from UTF-8 to a code page; an
 * index from converted headword or theme name to a position finds earlier lines of the same item.
 * Items come out in order of first appearance. MakeThemeEntries runs last, since it turns theme
 * words into positions among the dictionary's sorted entries.
 */
#include "dictwriter/dictsource.h"

#include "nls/nls.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

namespace dictc
{

namespace
{

// Answers at least one field, so fields[0] exists even without a tab; a TAB TAB b gives "a", ""
// and "b". The fields are views and live only as long as the source text.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos)
        {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Calls fn(line) for each useful line.
template <typename Fn> void ForEachLine(std::string_view text, CSourceReport& report, Fn fn)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without LF this lands one past the size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Blank lines and comments are not counted; skipped counts those of lines whose callback
        // answered false.
        ++report.lines;
        if (!fn(line))
            ++report.skipped;
    }
}

bool Convert(std::string_view utf8, unsigned codePage, std::string& out)
{
    out.clear();
    return NlsFromUtf8(utf8, codePage, out);
}

} // namespace

// Works in two passes: senses are collected per headword first and encoded afterwards, because an
// encoded entry has its sense count ahead of the senses and one size limit for all of them.
std::vector<CEntrySource> ParseEntrySource(std::string_view text, unsigned wordCodePage,
                                           unsigned translationCodePage, CSourceReport& report)
{
    struct CPending
    {
        std::string headword;
        std::vector<CSenseSource> senses;
        std::vector<unsigned char> raw;
    };
    std::vector<CPending> pending;
    // Holds positions rather than pointers, since pending may move its items when it grows.
    std::unordered_map<std::string, std::size_t> index;
    ForEachLine(text, report,
                [&](std::string_view line)
                {
                    const std::vector<std::string_view> fields = SplitTabs(line);
                    std::string headword;
                    if (fields[0].empty() || fields[0].size() > 255 ||
                        !Convert(fields[0], wordCodePage, headword) || headword.empty() ||
                        headword.size() > 255)
                        return false;
                    CPending item;
                    // Taken from the line rather than from fields[1], so tabs inside RTF text
                    // survive.
                    const std::string_view rest =
                        fields.size() > 1 ? line.substr(fields[0].size() + 1) : std::string_view();
                    if (rest.substr(0, 6) == "{\\rtf1")
                    {
                        std::string raw;
                        if (!Convert(rest, translationCodePage, raw))
                            return false;
                        item.raw.assign(raw.begin(), raw.end());
                    }
                    else
                    {
                        // Fields pair up as label and text; a label left over at the end gets an
                        // empty text. After the headword, "n.", "one", "v." give the senses (n.,
                        // one) and (v., empty). One failed conversion rejects the whole line, and
                        // as item is still local nothing of it has been merged.
                        for (std::size_t i = 1; i < fields.size(); i += 2)
                        {
                            CSenseSource sense;
                            if (!Convert(fields[i], translationCodePage, sense.label))
                                return false;
                            if (i + 1 < fields.size() &&
                                !Convert(fields[i + 1], translationCodePage, sense.text))
                                return false;
                            item.senses.push_back(std::move(sense));
                        }
                    }
                    auto found = index.find(headword);
                    if (found == index.end())
                    {
                        index.emplace(headword, pending.size());
                        item.headword = headword;
                        pending.push_back(std::move(item));
                    }
                    else
                    {
                        CPending& into = pending[found->second];
                        // Senses add up over several lines, while a later RTF text replaces an
                        // earlier one.
                        if (!item.raw.empty())
                            into.raw = std::move(item.raw);
                        for (CSenseSource& s : item.senses)
                            into.senses.push_back(std::move(s));
                    }
                    return true;
                });
    std::vector<CEntrySource> entries;
    entries.reserve(pending.size());
    for (CPending& p : pending)
    {
        CEntrySource e;
        e.headword = p.headword;
        // RTF text wins when a headword has both kinds of line; its senses are then not stored.
        e.entry = p.raw.empty() ? MakeBilingualEntry(p.headword, "", p.senses) : std::move(p.raw);
        entries.push_back(std::move(e));
    }
    return entries;
}

// A number has at most 9 bytes and a sound must have more than 9, so the length alone tells the
// two kinds of entry apart. A headword goes into index only when its entry is kept, so after a
// dropped sound a later line can still supply it.
std::vector<CEntrySource> ParseVoiceSource(std::string_view text, unsigned wordCodePage,
                                           const std::string& sourceDirectory,
                                           CSourceReport& report, std::size_t& dropped)
{
    std::vector<CEntrySource> entries;
    std::unordered_map<std::string, std::size_t> index;
    dropped = 0;
    ForEachLine(text, report,
                [&](std::string_view line)
                {
                    const std::vector<std::string_view> fields = SplitTabs(line);
                    std::string headword;
                    if (fields.size() != 2 || fields[1].empty() ||
                        !Convert(fields[0], wordCodePage, headword) || headword.empty() ||
                        headword.size() > 255)
                        return false;
                    if (index.count(headword) != 0)
                        return true;
                    CEntrySource e;
                    e.headword = headword;
                    const std::string_view value = fields[1];
                    if (value.front() == '@')
                    {
                        // With the directory "data", "@a.wav" opens "data/a.wav"; a path starting
                        // with '/' is used as it is.
                        std::string path(value.substr(1));
                        if (!path.empty() && path.front() != '/' && !sourceDirectory.empty())
                            path = sourceDirectory + "/" + path;
                        std::ifstream in(path, std::ios::binary);
                        e.entry.assign(std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>());
                        // A file that did not open leaves the stream neither good nor at its end;
                        // the empty entry then fails the length test below.
                        if (!in.good() && !in.eof())
                            e.entry.clear();
                        if (e.entry.size() <= 9 || e.entry.size() > kMaxEntryBytes)
                        {
                            ++dropped;
                            return true;
                        }
                    }
                    else
                    {
                        if (value.size() > 9 ||
                            value.find_first_not_of("0123456789") != std::string_view::npos)
                            return false;
                        e.entry.assign(value.begin(), value.end());
                    }
                    index.emplace(headword, entries.size());
                    entries.push_back(std::move(e));
                    return true;
                });
    return entries;
}

std::vector<CThemeSource> ParseThemeSource(std::string_view text, unsigned wordCodePage,
                                           CSourceReport& report)
{
    std::vector<CThemeSource> themes;
    std::unordered_map<std::string, std::size_t> index;
    ForEachLine(text, report,
                [&](std::string_view line)
                {
                    const std::vector<std::string_view> fields = SplitTabs(line);
                    std::string name;
                    if (!Convert(fields[0], wordCodePage, name) || name.empty() ||
                        name.size() > 255)
                        return false;
                    auto found = index.find(name);
                    if (found == index.end())
                    {
                        found = index.emplace(name, themes.size()).first;
                        themes.push_back({name, {}});
                    }
                    // The reference is taken after push_back, which may move the themes.
                    CThemeSource& theme = themes[found->second];
                    bool all = true;
                    for (std::size_t i = 1; i < fields.size(); ++i)
                    {
                        std::string word;
                        // A word that is empty or cannot be converted is left out while the others
                        // are kept, but the line still counts as skipped. A trailing tab is enough
                        // for that, as it makes an empty last field.
                        if (Convert(fields[i], wordCodePage, word) && !word.empty())
                            theme.words.push_back(std::move(word));
                        else
                            all = false;
                    }
                    return all;
                });
    return themes;
}

// Word numbers start at 1 and follow sortedEntries, which must therefore be in the order given to
// WriteDictionary: the third headword is number 3. Words match by exact bytes in the word code
// page. A theme whose words were all dropped still gets an entry.
std::vector<CEntrySource> MakeThemeEntries(const std::vector<CThemeSource>& themes,
                                           const std::vector<CEntrySource>& sortedEntries,
                                           int storedId, std::size_t& dropped)
{
    dropped = 0;
    std::unordered_map<std::string, std::size_t> numbers;
    for (std::size_t i = 0; i < sortedEntries.size(); ++i)
        numbers.emplace(sortedEntries[i].headword, i + 1);
    std::vector<CEntrySource> entries;
    for (const CThemeSource& theme : themes)
    {
        std::vector<std::uint16_t> words;
        for (const std::string& w : theme.words)
        {
            auto found = numbers.find(w);
            if (found == numbers.end() || found->second > 0xFFFF)
            {
                ++dropped;
                continue;
            }
            words.push_back(static_cast<std::uint16_t>(found->second));
        }
        entries.push_back({theme.name, MakeThemeEntry(theme.name, words)});
    }
    SortEntries(entries, storedId);
    return entries;
}

} // namespace dictc
