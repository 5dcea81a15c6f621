// Opens regular files by UTF-16 path and writes whole buffers, retrying interrupted and short writes.
#include "platform/system/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

int OpenRegularFile(const CString& path, OpenMode mode)
{
    if (path.IsEmpty())
        return -1;
    int flags = O_CLOEXEC;
    flags |= mode.read && mode.write ? O_RDWR : mode.write ? O_WRONLY : O_RDONLY;
    if (mode.create)
        flags |= O_CREAT;
    if (mode.truncate && mode.write)
        flags |= O_TRUNC;
    int fd;
    do
        fd = ::open(path.ToUtf8().c_str(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // The device could not open a folder as a file; here open() could, and reads would then fail later.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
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
