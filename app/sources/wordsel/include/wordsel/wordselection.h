// Filling the word list from the current dictionary: by theme, one word with
// its description or one chosen sense, and random words; the word-list
// origin (the dictionary whose words the list holds) with its question; the
// find-as-you-type look-up and the random search word. Plain C++: the panes
// of the program and the tests drive it through a CWordListSink.
#pragma once

#include "dict/entrypage.h"
#include "dict/randomdraw.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDictionaryServices;

// What the word selection needs of the document's word list and the user.
class CWordListSink
{
public:
    virtual ~CWordListSink() = default;
    // The question whether to empty a word list that holds another
    // dictionary's words; true for Yes.
    virtual bool AskEmptyWordList() = 0;
    virtual void ClearWordList() = 0;
    // Appends one row and redraws it in the grid (without scrolling).
    virtual void AddWord(const std::string& word, const std::string& puzzleword,
                         const std::string& description) = 0;
    // Progress of a bulk add: total steps, then each step done.
    virtual void BeginProgress(std::uint32_t total) { (void)total; }
    virtual void StepProgress(std::uint32_t done) { (void)done; }
    virtual void EndProgress() {}
};

// The puzzle word of a dictionary word: spaces removed, the dictionary's
// character table applied, upper-cased with its word locale (only the
// default upper-casing without a dictionary).
std::string MakeDictionaryPuzzleword(const CDictionaryServices& services, std::string_view word);

// The random search word of a generation: from a random start n the words
// n+1 .. W and then n .. 1 (W the key file's word count), skipping the words
// of the word-list filter, the first puzzle word of at least 4 characters,
// else the puzzle word of the last word examined; empty without words.
std::string GetRandomSearchWord(CDictionaryServices& services, dict::CRandomWords& random);

class CWordSelection
{
public:
    static constexpr int kMinRandomCount = 1;
    static constexpr int kMaxRandomCount = 100000;
    static constexpr int kDefaultRandomCount = 500;

    // services must outlive the selection; a seed makes the draws repeatable.
    explicit CWordSelection(CDictionaryServices& services,
                            std::optional<std::uint32_t> seed = std::nullopt);
    CWordSelection(const CWordSelection&) = delete;
    CWordSelection& operator=(const CWordSelection&) = delete;

    CDictionaryServices& Services() { return m_services; }
    dict::CRandomWords& Random() { return m_random; }

    // The catalog index of the dictionary whose words are in the list; -1
    // when none is recorded.
    int Origin() const { return m_origin; }
    void SetOrigin(int index) { m_origin = index; }
    // Before an add: an unrecorded origin becomes the current dictionary; a
    // different one asks whether to empty the list (Yes empties it and makes
    // the current dictionary the origin; No answers false: no add).
    bool CheckOrigin(CWordListSink& sink);

    // The count of random words (1..100000).
    int RandomWordCount() const { return m_randomCount; }
    void SetRandomWordCount(int count) { m_randomCount = ClampRandomCount(count); }
    static int ClampRandomCount(long long count);
    // The count box's reading of its text: leading digits, 1 without any.
    static int CountOfText(std::string_view text);

    // Adds word with its puzzle word and description after the origin
    // check; false when the word is empty or the add was declined.
    bool AddDictionaryWord(CWordListSink& sink, const std::string& word,
                           const std::string& description);
    // Adds word number n of the key file with its description.
    bool AddWordNumber(CWordListSink& sink, std::int64_t n);
    // Adds the words of the themes, in order, each word of a theme in stored
    // order (empty words skipped); the origin is checked once when asked.
    // Answers the rows added.
    std::uint32_t AddThemes(CWordListSink& sink, const std::vector<std::uint32_t>& themes,
                            bool checkOrigin);
    // Adds min(count, word count) distinct random words; answers the rows added.
    std::uint32_t AddRandomWords(CWordListSink& sink, int count);

    // Theme names "name (count)" of themes 1, 2, ... until one has no name.
    std::vector<std::string> ThemeNames();
    // Sets the word-list filter to the words of theme t.
    void SelectTheme(std::uint32_t t);

    // The word number to select for a typed text: 1..word count of the key
    // file, else 0 (nothing changes).
    std::uint32_t FindAsYouType(std::string_view text);
    // An "inserttranslation:" link while word number selected is the list's
    // selection: the whole description (link word 0) or the text of one sense
    // of the link's word (sense 0 means 1); nothing for a sense beyond the
    // entry. True when a row was added.
    bool InsertTranslation(CWordListSink& sink, std::int64_t selected, const dict::CPageLink& link);

    std::string RandomSearchWord() { return GetRandomSearchWord(m_services, m_random); }

private:
    CDictionaryServices& m_services;
    dict::CRandomWords m_random;
    int m_origin = -1;
    int m_randomCount = kDefaultRandomCount;
};
