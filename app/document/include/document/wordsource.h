// The generator's word source: a snapshot of the puzzle words and
// descriptions with an index by letter and length, so that finding the next
// word that fits a template does not walk the rows that cannot match.
//
// It hands out exactly the words, in exactly the order, of the plain scan:
// from the row after the cursor, the first puzzle word no longer than the
// template that holds the crossing letter and the search letter (a space
// matches any letter). Empty words and words longer than a template can be
// (51 bytes) are never handed out.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "crossword/crossword.h"

// One thread at a time: the generator's worker during a run.
class CWordSource
{
public:
    // Longest word a CNStringS holds.
    static constexpr int kMaxWordLength = 51;

    // Takes copies of the two columns (rows beyond the shorter one have no
    // description).
    void Assign(const std::vector<std::string>& puzzlewords,
                const std::vector<std::string>& descriptions);
    void Clear();

    int Count() const { return static_cast<int>(m_words.size()); }

    // The word after `cursor` that fits: on success `word` holds it (its
    // m_nLength on entry is the longest acceptable length), *position the
    // index the scan reports for searchLetter, and the cursor stands on it.
    // At the end the cursor stands on the row count (or stays beyond it) and
    // the answer is false; *position is then left unchanged.
    bool GetNextWord(int& cursor, CNStringS* word, unsigned char letter1, unsigned char letter2,
                     int* position) const;

    // Description of the first row whose puzzle word equals `word` (byte for
    // byte), among the rows that have a description entry: a new CNAlloc
    // buffer in *text and its length; an empty description stores null and
    // answers 0; no such row answers 0 and leaves *text.
    int FindDescription(unsigned char** text, const CNStringS& word) const;

private:
    static constexpr int kAnyLetter = 256;
    static constexpr size_t kLengths = kMaxWordLength + 1;

    struct CEntry
    {
        int32_t m_row;
        int32_t m_length;
    };

    const std::vector<int32_t>& Bucket(int letter, int length) const
    {
        return m_buckets[static_cast<size_t>(letter) * kLengths + static_cast<size_t>(length)];
    }
    int FitCount(int letter, int maxLength) const
    {
        return m_fitCount[static_cast<size_t>(letter) * kLengths + static_cast<size_t>(maxLength)];
    }
    bool Holds(int32_t row, int letter) const
    {
        return letter == kAnyLetter ||
               m_letters[static_cast<size_t>(row)].test(static_cast<size_t>(letter));
    }
    int WalkLetter(int walk, int other, int start, int maxLength) const;
    int SearchBuckets(int walk, int other, int start, int maxLength) const;

    std::vector<std::string> m_words;
    std::vector<std::string> m_descriptions;
    // Rows (ascending) that hold a letter (256: every row that can be handed
    // out): all of them with their lengths, and split by length.
    std::vector<std::vector<CEntry>> m_byLetter;
    std::vector<std::vector<int32_t>> m_buckets;
    std::vector<int32_t> m_fitCount;         // rows of a letter no longer than a length
    std::vector<std::bitset<256>> m_letters; // letters of each row
    std::unordered_map<std::string, int32_t>
        m_firstRow; // puzzle word -> first row with a description entry
    // Where the last walk stopped: the generator mostly asks again from the
    // word it was given, so the walk goes on without a search.
    mutable int m_hintLetter = -1;
    mutable size_t m_hintIndex = 0;
};
