// What the readers of key files and entry files share: the mapped file, the
// directory that relative paths are found in, how the last opening went, and
// opening itself. Reader supplies Close() and
// ReadHeader(data, size) -> bool, which takes the header over.
#pragma once

#include "dict/blockreader.h"
#include "dict/bytes.h"
#include "dict/mappedfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

template <class Reader> class CDictFileReader
{
public:
    CDictFileReader(const CDictFileReader&) = delete;
    CDictFileReader& operator=(const CDictFileReader&) = delete;

    // Directory for paths without '/'; empty: the current directory.
    void SetBaseDirectory(std::string directory) { m_baseDirectory = std::move(directory); }

    // Maps the file and reads its header; false when the file cannot be
    // mapped or its header cannot be read (LastMapResult tells which).
    bool Open(const std::string& path)
    {
        Reader& reader = static_cast<Reader&>(*this);
        reader.Close();
        m_path = PathInDirectory(m_baseDirectory, path);
        m_mapResult = m_file.Open(m_path);
        if (m_mapResult != CMappedFile::eOk)
            return false;
        if (!reader.ReadHeader(m_file.Data(), m_file.Size()))
        {
            reader.Close();
            m_mapResult = CMappedFile::eCannotView;
            return false;
        }
        return true;
    }
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_path; }
    // CMappedFile::EResult of the last opening (eCannotView: the header could
    // not be read).
    int LastMapResult() const { return m_mapResult; }

protected:
    CDictFileReader() = default;
    ~CDictFileReader() = default;

    // Decodes the block whose file offset stands at entry `block` of the
    // offset table at tableStart into target (at most targetSize bytes);
    // the decoded length, or -1 when the table entry or the block is bad.
    int DecodeTableBlock(std::size_t tableStart, std::uint32_t block,
                         std::vector<unsigned char>& target, std::size_t targetSize,
                         std::vector<unsigned char>& work) const
    {
        std::uint32_t offset = 0;
        if (!dict::ReadU32(m_file.Data(), m_file.Size(),
                           tableStart + 4 * static_cast<std::size_t>(block), offset))
            return -1;
        return dict::DecodeBlockAt(m_file.Data(), m_file.Size(), offset, target, targetSize, work);
    }

    CMappedFile m_file;

private:
    std::string m_baseDirectory;
    std::string m_path;
    int m_mapResult = 0;
};
