// SPDX-License-Identifier: MIT
// Opens regular files by UTF-16 path and writes whole buffers, retrying interrupted and short writes.
#include "platform/system/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace platform::system {

int OpenRegularFile(const CString& path, OpenMode mode)
{
    if (path.IsEmpty())
        return -1;
    // A link is never followed, so a planted "score.scr" cannot aim a write at another file; and an open never
    // blocks, so a FIFO or a device in a file's place cannot hang the program before fstat refuses it.
    int flags = O_CLOEXEC | O_NONBLOCK | (mode.followLinks ? 0 : O_NOFOLLOW);
    flags |= mode.read && mode.write ? O_RDWR : mode.write ? O_WRONLY : O_RDONLY;
    if (mode.create)
        flags |= O_CREAT;
    if (mode.truncate && mode.write)
        flags |= O_TRUNC;
    int fd;
    do
        fd = ::open(path.ToBytes().c_str(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // The device could not open a folder as a file; here open() could, and reads would then fail later.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int OpenNoFollow(const std::string& path, int flags)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool CopyRange(int in, std::int64_t from, std::int64_t to, int out, std::int64_t outAt)
{
    constexpr size_t kPiece = 64 * 1024;
    std::vector<unsigned char> buffer(kPiece);
    std::int64_t pos = from;
    while (pos < to) {
        // Only the data is copied: a hole reads as zeros, and the output's size is set by its caller.
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
        off_t data = ::lseek(in, pos, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                return true;
            data = pos;  // no hole support here: copy everything
        }
        if (data >= to)
            return true;
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > to)
            hole = static_cast<off_t>(to);
#else
        // A file system without holes (the browser's): everything is data.
        off_t data = static_cast<off_t>(pos);
        off_t hole = static_cast<off_t>(to);
#endif
        for (std::int64_t at = data; at < hole;) {
            const size_t want = static_cast<size_t>(std::min<std::int64_t>(hole - at, std::int64_t(kPiece)));
            ssize_t got;
            do
                got = ::pread(in, buffer.data(), want, at);
            while (got < 0 && errno == EINTR);
            if (got <= 0)
                return false;
            const unsigned char* p = buffer.data();
            std::int64_t where = outAt + (at - from);
            for (ssize_t left = got; left > 0;) {
                ssize_t n = ::pwrite(out, p, size_t(left), where);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                p += n;
                left -= n;
                where += n;
            }
            at += got;
        }
        pos = hole;
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}
