/*
 * Hands out, in row order, the puzzlewords that hold two wanted letters, and looks up descriptions
 * by word. Assign copies the lists and indexes the rows by letter and by length. GetNextWord then
 * picks the rarer letter and lets WalkLetter or SearchBuckets find the lowest fitting row, with
 * Count() meaning none. The place in the scan lives in the caller's cursor; the object keeps only
 * a hint that shortens the next walk, and const calls change it.
 */
#include "document/wordsource.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

// The scan of one word: letter1 seen after letter2, or letter2 seen after (or
// at) letter1, ends it with success. The position is the index of the last
// letter2 match up to the success. -1 when the word does not match.
int ScanWord(const std::string& w, unsigned char letter1, unsigned char letter2)
{
    bool seen1 = false;
    bool seen2 = false;
    int position = -1;
    for (size_t i = 0; i < w.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(w[i]);
        // In "HELLO", letter1 'O' and letter2 'L' give 3, the last L before the O; swapped, they
        // give 4. As letter1 is tested first, two equal letters match at a single occurrence.
        if (c == letter1 || letter1 == ' ')
        {
            if (seen2)
                return position;
            seen1 = true;
        }
        if (c == letter2 || letter2 == ' ')
        {
            position = static_cast<int>(i);
            if (seen1)
                return position;
            seen2 = true;
        }
    }
    return -1;
}

} // namespace

void CWordSource::Clear()
{
    m_words.clear();
    m_descriptions.clear();
    m_byLetter.clear();
    m_buckets.clear();
    m_fitCount.clear();
    m_letters.clear();
    m_firstRow.clear();
    // No letter equals -1, so WalkLetter ignores the old m_hintIndex until it has set a new hint.
    m_hintLetter = -1;
}

void CWordSource::Assign(const std::vector<std::string>& puzzlewords,
                         const std::vector<std::string>& descriptions)
{
    Clear();
    m_words = puzzlewords;
    m_descriptions = descriptions;
    // Rows beyond the shorter list never enter m_firstRow, which keeps FindDescription inside
    // m_descriptions.
    const size_t described = std::min(m_words.size(), m_descriptions.size());
    m_byLetter.assign(kAnyLetter + 1, {});
    m_buckets.assign((kAnyLetter + 1) * kLengths, {});
    m_fitCount.assign((kAnyLetter + 1) * kLengths, 0);
    m_letters.assign(m_words.size(), {});

    for (size_t row = 0; row < m_words.size(); ++row)
    {
        const std::string& w = m_words[row];
        if (row < described)
            m_firstRow.emplace(w, static_cast<int32_t>(row)); // keeps the first
        if (w.empty() || w.size() > static_cast<size_t>(kMaxWordLength))
            continue; // never handed out
        // One bit per byte value, so a repeated letter lists the row once: "ANNA" goes under A, N
        // and kAnyLetter.
        std::bitset<256>& letters = m_letters[row];
        for (unsigned char c : w)
            letters.set(c);
        const CEntry entry{static_cast<int32_t>(row), static_cast<int32_t>(w.size())};
        for (int c = 0; c <= kAnyLetter; ++c)
        {
            if (c < kAnyLetter && !letters.test(static_cast<size_t>(c)))
                continue;
            // Rows are appended in rising order, which the binary searches and the early stops
            // below depend on.
            m_byLetter[static_cast<size_t>(c)].push_back(entry);
            m_buckets[static_cast<size_t>(c) * kLengths + w.size()].push_back(entry.m_row);
            ++m_fitCount[static_cast<size_t>(c) * kLengths + w.size()];
        }
    }
    // Turns the counts into running sums: 2 words of length 3 and 1 of length 4 make the slot for
    // length 4 hold 3, the words of at most 4 letters.
    for (int c = 0; c <= kAnyLetter; ++c)
        for (size_t length = 1; length < kLengths; ++length)
            m_fitCount[static_cast<size_t>(c) * kLengths + length] +=
                m_fitCount[static_cast<size_t>(c) * kLengths + length - 1];
}

// First row from start on in the letter's row list that fits; for letters
// whose rows mostly fit, where a short walk beats one search per length.
int CWordSource::WalkLetter(int walk, int other, int start, int maxLength) const
{
    const std::vector<CEntry>& rows = m_byLetter[static_cast<size_t>(walk)];
    auto it = rows.begin();
    // When the last hit was in this letter's list and start is the row right after it, the walk
    // goes on at the next entry without a search. A hit in row 7 serves a start of 8.
    if (walk == m_hintLetter && m_hintIndex < rows.size() && rows[m_hintIndex].m_row + 1 == start)
        it += static_cast<std::ptrdiff_t>(m_hintIndex) + 1;
    else
        it = std::lower_bound(rows.begin(), rows.end(), start,
                              [](const CEntry& e, int row) { return e.m_row < row; });
    for (; it != rows.end(); ++it)
        if (it->m_length <= maxLength && Holds(it->m_row, other))
        {
            m_hintLetter = walk;
            m_hintIndex = static_cast<size_t>(it - rows.begin());
            return it->m_row;
        }
    return Count();
}

// The same through the rows split by length: one search per length.
int CWordSource::SearchBuckets(int walk, int other, int start, int maxLength) const
{
    int best = Count();
    for (int length = 1; length <= maxLength; ++length)
    {
        const std::vector<int32_t>& rows = Bucket(walk, length);
        // The best row so far bounds each later length, so a list is left as soon as it cannot
        // give a lower row.
        for (auto it = std::lower_bound(rows.begin(), rows.end(), start);
             it != rows.end() && *it < best; ++it)
            if (Holds(*it, other))
            {
                best = *it;
                break;
            }
    }
    return best;
}

// cursor is the row handed out last; a negative one starts at row 0. word->m_nLength is the
// longest length accepted on entry and the word's length on success, so a caller must set it again
// before the next call. The buffer needs one byte more than that limit, for the closing zero.
bool CWordSource::GetNextWord(int& cursor, CNStringS* word, unsigned char letter1,
                              unsigned char letter2, int* position) const
{
    if (word == nullptr || m_words.empty())
        return false;
    const int count = Count();
    // cursor + 1 would overflow at INT_MAX.
    const int start = cursor == INT_MAX ? INT_MAX : std::max(cursor + 1, 0);
    const int maxLength = std::min(word->m_nLength, kMaxWordLength);

    // A word matches exactly when it holds both letters (a space holds
    // everywhere): go through the rows of the rarer letter, check the other.
    int best = count;
    if (start < count && maxLength >= 1)
    {
        int walk = letter1 == ' ' ? kAnyLetter : letter1;
        int other = letter2 == ' ' ? kAnyLetter : letter2;
        if (FitCount(other, maxLength) < FitCount(walk, maxLength))
            std::swap(walk, other);
        const size_t listed = m_byLetter[static_cast<size_t>(walk)].size();
        // Walks the whole list when at least one in 32 of its rows fits the length: of 640 listed
        // rows, 20 are enough.
        const bool dense = static_cast<size_t>(FitCount(walk, maxLength)) * 32 >= listed;
        best = dense ? WalkLetter(walk, other, start, maxLength)
                     : SearchBuckets(walk, other, start, maxLength);
    }

    if (best >= count)
    {
        // The cursor is left at or past the end, so calling again with it fails too.
        cursor = std::max(start, count);
        return false;
    }
    const std::string& w = m_words[static_cast<size_t>(best)];
    cursor = best;
    std::memcpy(word->m_buf, w.data(), w.size());
    word->m_buf[w.size()] = 0;
    word->m_nLength = static_cast<int>(w.size());
    if (position != nullptr)
        *position = ScanWord(w, letter1, letter2);
    return true;
}

// Returns the length of the description, or 0 for none. On success *text is a new buffer from
// CNAlloc that the object does not keep. An unknown word leaves *text unchanged, so go by the
// result and not by the pointer.
int CWordSource::FindDescription(unsigned char** text, const CNStringS& word) const
{
    if (text == nullptr || word.m_nLength < 0 || word.m_nLength > kMaxWordLength)
        return 0;
    const std::string key(reinterpret_cast<const char*>(word.m_buf),
                          static_cast<size_t>(word.m_nLength));
    const auto it = m_firstRow.find(key);
    if (it == m_firstRow.end())
        return 0;
    // Of equal words the first row decides, even if only a later one has a description.
    const std::string& d = m_descriptions[static_cast<size_t>(it->second)];
    if (d.empty())
    {
        *text = nullptr;
        return 0;
    }
    unsigned char* buffer = CNAlloc(d.size() + 1);
    if (buffer == nullptr)
        return 0;
    std::memcpy(buffer, d.data(), d.size());
    buffer[d.size()] = 0;
    *text = buffer;
    return static_cast<int>(d.size());
}
