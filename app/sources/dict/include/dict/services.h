// The current-dictionary services the application object offers the rest of
// the program: the catalog, the open dictionary with its optional themes,
// the word-list filter, the derived languages, code pages and fonts, the
// character table converted for the dictionary, and the fixed word and
// translation locales that a text import sets.
//
// Every call answers neutrally (0, empty) when no dictionary is current.
// Not thread-safe: the readers keep one decoded block each; call from one
// thread (the user-interface thread).
#pragma once

#include "dict/atxfile.h"
#include "dict/catalog.h"
#include "dict/fontrecord.h"
#include "dict/keyfile.h"
#include "dict/voicesource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDictProfile;

class CDictionaryServices
{
public:
    // profile is kept by reference and must outlive the services.
    // programDirectory holds "Crucinet.ch" and is the default dictionary
    // directory (with its "data/" and "dict/" subdirectories).
    CDictionaryServices(const CDictProfile& profile, std::string programDirectory);
    ~CDictionaryServices();
    CDictionaryServices(const CDictionaryServices&) = delete;
    CDictionaryServices& operator=(const CDictionaryServices&) = delete;

    // --- catalog
    // Rescans the directories; opens index 0 when a dictionary was found,
    // else closes the current one.
    void ScanCatalog();
    const CDictCatalog& Catalog() const { return m_catalog; }
    int CatalogCount() const { return m_catalog.Count(); }
    std::string CatalogName(int index) const { return m_catalog.CatalogName(index); }
    int CurrentIndex() const { return m_catalog.Current(); }

    // --- opening
    // Makes catalog index the current one and opens it; false (and no
    // dictionary current) when its files cannot be opened or do not match.
    bool SelectDictionary(int index);
    // Makes a dictionary whose words are in the language of the locale name
    // ("de_DE.UTF-8", "en") current: the first in the catalog that also
    // explains them in that language, else the first that translates them;
    // false, with the current dictionary as it was, when none is.
    bool SelectByWordLanguage(const std::string& localeName);
    // Opens a key file (and its .atx, .tky, .tax) directly, outside the
    // catalog; same rules as SelectDictionary.
    bool OpenDictionary(const std::string& keyPath);
    void CloseDictionary();
    bool HasDictionary() const { return m_open; }
    // Called whenever the current dictionary is about to be closed or
    // replaced, by whichever operation does it, while its readers and voice
    // source are still alive: whoever holds on to them lets go here. One
    // handler; an empty one removes it.
    void SetClosingHandler(std::function<void()> handler) { m_closing = std::move(handler); }
    // Readers of the current dictionary (null without one / without themes).
    CKeyFile* KeyFile() { return m_open ? &m_key : nullptr; }
    CAtxFile* EntryFile() { return m_open ? &m_atx : nullptr; }
    bool HasThemes() const { return m_open && m_themesOpen; }
    // Mapped dictionary id; -1 without dictionary or for an unknown id.
    int DictionaryId() const;

    // --- word-list filter: when not empty, positions address its entries
    void SetFilter(std::vector<std::uint32_t> wordNumbers) { m_filter = std::move(wordNumbers); }
    void ClearFilter() { m_filter.clear(); }
    const std::vector<std::uint32_t>& Filter() const { return m_filter; }

    // --- words and entries (texts in the word / translation code page)
    // Filter length when a filter is set, else the key file's word count.
    std::uint32_t WordCount() const;
    // Word number of a position (filter entry or position + 1); 0 outside.
    std::uint32_t WordNumberAt(std::uint32_t position) const;
    std::string WordAt(std::uint32_t position);
    // Word of number n (1-based); empty outside 1..word count.
    std::string Word(std::int64_t number);
    std::string DescriptionAt(std::uint32_t position);
    std::string Description(std::int64_t number);
    // label, text, label, text, ... for the entry page; empty when unreadable.
    std::vector<std::string> Senses(std::int64_t number);
    // The expanded entry bytes of word number n; empty when unreadable.
    std::vector<unsigned char> Entry(std::int64_t number);
    // FindWord of the current key file (0 without dictionary).
    std::uint32_t FindWord(std::string_view text);

    // --- pronunciations of the current dictionary's word language
    // True when the voice index has the word (text in the word code page).
    bool HasPronunciation(std::string_view word);
    // The pronunciation source of the current dictionary (null without one);
    // its sounds stay cached until the dictionary is closed.
    CVoiceSource* Voice() { return m_open ? m_voice.get() : nullptr; }
    // Where voice indexes are looked for: the dictionary directories, the
    // directory of the open key file, the program directory.
    std::vector<std::string> VoiceDirectories() const;

    // --- themes
    std::uint32_t ThemeCount() const;
    // "%s (%d)": theme word n and the number of words in its theme entry.
    std::string ThemeName(std::int64_t number);
    std::vector<std::uint16_t> ThemeWords(std::int64_t number);

    // --- languages (the fixed locales replace the dictionary's while not 0)
    int WordLanguage() const;
    int TranslationLanguage() const;
    int WordLocale() const;
    int TranslationLocale() const;
    int WordCodePage() const;
    int TranslationCodePage() const;

    // --- fixed locales, set by the text import; 0 = not set
    void SetFixedLocales(int wordLocale, int translationLocale);
    void ClearFixedLocales() { SetFixedLocales(0, 0); }
    int FixedWordLocale() const { return m_fixedWordLocale; }
    int FixedTranslationLocale() const { return m_fixedTranslationLocale; }

    // --- fonts
    // The dictionary's fonts: the default record, or the entry file's faces
    // and sizes, each replaced by a profile override (section "Fonts", value
    // named by the key file's path for the word font and the entry file's
    // path for the translation font).
    CFontRecord WordFont() const;
    CFontRecord TranslationFont() const;
    // The fonts of the word list: while a fixed locale is set, "Arial" in the
    // character set of that locale's code page instead.
    CFontRecord WordListWordFont() const;
    CFontRecord WordListTranslationFont() const;
    // The same fonts of any dictionary of the catalog (its key file path),
    // open or not.
    static CFontRecord WordFontOf(const CDictProfile& profile, const std::string& keyPath);
    static CFontRecord TranslationFontOf(const CDictProfile& profile, const std::string& keyPath);
    // The name of a file's font override in section "Fonts": its full path.
    static std::string FontOverrideName(const std::string& path);

    // --- character table of the word language, in the word code page
    const std::vector<unsigned char>& CharFrom() const { return m_charFrom; }
    const std::vector<unsigned char>& CharTo() const { return m_charTo; }

private:
    bool ReadEntry(std::int64_t number, std::vector<unsigned char>& bytes);

    const CDictProfile& m_profile;
    std::string m_programDirectory;
    CDictCatalog m_catalog;

    bool m_open = false;
    bool m_themesOpen = false;
    CKeyFile m_key;
    CAtxFile m_atx;
    CKeyFile m_themeKey;
    CAtxFile m_themeAtx;
    std::unique_ptr<CVoiceSource> m_voice;
    std::function<void()> m_closing;
    std::vector<std::uint32_t> m_filter;
    std::vector<unsigned char> m_charFrom;
    std::vector<unsigned char> m_charTo;

    int m_fixedWordLocale = 0;
    int m_fixedTranslationLocale = 0;
};
