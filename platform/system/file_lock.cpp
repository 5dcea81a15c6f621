// SPDX-License-Identifier: MIT
// The lock file: flock on a regular file opened without following links; closing the descriptor releases it.
#include "platform/system/file_lock.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform::system {

namespace {

// A descriptor of the regular file at `path`, made if missing; -1 for anything else. A lock file that may only
// be read (a read-only mount, mode 0444) still takes a lock: flock needs no write access.
int OpenLockFile(const std::string& path)
{
    int fd = OpenNoFollow(path, O_RDWR | O_CREAT);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = OpenNoFollow(path, O_RDONLY);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// Whether `fd` is still the file at `path`: another start may have replaced it between the open and the lock.
bool StillThere(int fd, const std::string& path)
{
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev
        && held.st_ino == there.st_ino;
}

}

// Holds an exclusive flock for as long as the descriptor in m_fd stays open. Acquire stores the
// descriptor only once the lock is taken, so a value of 0 or more means the lock is held, and the
// destructor's close gives it up.
FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::Result FileLock::Acquire(const CString& path)
{
    if (m_fd >= 0)
        return Result::Acquired;
    if (path.IsEmpty())
        return Result::Unavailable;
    const std::string name = path.ToBytes();
    // A few rounds: one to take away what is no lock file, and one for a file replaced under us.
    for (int round = 0; round < 4; ++round) {
        const int fd = OpenLockFile(name);
        if (fd < 0) {
            struct stat there {};
            if (::lstat(name.c_str(), &there) != 0)
                return Result::Unavailable;
            // A guard that cannot be opened would let a second instance run unnoticed: it makes way for a real one.
            const bool removed = S_ISDIR(there.st_mode) ? ::rmdir(name.c_str()) == 0 : ::unlink(name.c_str()) == 0;
            if (!removed)
                return Result::Blocked;
            continue;
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::HeldElsewhere : Result::Unavailable;
        }
        if (!StillThere(fd, name)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        return Result::Acquired;
    }
    return Result::Blocked;
}

}
