/*
 * Keeps one dictionary open and answers questions about its words, entries, themes, languages and
 * fonts. Selecting a catalog item closes the old dictionary, then opens the key file and its
 * sibling files. Lists address words by position, which WordNumberAt turns into a word number
 * through the optional filter; the files themselves are read by number. While nothing is open,
 * lookups return empty or zero values. Fixed locales, when set, take precedence over the
 * dictionary's own.
 */
#include "dict/services.h"

#include "dict/chartable.h"
#include "dict/dictid.h"
#include "dict/entry.h"
#include "dict/nlsadapter.h"
#include "dict/profile.h"
#include "nls/nls.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace
{

bool FileExists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Font overrides are named by the file's full path.
std::string FullPath(const std::string& path)
{
    std::error_code ec;
    // Makes the path absolute and removes "." and ".." parts, so different spellings of one path
    // share a name. Symbolic links are not resolved; on an error the path is used as given.
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

CFontRecord FontOfHeader(const std::string& face, std::int32_t points, int charset,
                         int pixelsPerInch)
{
    CFontRecord font;
    // Without a positive size the font keeps its default height.
    if (points > 0)
        font.m_height = FontHeightOfPoints(points, pixelsPerInch);
    font.m_charSet = static_cast<std::uint8_t>(charset);
    // Cut to what the stored font record can hold besides its terminator.
    font.m_faceName = face.substr(0, CFontRecord::kFaceSize - 1);
    return font;
}

} // namespace

CDictionaryServices::CDictionaryServices(const CDictProfile& profile, std::string programDirectory)
    : m_profile(profile), m_programDirectory(std::move(programDirectory))
{
    // The later code joins file names directly to this directory, so it must end in a slash; an
    // empty one stays empty.
    if (!m_programDirectory.empty() && m_programDirectory.back() != '/')
        m_programDirectory += '/';
}

CDictionaryServices::~CDictionaryServices() = default;

// After a scan the catalog's current item is opened, or the old dictionary is closed when nothing
// was found.
void CDictionaryServices::ScanCatalog()
{
    m_catalog.Scan(m_profile, m_programDirectory);
    if (m_catalog.Count() > 0)
        SelectDictionary(m_catalog.Current());
    else
        CloseDictionary();
}

bool CDictionaryServices::SelectDictionary(int index)
{
    // Runs before the index check, so an invalid index also leaves no dictionary open.
    CloseDictionary();
    if (index < 0 || index >= m_catalog.Count())
        return false;
    // The index becomes current even if opening then fails, so the current index alone does not
    // prove that a dictionary is open.
    m_catalog.SetCurrent(index);
    return OpenDictionary(m_catalog.KeyPath(index));
}

namespace
{
// The language part of a locale name: "de" of "de_DE.UTF-8", "" of "C".
std::string LanguageOfLocale(const std::string& name)
{
    const std::string language = name.substr(0, name.find_first_of("_.@-"));
    // Two or three lowercase letters are accepted, so "POSIX" gives an empty string just as "C"
    // does.
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return {};
    return language;
}
} // namespace

bool CDictionaryServices::SelectByWordLanguage(const std::string& localeName)
{
    const std::string wanted = LanguageOfLocale(localeName);
    if (wanted.empty())
        return false;
    const auto languageOf = [](int code) {
        return LanguageOfLocale(
            NlsLocaleName(static_cast<std::uint32_t>(dict::LanguageLocale(code))));
    };
    // The catalog's order, but a dictionary that explains the words in the
    // same language comes before one that translates them.
    int found = -1;
    for (int i = 0; i < m_catalog.Count(); ++i)
    {
        // Each key file is opened briefly just to read its id; one that does not open is passed
        // over.
        CKeyFile key;
        if (!key.Open(m_catalog.KeyPath(i)))
            continue;
        const int id = key.DictionaryId();
        if (languageOf(dict::WordLanguageOfId(id)) != wanted)
            continue;
        if (languageOf(dict::TranslationLanguageOfId(id)) == wanted)
        {
            // For "de", a German-English dictionary at index 0 is remembered, but a German-German
            // one at index 3 replaces it and ends the search.
            found = i;
            break;
        }
        if (found < 0)
            found = i;
    }
    if (found < 0)
        return false;
    // A dictionary that is already open is left alone, which keeps its filter and avoids the
    // closing callback.
    if (found != m_catalog.Current() || !m_open)
        return SelectDictionary(found);
    return true;
}

void CDictionaryServices::CloseDictionary()
{
    // The callback runs while the files and the voice source still exist, so its receiver can let
    // go of them first. It is skipped when there is nothing to close.
    if (m_closing && (m_open || m_voice))
        m_closing();
    m_key.Close();
    m_atx.Close();
    m_themeKey.Close();
    m_themeAtx.Close();
    m_open = false;
    m_themesOpen = false;
    m_voice.reset();
    // The filter holds word numbers of the dictionary being closed, which would select the wrong
    // words in the next one.
    m_filter.clear();
    m_charFrom.clear();
    m_charTo.clear();
}

// The key file and a matching entry file are required. The character table and the themes are
// optional, and their absence does not make opening fail.
bool CDictionaryServices::OpenDictionary(const std::string& keyPath)
{
    CloseDictionary();
    if (!m_key.Open(keyPath))
        return false;
    m_voice = std::make_unique<CVoiceSource>();
    std::string base = m_profile.GetString("Settings", "WAVEIP", "");
    if (base.empty())
        base = dict::kDefaultVoiceBase;
    // Needs the key file open, because both the id and one of the voice directories come from it.
    m_voice->Init(m_key.DictionaryId(), VoiceDirectories(), std::move(base));
    // Differing counts mean the two files do not belong together. What was opened so far is undone
    // here, since m_open is not yet set.
    if (!m_atx.Open(CDictCatalog::SiblingPath(keyPath, "atx")) ||
        m_atx.EntryCount() != m_key.WordCount())
    {
        m_key.Close();
        m_atx.Close();
        m_voice.reset();
        return false;
    }
    m_open = true;

    CCharTable table;
    // Without a program directory (headless inspection) there is no table.
    if (!m_programDirectory.empty() && table.Load(m_programDirectory + "Crucinet.ch"))
    {
        const int id = m_key.DictionaryId();
        // The lists are made for the word language and its code page, not for the translation
        // language.
        table.ConvertedLists(
            dict::WordLanguageOfId(id),
            dict::CodePageOfLocale(dict::LanguageLocale(dict::WordLanguageOfId(id))), m_charFrom,
            m_charTo);
    }

    const std::string themeKeyPath = CDictCatalog::SiblingPath(keyPath, "tky");
    if (FileExists(themeKeyPath) && m_themeKey.Open(themeKeyPath))
    {
        // Themes need both files; if the second one fails, the first is closed again so that no
        // half-open pair remains.
        if (m_themeAtx.Open(CDictCatalog::SiblingPath(keyPath, "tax")))
            m_themesOpen = true;
        else
            m_themeKey.Close();
    }
    return true;
}

int CDictionaryServices::DictionaryId() const
{
    return m_open ? m_key.DictionaryId() : -1;
}

std::uint32_t CDictionaryServices::WordCount() const
{
    if (!m_open)
        return 0;
    // An empty filter means no filter, so a filter without matches cannot be expressed by clearing
    // it.
    return m_filter.empty() ? m_key.WordCount() : static_cast<std::uint32_t>(m_filter.size());
}

// Positions start at 0 and word numbers at 1: without a filter position 1 is word 2, with the
// filter {5, 9} it is word 9. A position out of range gives 0, which the readers below turn into
// empty results.
std::uint32_t CDictionaryServices::WordNumberAt(std::uint32_t position) const
{
    if (!m_open || position >= WordCount())
        return 0;
    return m_filter.empty() ? position + 1 : m_filter[position];
}

std::string CDictionaryServices::WordAt(std::uint32_t position)
{
    return Word(WordNumberAt(position));
}

std::string CDictionaryServices::Word(std::int64_t number)
{
    if (!m_open)
        return {};
    return m_key.GetWord(number);
}

// Goes from the word number to its reference in the key file and from there to the entry bytes. An
// empty entry counts as a failure, so callers can decode without a separate check.
bool CDictionaryServices::ReadEntry(std::int64_t number, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::uint32_t ref = 0;
    if (!m_open || !m_key.EntryRef(number, ref))
        return false;
    bytes = m_atx.GetEntry(ref);
    return !bytes.empty();
}

std::vector<unsigned char> CDictionaryServices::Entry(std::int64_t number)
{
    std::vector<unsigned char> bytes;
    ReadEntry(number, bytes);
    return bytes;
}

std::string CDictionaryServices::DescriptionAt(std::uint32_t position)
{
    return Description(WordNumberAt(position));
}

std::string CDictionaryServices::Description(std::int64_t number)
{
    std::vector<unsigned char> bytes;
    if (!ReadEntry(number, bytes))
        return {};
    return dict::DescriptionOfEntry(bytes.data(), bytes.size());
}

std::vector<std::string> CDictionaryServices::Senses(std::int64_t number)
{
    std::vector<unsigned char> bytes;
    if (!ReadEntry(number, bytes))
        return {};
    return dict::SensesOfEntry(bytes.data(), bytes.size());
}

std::uint32_t CDictionaryServices::FindWord(std::string_view text)
{
    // The result is a number in the whole dictionary, not a position in the filtered list. It can
    // also be the key file's after-last-word marker, so it must be checked before use as a number.
    return m_open ? m_key.FindWord(text) : 0;
}

bool CDictionaryServices::HasPronunciation(std::string_view word)
{
    return m_open && m_voice && m_voice->FindPronunciation(word) > 0;
}

// Catalog directories come first, then the key file's own, then the program directory. Only the
// last two are checked for duplicates as they are added.
std::vector<std::string> CDictionaryServices::VoiceDirectories() const
{
    std::vector<std::string> directories = m_catalog.DictionaryDirectories();
    auto add = [&directories](std::string directory)
    {
        if (!directory.empty() && directory.back() != '/')
            directory += '/';
        if (std::find(directories.begin(), directories.end(), directory) == directories.end())
            directories.push_back(std::move(directory));
    };
    // Tests the key file and not m_open, because OpenDictionary calls this before it sets that
    // flag.
    if (m_key.IsOpen())
    {
        const std::string& path = m_key.Path();
        const std::size_t slash = path.rfind('/');
        // A path without a slash lies in the working directory.
        add(slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
    }
    if (!m_programDirectory.empty())
        add(m_programDirectory);
    return directories;
}

std::uint32_t CDictionaryServices::ThemeCount() const
{
    return HasThemes() ? m_themeKey.WordCount() : 0;
}

std::vector<std::uint16_t> CDictionaryServices::ThemeWords(std::int64_t number)
{
    std::uint32_t ref = 0;
    // Theme files use the same structure as word files: the key file gives the reference, the
    // second file the entry.
    if (!HasThemes() || !m_themeKey.EntryRef(number, ref))
        return {};
    const std::vector<unsigned char> bytes = m_themeAtx.GetEntry(ref);
    return dict::ThemeWordsOfEntry(bytes.data(), bytes.size());
}

std::string CDictionaryServices::ThemeName(std::int64_t number)
{
    std::string name;
    if (!HasThemes() || !m_themeKey.GetWord(number, name))
        return {};
    // The label shows how many words the entry lists, as in "Animals (24)"; an unreadable entry
    // shows 0.
    const std::size_t count = ThemeWords(number).size();
    return name + " (" + std::to_string(count) + ")";
}

int CDictionaryServices::WordLanguage() const
{
    return m_open ? dict::WordLanguageOfId(DictionaryId()) : 0;
}

int CDictionaryServices::TranslationLanguage() const
{
    return m_open ? dict::TranslationLanguageOfId(DictionaryId()) : 0;
}

int CDictionaryServices::WordLocale() const
{
    // A fixed locale applies even when no dictionary is open; 0 means none is fixed.
    if (m_fixedWordLocale != 0)
        return m_fixedWordLocale;
    return m_open ? dict::LanguageLocale(WordLanguage()) : 0;
}

int CDictionaryServices::TranslationLocale() const
{
    if (m_fixedTranslationLocale != 0)
        return m_fixedTranslationLocale;
    return m_open ? dict::LanguageLocale(TranslationLanguage()) : 0;
}

int CDictionaryServices::WordCodePage() const
{
    // Follows the fixed locale as well, so pages and lists decode text with the locale in force.
    return dict::CodePageOfLocale(WordLocale());
}

int CDictionaryServices::TranslationCodePage() const
{
    return dict::CodePageOfLocale(TranslationLocale());
}

// Passing 0 for a side gives it back to the dictionary's own language.
void CDictionaryServices::SetFixedLocales(int wordLocale, int translationLocale)
{
    m_fixedWordLocale = wordLocale;
    m_fixedTranslationLocale = translationLocale;
}

// Later sources replace earlier ones: the default font, then the entry file's header, then the
// profile's override for the key file.
CFontRecord CDictionaryServices::WordFont() const
{
    CFontRecord font;
    if (!m_open)
        return font;
    if (!m_atx.WordFontFace().empty())
        font = FontOfHeader(m_atx.WordFontFace(), m_atx.WordFontSize(), m_atx.WordFontCharset(),
                            m_profile.PixelsPerInchY());
    std::vector<unsigned char> bytes;
    // FromBytes ignores a record of the wrong length, so the header font then stays in use.
    if (m_profile.GetBinary("Fonts", FullPath(m_key.Path()), bytes))
        font.FromBytes(bytes.data(), bytes.size());
    return font;
}

CFontRecord CDictionaryServices::TranslationFont() const
{
    CFontRecord font;
    if (!m_open)
        return font;
    // Both fonts come from the entry file when its word font is named.
    if (!m_atx.WordFontFace().empty())
        font = FontOfHeader(m_atx.TranslationFontFace(), m_atx.TranslationFontSize(),
                            m_atx.TranslationFontCharset(), m_profile.PixelsPerInchY());
    std::vector<unsigned char> bytes;
    // This override is stored under the entry file's path, while the word font uses the key
    // file's, so the two can be set separately.
    if (m_profile.GetBinary("Fonts", FullPath(m_atx.Path()), bytes))
        font.FromBytes(bytes.data(), bytes.size());
    return font;
}

std::string CDictionaryServices::FontOverrideName(const std::string& path)
{
    return FullPath(path);
}

// Follows the same order as WordFont but opens the entry file itself, so it works for a dictionary
// that is not selected. The override is still looked up when that file cannot be opened.
CFontRecord CDictionaryServices::WordFontOf(const CDictProfile& profile, const std::string& keyPath)
{
    CFontRecord font;
    CAtxFile atx;
    if (atx.Open(CDictCatalog::SiblingPath(keyPath, "atx")) && !atx.WordFontFace().empty())
        font = FontOfHeader(atx.WordFontFace(), atx.WordFontSize(), atx.WordFontCharset(),
                            profile.PixelsPerInchY());
    std::vector<unsigned char> bytes;
    if (profile.GetBinary("Fonts", FullPath(keyPath), bytes))
        font.FromBytes(bytes.data(), bytes.size());
    return font;
}

CFontRecord CDictionaryServices::TranslationFontOf(const CDictProfile& profile,
                                                   const std::string& keyPath)
{
    CFontRecord font;
    const std::string atxPath = CDictCatalog::SiblingPath(keyPath, "atx");
    CAtxFile atx;
    // As in TranslationFont, the word font's name decides whether the header's fonts are used.
    if (atx.Open(atxPath) && !atx.WordFontFace().empty())
        font = FontOfHeader(atx.TranslationFontFace(), atx.TranslationFontSize(),
                            atx.TranslationFontCharset(), profile.PixelsPerInchY());
    std::vector<unsigned char> bytes;
    if (profile.GetBinary("Fonts", FullPath(atxPath), bytes))
        font.FromBytes(bytes.data(), bytes.size());
    return font;
}

CFontRecord CDictionaryServices::WordListWordFont() const
{
    // With a fixed locale the list must show that language, so the dictionary's font is set aside
    // and a default one with the matching character set is used.
    if (m_fixedWordLocale == 0)
        return WordFont();
    CFontRecord font;
    font.m_charSet =
        static_cast<std::uint8_t>(CharsetOfCodePage(dict::CodePageOfLocale(m_fixedWordLocale)));
    return font;
}

CFontRecord CDictionaryServices::WordListTranslationFont() const
{
    // Each side is decided on its own: a fixed word locale does not affect the translation font.
    if (m_fixedTranslationLocale == 0)
        return TranslationFont();
    CFontRecord font;
    font.m_charSet = static_cast<std::uint8_t>(
        CharsetOfCodePage(dict::CodePageOfLocale(m_fixedTranslationLocale)));
    return font;
}
