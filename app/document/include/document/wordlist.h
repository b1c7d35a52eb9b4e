// The document's word list: three parallel columns (word, puzzle word,
// clue) of 8-bit text in the code pages of the words' and the clues'
// languages. Whoever shows or keeps the list observes it: every change
// names the rows it touched, so a view updates just those.
#pragma once

#include <string>
#include <vector>

#include "wordlist/textimport.h"

// Told of every change of a word list, after the change. Rows are counted
// from 0; a removal names the rows as they were before it.
class CWordListObserver
{
public:
    virtual ~CWordListObserver() = default;
    virtual void RowsInserted(int first, int count) = 0;
    virtual void RowsRemoved(int first, int count) = 0;
    // The texts of rows [first, first + count) changed (not the count).
    virtual void RowsChanged(int first, int count) = 0;
    // The list is going: an observer that outlives it lets go of it.
    virtual void WordListGone() {}
};

class CWordList
{
public:
    CWordList() = default;
    ~CWordList();
    CWordList(const CWordList&) = delete;
    CWordList& operator=(const CWordList&) = delete;

    int Count() const { return static_cast<int>(m_words.size()); }
    bool IsEmpty() const { return m_words.empty(); }
    // Texts of a row; empty for a row outside the list.
    std::string Word(int row) const;
    std::string Puzzleword(int row) const;
    std::string Description(int row) const;
    // Whole columns, for the copies a generation run takes.
    const std::vector<std::string>& Words() const { return m_words; }
    const std::vector<std::string>& Puzzlewords() const { return m_puzzlewords; }
    const std::vector<std::string>& Descriptions() const { return m_descriptions; }

    // Appends one row as given.
    void Append(const std::string& word, const std::string& puzzleword,
                const std::string& description);
    // Appends rows as given, told as one insertion (an import).
    void Append(const std::vector<CImportRow>& rows);
    // Puts a row at `row` (0..count) exactly as given, without any check;
    // false when the index is outside 0..count.
    bool Insert(int row, const std::string& word, const std::string& puzzleword,
                const std::string& description);
    // A typed word: spaces removed; refused (false) when another row holds
    // the same word; an empty word removes the row.
    bool SetWord(int row, const std::string& text);
    bool SetPuzzleword(int row, const std::string& text);
    bool SetDescription(int row, const std::string& text);
    void Remove(int row);
    void Clear();
    // Puzzle words from the words with a character table (from -> to) and
    // the words' locale for upper-casing; n < 0: every row, else the last n.
    void Derive(const std::vector<unsigned char>& from, const std::vector<unsigned char>& to, int n,
                unsigned lcid);

    // Observers are not owned and must leave before the list goes.
    void AddObserver(CWordListObserver* observer);
    void RemoveObserver(CWordListObserver* observer);

private:
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    template <typename Notify> void Tell(Notify notify);

    std::vector<std::string> m_words;
    std::vector<std::string> m_puzzlewords;
    std::vector<std::string> m_descriptions;
    std::vector<CWordListObserver*> m_observers;
};
