/*
 * Each way of adding words follows one path: look the word up by number in the dictionary
 * services, derive its puzzle word and hand the row to the sink. The origin is checked before the
 * first row, since a Yes to its question empties the list and would take rows already added with
 * it. Bulk adds check it once for the whole batch and then write to the sink directly, while
 * single words and senses go through AddDictionaryWord.
 */
#include "wordsel/wordselection.h"

#include "dict/services.h"
#include "wordlist/derive.h"

#include <algorithm>
#include <unordered_set>

std::string MakeDictionaryPuzzleword(const CDictionaryServices& services, std::string_view word)
{
    if (!services.HasDictionary())
        return DerivePuzzleword(word, {}, {}, 0);
    return DerivePuzzleword(word, services.CharFrom(), services.CharTo(),
                            static_cast<std::uint32_t>(services.WordLocale()));
}

std::string GetRandomSearchWord(CDictionaryServices& services, dict::CRandomWords& random)
{
    CKeyFile* key = services.KeyFile();
    if (key == nullptr || key->WordCount() == 0)
        return {};
    const std::uint32_t words = key->WordCount();
    const std::uint32_t start = random.Below(words);
    // Copied into a set because the search may test every word number of the key file against the
    // filter.
    const std::unordered_set<std::uint32_t> filtered(services.Filter().begin(),
                                                     services.Filter().end());
    std::string last;
    // A filtered word leaves last untouched, so the fallback is the last unfiltered word, or empty
    // when the filter covers them all.
    auto examine = [&](std::uint32_t n)
    {
        if (filtered.count(n) != 0)
            return false;
        last = MakeDictionaryPuzzleword(services, services.Word(n));
        return last.size() >= 4;
    };
    // With 5 words and start 2 the order is 3, 4, 5 here and then 2, 1 below, so each word is
    // tried at most once.
    for (std::uint32_t n = start + 1; n <= words; ++n)
        if (examine(n))
            return last;
    for (std::uint32_t n = start; n >= 1; --n)
        if (examine(n))
            return last;
    return last;
}

CWordSelection::CWordSelection(CDictionaryServices& services, std::optional<std::uint32_t> seed)
    : m_services(services), m_random(seed)
{
}

bool CWordSelection::CheckOrigin(CWordListSink& sink)
{
    const int current = m_services.CurrentIndex();
    // Adopting the current dictionary here makes the comparison below succeed, so an unrecorded
    // origin never raises the question.
    if (m_origin == -1)
        m_origin = current;
    if (m_origin == current)
        return true;
    if (!sink.AskEmptyWordList())
        return false;
    sink.ClearWordList();
    m_origin = current;
    return true;
}

int CWordSelection::ClampRandomCount(long long count)
{
    return static_cast<int>(std::clamp<long long>(count, kMinRandomCount, kMaxRandomCount));
}

int CWordSelection::CountOfText(std::string_view text)
{
    long long value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            break;
        // Capping at one above the maximum inside the loop keeps a long run of digits from
        // overflowing, and the clamp below still brings it to 100000. "250x" gives 250; an empty
        // text leaves 0, which becomes 1.
        value = std::min<long long>(value * 10 + (c - '0'), kMaxRandomCount + 1LL);
    }
    return ClampRandomCount(value);
}

bool CWordSelection::AddDictionaryWord(CWordListSink& sink, const std::string& word,
                                       const std::string& description)
{
    // The origin check comes last because it can empty the list; an empty word must not cause
    // that.
    if (word.empty() || !m_services.HasDictionary() || !CheckOrigin(sink))
        return false;
    sink.AddWord(word, MakeDictionaryPuzzleword(m_services, word), description);
    return true;
}

bool CWordSelection::AddWordNumber(CWordListSink& sink, std::int64_t n)
{
    return AddDictionaryWord(sink, m_services.Word(n), m_services.Description(n));
}

std::uint32_t CWordSelection::AddThemes(CWordListSink& sink,
                                        const std::vector<std::uint32_t>& themes, bool checkOrigin)
{
    if (themes.empty() || !m_services.HasThemes())
        return 0;
    if (checkOrigin && !CheckOrigin(sink))
        return 0;
    // All themes are read before the first row because BeginProgress needs the total. A word that
    // belongs to two of the themes is added twice.
    std::vector<std::vector<std::uint16_t>> words;
    std::uint32_t total = 0;
    for (const std::uint32_t t : themes)
    {
        words.push_back(m_services.ThemeWords(t));
        total += static_cast<std::uint32_t>(words.back().size());
    }
    std::uint32_t added = 0;
    std::uint32_t done = 0;
    sink.BeginProgress(total);
    for (const std::vector<std::uint16_t>& theme : words)
        for (const std::uint16_t n : theme)
        {
            const std::string word = m_services.Word(n);
            if (!word.empty())
            {
                sink.AddWord(word, MakeDictionaryPuzzleword(m_services, word),
                             m_services.Description(n));
                ++added;
            }
            // Empty words count as steps too, since total includes them.
            sink.StepProgress(++done);
        }
    sink.EndProgress();
    return added;
}

std::uint32_t CWordSelection::AddRandomWords(CWordListSink& sink, int count)
{
    CKeyFile* key = m_services.KeyFile();
    if (key == nullptr || key->WordCount() == 0 || !CheckOrigin(sink))
        return 0;
    // Clamping before the cast keeps a negative count from wrapping to a huge unsigned one; 0 or
    // less draws one word.
    const std::vector<std::uint32_t> numbers =
        m_random.Draw(key->WordCount(), static_cast<std::uint32_t>(ClampRandomCount(count)));
    std::uint32_t added = 0;
    sink.BeginProgress(static_cast<std::uint32_t>(numbers.size()));
    for (const std::uint32_t n : numbers)
    {
        const std::string word = m_services.Word(n);
        if (!word.empty())
        {
            sink.AddWord(word, MakeDictionaryPuzzleword(m_services, word),
                         m_services.Description(n));
            ++added;
        }
        sink.StepProgress(added);
    }
    sink.EndProgress();
    return added;
}

std::vector<std::string> CWordSelection::ThemeNames()
{
    std::vector<std::string> names;
    // Names are stored without gaps, so the entry at index i belongs to theme i + 1.
    for (std::uint32_t t = 1;; ++t)
    {
        std::string name = m_services.ThemeName(t);
        if (name.empty())
            return names;
        names.push_back(std::move(name));
    }
}

void CWordSelection::SelectTheme(std::uint32_t t)
{
    std::vector<std::uint16_t> words = m_services.ThemeWords(t);
    // Theme lists hold 16-bit word numbers and the filter 32-bit ones, hence the element-wise
    // copy.
    m_services.SetFilter(std::vector<std::uint32_t>(words.begin(), words.end()));
}

std::uint32_t CWordSelection::FindAsYouType(std::string_view text)
{
    CKeyFile* key = m_services.KeyFile();
    if (key == nullptr)
        return 0;
    const std::uint32_t w = key->FindWord(text);
    return w >= 1 && w <= key->WordCount() ? w : 0;
}

bool CWordSelection::InsertTranslation(CWordListSink& sink, std::int64_t selected,
                                       const dict::CPageLink& link)
{
    if (link.kind != dict::CPageLink::eInsertTranslation)
        return false;
    const std::string word = m_services.Word(selected);
    if (link.word == 0)
        return AddDictionaryWord(sink, word, m_services.Description(selected));
    // The sense comes from the link's word, but the row is added under the selected word; the two
    // numbers may differ.
    const std::vector<std::string> senses = m_services.Senses(link.word);
    const std::int64_t sense = link.sense == 0 ? 1 : link.sense;
    if (sense < 1 || static_cast<std::uint64_t>(sense) > senses.size() / 2)
        return false;
    // Each sense takes two entries and its text is the second: sense 1 is at index 1, sense 3 at
    // index 5, which needs at least 6 entries.
    return AddDictionaryWord(sink, word, senses[2 * static_cast<std::size_t>(sense - 1) + 1]);
}
