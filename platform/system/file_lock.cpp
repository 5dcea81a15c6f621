// SPDX-License-Identifier: MIT
// The lock file: flock on a regular file opened without following links; closing the descriptor releases it.
#include "platform/system/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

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
    // A second call keeps the lock already held and ignores its path.
    if (m_fd >= 0)
        return Result::Acquired;
    if (path.IsEmpty())
        return Result::Unavailable;
    int fd;
    do
        fd = ::open(path.ToUtf8().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Result::Unavailable;
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the file locked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Unavailable;
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Read before close, which may overwrite errno.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

}
