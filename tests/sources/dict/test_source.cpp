// The compiler's plain sources: conversion, merging, RTF lines, themes.
#include "dictwriter/dictsource.h"

#include "dict/entry.h"

#include <gtest/gtest.h>

namespace
{

// Covers the path from tab-separated lines to entries: each line is counted, then skipped, merged
// into an earlier headword or turned into a new entry.
TEST(Source, EntriesAreConvertedAndMerged)
{
    dictc::CSourceReport report;
    const std::string text = "# comment\n"
                             "Hund\tn:\tdog\r\n"
                             "\n"
                             "\xC3\x84rger\t\tanger\n" // Ärger
                             "Hund\t\thound\tcoll.\n"  // merged; a label without text
                             "Zug\t{\\rtf1 \\b Zug\\b0}\n"
                             "\xE2\x82\xAC\tx\n"  // the euro sign: in cp1252
                             "\xC5\x91rt\tx\ty\n" // ő is not in cp1252: skipped
                             "\tno headword\n";
    const std::vector<dictc::CEntrySource> entries =
        dictc::ParseEntrySource(text, 1252, 1252, report);
    // Seven of the nine lines count, since the comment and the blank line do not. They end as four
    // entries, one merge and two skips.
    EXPECT_EQ(report.lines, 7u);
    EXPECT_EQ(report.skipped, 2u);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].headword, "Hund");
    // Senses come back as a flat list of three strings each: label, text, trailing note. The
    // merged line has no label, so its triple starts empty.
    EXPECT_EQ(dict::SensesOfEntry(entries[0].entry.data(), entries[0].entry.size()),
              (std::vector<std::string>{"(n)", "dog", "", "hound", "(coll.)", ""}));
    EXPECT_EQ(entries[1].headword, "\xC4rger");
    EXPECT_EQ(entries[2].headword, "Zug");
    EXPECT_EQ(std::string(entries[2].entry.begin(), entries[2].entry.end()),
              "{\\rtf1 \\b Zug\\b0}");
    EXPECT_EQ(entries[3].headword, "\x80");
}

TEST(Source, ThemesBecomeWordNumbers)
{
    std::vector<dictc::CEntrySource> entries;
    // A theme refers to a word by its place in this list, counted from 1: cat 1, dog 2, oak 3.
    for (const char* w : {"cat", "dog", "oak"})
        entries.push_back({w, dictc::MakeBilingualEntry(w, "", {})});
    dictc::CSourceReport report;
    const std::vector<dictc::CThemeSource> themes =
        dictc::ParseThemeSource("plants\toak\tfern\nanimals\tdog\tcat\n", 1252, report);
    std::size_t dropped = 0;
    const std::vector<dictc::CEntrySource> themeEntries =
        dictc::MakeThemeEntries(themes, entries, 0x0201, dropped);
    EXPECT_EQ(dropped, 1u); // fern is no headword
    ASSERT_EQ(themeEntries.size(), 2u);
    EXPECT_EQ(themeEntries[0].headword, "animals");
    // The theme animals comes first although plants leads the source, but the words keep their
    // line's order: dog, cat gives 2, 1.
    EXPECT_EQ(dict::ThemeWordsOfEntry(themeEntries[0].entry.data(), themeEntries[0].entry.size()),
              (std::vector<std::uint16_t>{2, 1}));
    EXPECT_EQ(dict::ThemeWordsOfEntry(themeEntries[1].entry.data(), themeEntries[1].entry.size()),
              (std::vector<std::uint16_t>{3}));
}

} // namespace
