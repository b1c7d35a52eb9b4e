/*
 * Builds the lists of dictionaries and saved documents that the program offers. Scan reads the
 * directory lists from the profile, splits them with ParseDirectoryList, collects the files by
 * extension and keeps those that IsListed or IsDocumentFile accepts. A catalog index is a position
 * in the resulting dictionary list, so it holds only until the next Scan. Names are not stored:
 * CatalogName opens the files again on each call.
 */
#include "dict/catalog.h"

#include "dict/atxfile.h"
#include "dict/dictid.h"
#include "dict/keyfile.h"
#include "dict/nlsadapter.h"
#include "dict/profile.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace
{

// Compares the end of the name with the dot and extension, ignoring case. The extension must be
// given in lower case, and a name that is nothing but the extension, such as ".key", does not
// count.
bool HasExtension(const std::string& name, const char* lowerExtension)
{
    const std::string ext = std::string(".") + lowerExtension;
    if (name.size() <= ext.size())
        return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) != ext[i])
            return false;
    return true;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Files of a directory with the extension, by name: the file system's own
// order is arbitrary here, and a stable order keeps catalog indices stable.
std::vector<std::string> FilesWithExtension(const std::string& directory,
                                            const char* lowerExtension)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir.get()))
    {
        const std::string name = e->d_name;
        // The path is formed by plain joining, so directory must already end in '/';
        // ParseDirectoryList and Scan see to that.
        if (HasExtension(name, lowerExtension) && IsRegularFile(directory + name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = directory + name;
    return names;
}

} // namespace

// Splits a list at ';', skips empty entries and ends each directory with '/'. With the star
// enabled and "/p/" as program directory, "a;;*;b/" gives "a/", "/p/" and "b/".
std::vector<std::string> CDictCatalog::ParseDirectoryList(const std::string& list,
                                                          const std::string& programDirectory,
                                                          bool starIsProgramDirectory)
{
    std::vector<std::string> dirs;
    std::size_t start = 0;
    while (start <= list.size())
    {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = list.substr(start, end - start);
        // After the last entry end is list.size(), so start becomes one more than that and the
        // loop ends.
        start = end + 1;
        if (entry.empty())
            continue;
        if (starIsProgramDirectory && entry == "*")
            entry = programDirectory;
        // The star may have been replaced by an empty program directory, and back() below needs at
        // least one character.
        if (entry.empty())
            continue;
        if (entry.back() != '/')
            entry += '/';
        dirs.push_back(std::move(entry));
    }
    return dirs;
}

// Path of the file that belongs to keyPath under another extension, following the case of the old
// one: "ENG.KEY" gives "ENG.ATX", while "Eng.Key" gives "Eng.atx".
std::string CDictCatalog::SiblingPath(const std::string& keyPath, const char* lowerExtension)
{
    const std::size_t dot = keyPath.rfind('.');
    const std::size_t slash = keyPath.rfind('/');
    std::string base = keyPath;
    bool upper = false;
    // A dot before the last slash belongs to a directory: "/a.b/eng" has no extension and becomes
    // "/a.b/eng.atx".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    {
        const std::string ext = keyPath.substr(dot + 1);
        // all_of is true for an empty range, so a name ending in a dot needs the extra test to
        // count as lower case.
        upper =
            !ext.empty() &&
            std::all_of(ext.begin(), ext.end(),
                        [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
        base = keyPath.substr(0, dot);
    }
    std::string ext = lowerExtension;
    if (upper)
        for (char& c : ext)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return base + "." + ext;
}

bool CDictCatalog::IsListed(const std::string& keyPath)
{
    CKeyFile key;
    CAtxFile atx;
    if (!key.Open(keyPath) || !atx.Open(SiblingPath(keyPath, "atx")) ||
        atx.EntryCount() != key.WordCount())
        return true;
    // The dictionary type is the second lowest byte of the mapped id, so 0x0207 would have type 2.
    const int type = (dict::MapDictionaryId(key.StoredId()) >> 8) & 0xFF;
    if (type == dict::kTypeBinaryFile || type == dict::kTypeTextToBinaryFile)
        return false;
    return atx.ListingLevel() <= 300;
}

// Prefers the display name in the entry file. When that file does not open or has no name, the
// name is put together from the two languages of the key file's id, joined by "->". Empty when the
// key file does not open.
std::string CDictCatalog::CatalogNameOf(const std::string& keyPath)
{
    CKeyFile key;
    CAtxFile atx;
    if (!key.Open(keyPath))
        return {};
    if (atx.Open(SiblingPath(keyPath, "atx")) && !atx.DisplayName().empty())
        return atx.DisplayName();
    const int id = key.DictionaryId();
    return dict::LanguageName(dict::SourceLanguageOfId(id)) + "->" +
           dict::LanguageName(dict::TranslationLanguageOfId(id));
}

// Accepts a file whose bytes 4 to 7 hold the number 20, low byte first (14 00 00 00). A file
// shorter than 8 bytes fails the read and is refused.
bool CDictCatalog::IsDocumentFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[8] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    const std::uint32_t version =
        static_cast<std::uint32_t>(head[4]) | static_cast<std::uint32_t>(head[5]) << 8 |
        static_cast<std::uint32_t>(head[6]) << 16 | static_cast<std::uint32_t>(head[7]) << 24;
    return version == 20;
}

void CDictCatalog::Scan(const CDictProfile& profile, const std::string& programDirectory)
{
    std::string programDir = programDirectory;
    // The slash must be there before "data/" and "dict/" are appended below.
    if (!programDir.empty() && programDir.back() != '/')
        programDir += '/';
    // Only the save directories understand "*" as the program directory; in KeyFiles it is taken
    // literally.
    m_saveDirectories =
        ParseDirectoryList(profile.GetString("Settings", "SaveFiles", ""), programDir, true);
    m_dictionaryDirectories =
        ParseDirectoryList(profile.GetString("Settings", "KeyFiles", ""), programDir, false);
    // The standard places are searched only when the profile names no key directory at all.
    if (m_dictionaryDirectories.empty() && !programDir.empty())
        m_dictionaryDirectories = {programDir, programDir + "data/", programDir + "dict/"};

    m_dictionaries.clear();
    // Dictionaries are ordered by directory as listed, then by file name, and this order defines
    // the catalog indices.
    for (const std::string& dir : m_dictionaryDirectories)
        for (const std::string& path : FilesWithExtension(dir, "key"))
            if (IsListed(path))
                m_dictionaries.push_back(path);

    m_documents.clear();
    for (const std::string& dir : m_saveDirectories)
        for (const std::string& path : FilesWithExtension(dir, "cnq"))
            if (IsDocumentFile(path))
                m_documents.push_back(path);

    if (!m_dictionaries.empty())
        m_current = 0;
}

std::string CDictCatalog::KeyPath(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_dictionaries[static_cast<std::size_t>(index)];
}

std::string CDictCatalog::CatalogName(int index) const
{
    const std::string path = KeyPath(index);
    return path.empty() ? std::string() : CatalogNameOf(path);
}

// Copies from targetFlag the cells whose column plus row is greater than height and leaves the
// others alone. In a 4 by 4 grid these are (2,3), (3,2) and (3,3), as column and row. Nothing
// changes unless both vectors hold exactly width times height cells.
void CDictCatalog::CombineFlags(std::vector<std::uint32_t>& sourceFlag,
                                const std::vector<std::uint32_t>& targetFlag, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (sourceFlag.size() != size || targetFlag.size() != size)
        return;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (j > height - i)
            {
                const std::size_t at =
                    static_cast<std::size_t>(j) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(i);
                sourceFlag[at] = targetFlag[at];
            }
}
