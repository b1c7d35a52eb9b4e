// The dictionary catalog: the dictionaries found in the dictionary
// directories and the crossword documents found in the save directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDictProfile;

class CDictCatalog
{
public:
    // Reads "KeyFiles" and "SaveFiles" of section "Settings" and scans the
    // directories. programDirectory stands for '*' in the save list and is,
    // with its "data/" and "dict/" subdirectories (the built and installed
    // dictionaries are in "dict/"), the dictionary list when "KeyFiles" is
    // empty. The current index becomes 0 when a dictionary was found.
    void Scan(const CDictProfile& profile, const std::string& programDirectory);

    const std::vector<std::string>& DictionaryDirectories() const
    {
        return m_dictionaryDirectories;
    }
    const std::vector<std::string>& SaveDirectories() const { return m_saveDirectories; }
    // Paths of the listed key files; catalog index i is position i.
    const std::vector<std::string>& Dictionaries() const { return m_dictionaries; }
    // Paths of the crossword documents of the save directories.
    const std::vector<std::string>& Documents() const { return m_documents; }

    int Count() const { return static_cast<int>(m_dictionaries.size()); }
    // Key file path of index i; empty outside the list.
    std::string KeyPath(int index) const;
    int Current() const { return m_current; }
    void SetCurrent(int index) { m_current = index; }

    // The catalog name of index i (see CatalogNameOf); empty outside the list.
    std::string CatalogName(int index) const;

    // A ';'-separated directory list, each entry with a trailing '/'; with
    // starIsProgramDirectory an entry "*" alone stands for programDirectory.
    static std::vector<std::string> ParseDirectoryList(const std::string& list,
                                                       const std::string& programDirectory,
                                                       bool starIsProgramDirectory);
    // The listing test of a found key file: listed when it or its entry file
    // cannot be read or their counts differ (the error shows on opening); not
    // listed for dictionary types 102 and 103 or a listing level above 300.
    static bool IsListed(const std::string& keyPath);
    // The entry file's display name; when empty the source and target
    // language names joined by "->". Empty when the files cannot be read.
    static std::string CatalogNameOf(const std::string& keyPath);
    // A crossword document: its second 32-bit word is the version 20.
    static bool IsDocumentFile(const std::string& path);
    // The path with its extension replaced (same letter case as the key's).
    static std::string SiblingPath(const std::string& keyPath, const char* lowerExtension);
    // The flag picture of a bilingual dictionary: the target flag's pixels
    // (row-major, width x height) are copied over the source flag's in the
    // triangle below the diagonal from top right to bottom left, that is
    // where row j > height - column i. Nothing happens when the sizes differ.
    static void CombineFlags(std::vector<std::uint32_t>& sourceFlag,
                             const std::vector<std::uint32_t>& targetFlag, int width, int height);

private:
    std::vector<std::string> m_dictionaryDirectories;
    std::vector<std::string> m_saveDirectories;
    std::vector<std::string> m_dictionaries;
    std::vector<std::string> m_documents;
    int m_current = 0;
};
