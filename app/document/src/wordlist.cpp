/*
 * Keeps the word list as three parallel vectors, where one row index addresses a word, its
 * puzzleword and its description. An insertion or removal therefore touches all three at the same
 * place. Every change is finished before Tell calls the observers, so they read the new state. A
 * row outside the list reads as an empty string, and an edit there changes nothing and tells
 * nobody.
 */
#include "document/wordlist.h"

#include <algorithm>

#include "wordlist/derive.h"

template <typename Notify> void CWordList::Tell(Notify notify)
{
    // an observer may leave while it is told
    const std::vector<CWordListObserver*> observers = m_observers;
    // The loop runs over the copy but looks each pointer up in the live list, so an observer
    // removed during the round is not called. One added during the round first hears of the next
    // change.
    for (CWordListObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            notify(*o);
}

CWordList::~CWordList()
{
    // The members still exist while this body runs, so an observer may read the list or call
    // RemoveObserver from WordListGone.
    Tell([](CWordListObserver& o) { o.WordListGone(); });
}

std::string CWordList::Word(int row) const
{
    return Valid(row) ? m_words[static_cast<size_t>(row)] : std::string();
}

std::string CWordList::Puzzleword(int row) const
{
    return Valid(row) ? m_puzzlewords[static_cast<size_t>(row)] : std::string();
}

std::string CWordList::Description(int row) const
{
    return Valid(row) ? m_descriptions[static_cast<size_t>(row)] : std::string();
}

void CWordList::Append(const std::string& word, const std::string& puzzleword,
                       const std::string& description)
{
    Insert(Count(), word, puzzleword, description);
}

// Stores the texts as they come, without SetWord's removal of spaces and test for duplicates, and
// tells the observers once for the whole batch.
void CWordList::Append(const std::vector<CImportRow>& rows)
{
    if (rows.empty())
        return;
    // Taken before the vectors grow: 3 rows imported into a list of 5 are told as RowsInserted(5,
    // 3).
    const int first = Count();
    for (const CImportRow& r : rows)
    {
        m_words.push_back(r.word);
        m_puzzlewords.push_back(r.puzzleword);
        m_descriptions.push_back(r.description);
    }
    const int count = static_cast<int>(rows.size());
    Tell([first, count](CWordListObserver& o) { o.RowsInserted(first, count); });
}

bool CWordList::Insert(int row, const std::string& word, const std::string& puzzleword,
                       const std::string& description)
{
    // A row equal to Count() is allowed and appends; Append relies on it.
    if (row < 0 || row > Count())
        return false;
    m_words.insert(m_words.begin() + row, word);
    m_puzzlewords.insert(m_puzzlewords.begin() + row, puzzleword);
    m_descriptions.insert(m_descriptions.begin() + row, description);
    Tell([row](CWordListObserver& o) { o.RowsInserted(row, 1); });
    return true;
}

// Stores the text without its spaces, "AB CD" as "ABCD". The puzzleword stays as it was until
// Derive or SetPuzzleword changes it.
bool CWordList::SetWord(int row, const std::string& text)
{
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    if (!Valid(row))
        return false;
    // A text that is empty or only spaces deletes the row, so observers get RowsRemoved instead of
    // RowsChanged and the result is still true.
    if (t.empty())
    {
        Remove(row);
        return true;
    }
    // Refuses a word another row already holds; skipping the row itself lets its present text be
    // set again.
    for (int i = 0; i < Count(); ++i)
        if (i != row && m_words[static_cast<size_t>(i)] == t)
            return false;
    m_words[static_cast<size_t>(row)] = t;
    Tell([row](CWordListObserver& o) { o.RowsChanged(row, 1); });
    return true;
}

bool CWordList::SetPuzzleword(int row, const std::string& text)
{
    if (!Valid(row))
        return false;
    m_puzzlewords[static_cast<size_t>(row)] = text;
    Tell([row](CWordListObserver& o) { o.RowsChanged(row, 1); });
    return true;
}

bool CWordList::SetDescription(int row, const std::string& text)
{
    if (!Valid(row))
        return false;
    m_descriptions[static_cast<size_t>(row)] = text;
    Tell([row](CWordListObserver& o) { o.RowsChanged(row, 1); });
    return true;
}

void CWordList::Remove(int row)
{
    if (!Valid(row))
        return;
    m_words.erase(m_words.begin() + row);
    m_puzzlewords.erase(m_puzzlewords.begin() + row);
    m_descriptions.erase(m_descriptions.begin() + row);
    Tell([row](CWordListObserver& o) { o.RowsRemoved(row, 1); });
}

void CWordList::Clear()
{
    // Counted before the vectors are emptied, as the observers need the old number of rows.
    const int count = Count();
    m_words.clear();
    m_puzzlewords.clear();
    m_descriptions.clear();
    if (count > 0)
        Tell([count](CWordListObserver& o) { o.RowsRemoved(0, count); });
}

// Overwrites the puzzlewords of the last n rows, or of all rows when n is negative. Nothing
// happens unless from and to are of the same size and not empty.
void CWordList::Derive(const std::vector<unsigned char>& from, const std::vector<unsigned char>& to,
                       int n, unsigned lcid)
{
    if (from.empty() || from.size() != to.size())
        return;
    const int count = Count();
    // With 10 rows, n = 3 gives first = 7 and rows 7 to 9. An n above the count starts at row 0,
    // and n = 0 leaves no row and tells nobody.
    const int first = n < 0 ? 0 : std::max(0, count - n);
    for (int row = first; row < count; ++row)
        m_puzzlewords[static_cast<size_t>(row)] =
            DerivePuzzleword(m_words[static_cast<size_t>(row)], from, to, lcid);
    if (first < count)
        Tell([first, count](CWordListObserver& o) { o.RowsChanged(first, count - first); });
}

void CWordList::AddObserver(CWordListObserver* observer)
{
    // A pointer is held once, so adding it twice still gives one call per change.
    if (observer != nullptr &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CWordList::RemoveObserver(CWordListObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}
