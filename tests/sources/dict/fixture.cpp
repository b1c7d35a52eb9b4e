/*
 * Builds the files the dictionary tests read, inside a directory that lives as long as its
 * CTempDir object. Word and theme lists become entry sources, which are sorted before the writer
 * turns them into an index file and an entry file sharing one base name. The byte helpers then let
 * a test copy, cut or replace those files.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

CTempDir::CTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dict_tests_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and pattern holds the
    // real name only after the call.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    m_path = pattern;
}

CTempDir::~CTempDir()
{
    // With an error code remove_all does not throw for a file system error; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void WriteRawDictionary(const std::string& base, std::vector<dictc::CEntrySource> entries,
                        const dictc::CWriterOptions& options)
{
    // Word numbers follow this sorted order, not the order the caller listed.
    dictc::SortEntries(entries, options.storedId);
    std::string error;
    // A failed ASSERT returns from this function only, so the calling test goes on.
    ASSERT_TRUE(dictc::WriteDictionary(entries, options, base + ".key", base + ".atx", error))
        << error;
}

void WriteTestDictionary(const std::string& base, std::vector<CTestWord> words,
                         const dictc::CWriterOptions& options)
{
    std::vector<dictc::CEntrySource> entries;
    for (CTestWord& w : words)
        entries.push_back({w.headword, dictc::MakeBilingualEntry(w.headword, "", w.senses)});
    WriteRawDictionary(base, std::move(entries), options);
}

void WriteTestThemes(const std::string& base,
                     const std::vector<std::pair<std::string, std::vector<std::uint16_t>>>& themes,
                     const dictc::CWriterOptions& options)
{
    std::vector<dictc::CEntrySource> entries;
    for (const auto& [name, words] : themes)
        entries.push_back({name, dictc::MakeThemeEntry(name, words)});
    dictc::SortEntries(entries, options.storedId);
    std::string error;
    ASSERT_TRUE(dictc::WriteDictionary(entries, options, base + ".tky", base + ".tax", error))
        << error;
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<CTestWord> NumberedWords(std::size_t count)
{
    std::vector<CTestWord> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        char name[32];
        // Zero padding makes text order equal number order up to 99999, so word 5 is w00004.
        std::snprintf(name, sizeof name, "w%05zu", i);
        words.push_back({name, {{"n", std::string("sense of ") + name}}});
    }
    return words;
}
