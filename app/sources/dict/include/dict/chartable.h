// The character table (Crucinet.ch): per-language substitutions that turn a
// word into its puzzle word. Plain 8-bit text, one line per LF:
//   [n]         starts the section of language code n; section 0 applies to
//               every language, lines before the first section are ignored
//   L=R1,R2,... character L becomes R1 R2 ... (R = 0 deletes L)
// Spaces are skipped; any other character ends the useful part of a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CCharTable
{
public:
    struct CPair
    {
        int section;
        std::uint16_t from; // the numbers as written, kept in 16 bits
        std::uint16_t to;
    };

    // Reads the file; false (and an empty table) when it cannot be read.
    bool Load(const std::string& path);
    void LoadFromText(std::string_view text);
    void Clear();

    // The section code of every header line, low 8 bits, in file order.
    const std::vector<int>& SectionCodes() const { return m_sections; }
    // Every pair of the file, in file order.
    const std::vector<CPair>& Pairs() const { return m_pairs; }

    // From/to byte lists of section 0 and section code, in file order, each
    // number taken as its low 8 bits (the puzzle-word dialog's reading).
    void ByteLists(int code, std::vector<unsigned char>& from,
                   std::vector<unsigned char>& to) const;

    // From/to lists of section 0 and section code with each number taken as
    // a UTF-16 code unit and converted to codePage (first byte of each
    // conversion); a pair is kept only when both convert. 0 stays 0.
    void ConvertedLists(int code, int codePage, std::vector<unsigned char>& from,
                        std::vector<unsigned char>& to) const;

private:
    std::vector<int> m_sections;
    std::vector<CPair> m_pairs;
};
