// The dictionary compiler's plain sources (UTF-8, one item per line, LF or
// CR LF; empty lines and lines starting with '#' are skipped):
//   entries: headword TAB label TAB text [TAB label TAB text ...]
//            headword TAB {\rtf1 ...     (an RTF entry, stored as written)
//   themes:  theme name TAB headword [TAB headword ...]
//   voices:  headword TAB file number (1 to 9 digits)
//            headword TAB @FILE   (the entry is the bytes of FILE, a sound;
//                                  FILE relative to the source's directory)
// Lines with the same headword (or theme) are merged in order; a voice
// headword keeps its first line.
#pragma once

#include "dictwriter/dictwriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace dictc
{

struct CSourceReport
{
    std::size_t lines = 0;
    std::size_t skipped = 0; // lines with characters the code pages lack, or no headword
};

// Entries converted to the word code page (headwords) and the translation
// code page (labels, texts), not yet sorted.
std::vector<CEntrySource> ParseEntrySource(std::string_view text, unsigned wordCodePage,
                                           unsigned translationCodePage, CSourceReport& report);

// Voice index entries; sounds longer than an entry can hold are counted in
// dropped and left out, as are files that cannot be read.
std::vector<CEntrySource> ParseVoiceSource(std::string_view text, unsigned wordCodePage,
                                           const std::string& sourceDirectory,
                                           CSourceReport& report, std::size_t& dropped);

struct CThemeSource
{
    std::string name;               // 8-bit, word code page
    std::vector<std::string> words; // headwords, word code page
};

std::vector<CThemeSource> ParseThemeSource(std::string_view text, unsigned wordCodePage,
                                           CSourceReport& report);

// Builds theme entries from sorted dictionary entries: each theme's words as
// word numbers (numbers above 65535 cannot be stored and are counted in
// dropped, as are unknown headwords), themes sorted like headwords.
std::vector<CEntrySource> MakeThemeEntries(const std::vector<CThemeSource>& themes,
                                           const std::vector<CEntrySource>& sortedEntries,
                                           int storedId, std::size_t& dropped);

} // namespace dictc
