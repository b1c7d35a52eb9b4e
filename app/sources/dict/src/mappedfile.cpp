/*
 * Maps a whole regular file read-only and owns the mapping until Close or destruction, so pointers
 * into the data must not outlive either. A bare file name can be joined to a directory.
 */
#include "dict/mappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CMappedFile::~CMappedFile()
{
    Close();
}

int CMappedFile::Open(const std::string& path)
{
    // Releases an earlier mapping first, so a failed Open leaves the object closed.
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return eCannotOpen;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    {
        ::close(fd);
        return eCannotMap;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    // mmap rejects a length of zero, so an empty file opens with null data and size 0.
    if (size > 0)
    {
        void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED)
        {
            ::close(fd);
            return eCannotView;
        }
        m_data = static_cast<const unsigned char*>(view);
    }
    // The mapping keeps the file referenced; the descriptor is not needed.
    ::close(fd);
    m_size = size;
    m_open = true;
    return eOk;
}

void CMappedFile::Close()
{
    if (m_data != nullptr)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

std::string PathInDirectory(const std::string& directory, const std::string& path)
{
    // A path that already contains a slash is kept as given.
    if (directory.empty() || path.find('/') != std::string::npos)
        return path;
    return directory + (directory.back() == '/' ? "" : "/") + path;
}
