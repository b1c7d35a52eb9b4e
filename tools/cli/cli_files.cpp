/*
 * Writes to a uniquely named file next to the target, flushes it to disk and only then renames it
 * over the target.
 */
#include "cli_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli
{

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
    {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted call wrote nothing and is repeated; a return of zero counts as failure,
        // so the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += static_cast<std::size_t>(n);
    }
    // Files of commands are ordinary user files: rw for the user, r for others.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // Kept because close may overwrite the errno of a failed write, fchmod or fsync.
    const int savedErrno = errno;
    // close comes first in the expression, so the descriptor is released even after a failure.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    error = "cannot write " + path + ": " + std::strerror(ok ? errno : savedErrno);
    std::remove(temporary.c_str());
    return false;
}

} // namespace cli
