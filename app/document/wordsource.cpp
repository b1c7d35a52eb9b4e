/*
 * Finds the next puzzleword that holds two wanted letters and copies out descriptions by exact
 * word. Assign sorts the row numbers into buckets, one for each pair of letter and word length,
 * and notes which letters each row holds. GetNextWord searches the buckets length by length for
 * the lowest row after the caller's cursor, so words come in row order and not by length.
 * Searching changes nothing in the object.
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
        if (c == letter1 || letter1 == ' ')
        {
            // Ends at the first letter1 after a letter2: "TENT" with letter1 'N' and letter2 'T'
            // gives 0, and the T at index 3 is never reached.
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
    m_descriptionCount = 0;
    m_buckets.clear();
    m_letters.clear();
    m_firstRow.clear();
}

// Replaces all earlier content, so cursors from before then count rows of the new list.
void CWordSource::Assign(const std::vector<std::string>& puzzlewords,
                         const std::vector<std::string>& descriptions)
{
    Clear();
    m_words = puzzlewords;
    m_descriptions = descriptions;
    m_descriptionCount = static_cast<int>(std::min(m_words.size(), m_descriptions.size()));
    // A flat table: the bucket of a letter and length is at letter * (kMaxWordLength + 1) +
    // length. The slots for length 0 stay empty.
    m_buckets.assign(static_cast<size_t>(kAnyLetter + 1) * (kMaxWordLength + 1), {});
    m_letters.assign(m_words.size(), {});

    for (size_t row = 0; row < m_words.size(); ++row)
    {
        const std::string& w = m_words[row];
        // A row without a counterpart in descriptions is left out of the lookup but can still be
        // handed out as a word.
        if (static_cast<int>(row) < m_descriptionCount)
            m_firstRow.emplace(w, static_cast<int32_t>(row)); // keeps the first
        if (w.empty() || w.size() > static_cast<size_t>(kMaxWordLength))
            continue; // never handed out
        std::bitset<256>& letters = m_letters[row];
        for (unsigned char c : w)
            letters.set(c);
        const size_t length = w.size();
        // Every row that can be handed out is also listed under kAnyLetter, which serves a search
        // with two spaces.
        m_buckets[static_cast<size_t>(kAnyLetter) * (kMaxWordLength + 1) + length].push_back(
            static_cast<int32_t>(row));
        // Going through the byte values instead of the word's letters enters a row once per
        // letter, however often it repeats. Rows rise within each bucket, as lower_bound needs.
        for (int c = 0; c < 256; ++c)
            if (letters.test(static_cast<size_t>(c)))
                m_buckets[static_cast<size_t>(c) * (kMaxWordLength + 1) + length].push_back(
                    static_cast<int32_t>(row));
    }
}

// Takes the length limit from word->m_nLength and overwrites it with the length found, so it must
// be set again before each call. When nothing fits, word and position stay untouched.
bool CWordSource::GetNextWord(int& cursor, CNStringS* word, unsigned char letter1,
                              unsigned char letter2, int* position) const
{
    if (word == nullptr || m_words.empty())
        return false;
    const int count = Count();
    // Any negative cursor begins at row 0, and INT_MAX is kept as it is because adding 1 would
    // overflow.
    const int start = cursor == INT_MAX ? INT_MAX : std::max(cursor + 1, 0);
    const int maxLength = std::min(word->m_nLength, kMaxWordLength);

    // A word matches exactly when it holds both letters (a space holds
    // everywhere): walk the rows of the rarer letter, check the other.
    int best = count;
    if (start < count)
    {
        // The rarer letter is chosen anew for each length. If 2 words of four letters hold Q and
        // 90 hold E, the 2 are walked and tested for E.
        for (int length = 1; length <= maxLength; ++length)
        {
            // With one space or two, other stays kAnyLetter and the first row from start on is a
            // hit without a test.
            int walk = kAnyLetter;
            int other = kAnyLetter;
            if (letter1 != ' ' && letter2 != ' ')
            {
                const bool first = Bucket(letter1, length).size() <= Bucket(letter2, length).size();
                walk = first ? letter1 : letter2;
                other = first ? letter2 : letter1;
            }
            else if (letter1 != ' ')
                walk = letter1;
            else if (letter2 != ' ')
                walk = letter2;
            const std::vector<int32_t>& rows = Bucket(walk, length);
            // Once length 3 has given row 12, the list for length 4 is read only up to row 11.
            // What remains at the end is the lowest row of all lengths.
            for (auto it = std::lower_bound(rows.begin(), rows.end(), start);
                 it != rows.end() && *it < best; ++it)
            {
                if (other == kAnyLetter || m_letters[static_cast<size_t>(*it)].test(
                                               static_cast<size_t>(other)))
                {
                    best = *it;
                    break;
                }
            }
        }
    }

    if (best >= count)
    {
        // Leaves the cursor at the row count or beyond, where a further call finds nothing either.
        cursor = std::max(start, count);
        return false;
    }
    const std::string& w = m_words[static_cast<size_t>(best)];
    cursor = best;
    // The word is no longer than the incoming m_nLength, but the zero after it needs one more byte
    // in the buffer.
    std::memcpy(word->m_buf, w.data(), w.size());
    word->m_buf[w.size()] = 0;
    word->m_nLength = static_cast<int>(w.size());
    // The row holds both letters, so the scan finds a match here and does not give -1.
    if (position != nullptr)
        *position = ScanWord(w, letter1, letter2);
    return true;
}

int CWordSource::FindDescription(unsigned char** text, const CNStringS& word) const
{
    if (text == nullptr || word.m_nLength < 0 || word.m_nLength > kMaxWordLength)
        return 0;
    // Built from the stored length, so the word needs no closing zero; the lookup compares whole
    // words byte by byte.
    const std::string key(reinterpret_cast<const char*>(word.m_buf),
                          static_cast<size_t>(word.m_nLength));
    const auto it = m_firstRow.find(key);
    if (it == m_firstRow.end())
        return 0;
    const std::string& d = m_descriptions[static_cast<size_t>(it->second)];
    // A known word with an empty description clears *text, while an unknown word leaves it as it
    // was; both return 0.
    if (d.empty())
    {
        *text = nullptr;
        return 0;
    }
    // The extra byte is for the closing zero, which the returned length does not count. The buffer
    // is a copy, so it outlasts a later Clear or Assign.
    unsigned char* buffer = CNAlloc(d.size() + 1);
    if (buffer == nullptr)
        return 0;
    std::memcpy(buffer, d.data(), d.size());
    buffer[d.size()] = 0;
    *text = buffer;
    return static_cast<int>(d.size());
}
