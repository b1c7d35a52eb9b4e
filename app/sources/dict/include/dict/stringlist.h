// A list of short 8-bit strings as stored in word blocks and the top index:
// a 16-bit count, then per entry an 8-bit length and the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CStringList
{
public:
    // Builds the position table over bytes the caller keeps alive. Answers
    // false (and leaves an empty list) when the entries do not fit the bytes.
    bool Attach(const unsigned char* bytes, std::size_t length, int locale = 1036);
    void Detach();

    int Count() const { return static_cast<int>(m_offsets.size()); }
    // Text of entry i; empty for an index outside the list.
    std::string_view Get(int i) const;
    int Locale() const { return m_locale; }

    // Index of the first entry not less than text (ignoring case, accents and
    // symbols under the list's locale); -1 for an empty list, -3 when the
    // text is greater than every entry.
    int LowerBound(std::string_view text) const;

private:
    const unsigned char* m_bytes = nullptr;
    std::vector<std::uint32_t> m_offsets; // offset of each entry's length byte
    int m_locale = 1036;
};
