// Parsing of the entries a dictionary holds: bilingual entries (two leading
// fields, then labelled senses) and theme entries (word numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dict
{

struct CSense
{
    std::string label;
    std::string text;
};

// Senses of a bilingual entry, in order; parsing stops at a sense that does
// not fit the rest of the entry. False when the entry is too short for its
// two leading fields.
bool ParseSenses(const unsigned char* data, std::size_t length, std::vector<CSense>& senses);

// The senses' texts split at ';' and ',', trimmed, without empty or repeated
// pieces, joined with "; ". Empty when the entry cannot be parsed.
std::string DescriptionOfEntry(const unsigned char* data, std::size_t length);

// label, text, label, text, ...: labels trimmed, a trailing ':' removed and
// put in parentheses when not empty; texts without leading white space.
std::vector<std::string> SensesOfEntry(const unsigned char* data, std::size_t length);

// The word numbers of a theme entry.
std::vector<std::uint16_t> ThemeWordsOfEntry(const unsigned char* data, std::size_t length);

} // namespace dict
