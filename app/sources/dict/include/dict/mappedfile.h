// Read-only memory mapping of a whole file.
#pragma once

#include <cstddef>
#include <string>

class CMappedFile
{
public:
    enum EResult
    {
        eOk = 0,
        eCannotOpen = 1,
        eCannotMap = 2,
        eCannotView = 3
    };

    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // Maps the file whole, read-only. An empty file maps to an empty view.
    int Open(const std::string& path);
    void Close();

    bool IsOpen() const { return m_open; }
    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_open = false;
};

// path itself, or inside directory when it names no directory of its own
// (an empty directory stands for the current one).
std::string PathInDirectory(const std::string& directory, const std::string& path);
