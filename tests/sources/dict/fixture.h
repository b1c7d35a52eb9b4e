// Small dictionaries written by the compiler's writer into a temporary
// directory that is removed again.
#pragma once

#include "dictwriter/dictwriter.h"

#include <cstdint>
#include <string>
#include <vector>

class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Writes base.key/base.atx from (headword, senses) pairs; fails the test on error.
struct CTestWord
{
    std::string headword;
    std::vector<dictc::CSenseSource> senses;
};

void WriteTestDictionary(const std::string& base, std::vector<CTestWord> words,
                         const dictc::CWriterOptions& options);
void WriteRawDictionary(const std::string& base, std::vector<dictc::CEntrySource> entries,
                        const dictc::CWriterOptions& options);
// Writes base.tky/base.tax: each theme's words as word numbers.
void WriteTestThemes(const std::string& base,
                     const std::vector<std::pair<std::string, std::vector<std::uint16_t>>>& themes,
                     const dictc::CWriterOptions& options);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteText(const std::string& path, const std::string& text);

// Headwords "w00000" ... of the given count, each with one sense.
std::vector<CTestWord> NumberedWords(std::size_t count);
