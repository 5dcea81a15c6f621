// SPDX-License-Identifier: MIT
// CFile over a POSIX descriptor.
#include "platform/system/cfile.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Wraps one owned descriptor, m_fd, where -1 means closed; the reading, writing and seeking
// methods refuse to work in that state. Open closes the previous file before it looks at the
// flags, so even a refused request leaves the object closed. modeCreate | modeWrite creates or
// empties the file, and adding modeNoTruncate keeps its bytes. Remove and Rename work on paths
// alone and touch no open descriptor.
BOOL CFile::Open(const CString& path, UINT flags)
{
    Close();
    platform::system::OpenMode mode;
    UINT access = flags & 0x3;
    mode.read = access == modeRead || access == modeReadWrite;
    mode.write = access == modeWrite || access == modeReadWrite;
    mode.create = (flags & modeCreate) != 0;
    mode.truncate = mode.create && !(flags & modeNoTruncate);
    if (access == 0x3)
        return FALSE;
    m_fd = platform::system::OpenRegularFile(path, mode);
    return m_fd >= 0 ? TRUE : FALSE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0 || !buffer)
        return 0;
    auto* p = static_cast<unsigned char*>(buffer);
    UINT total = 0;
    // Keep reading until the count is met or the file ends, so a short read never looks like the end.
    while (total < count) {
        ssize_t n = ::read(m_fd, p + total, count - total);
        // A signal that interrupts the call is no failure; any other error ends the loop, and the
        // bytes read so far are still returned.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += static_cast<UINT>(n);
    }
    return total;
}

bool CFile::Write(const void* buffer, UINT count)
{
    // A null buffer is accepted only with a count of zero.
    if (m_fd < 0 || (!buffer && count > 0))
        return false;
    return platform::system::WriteAll(m_fd, buffer, count);
}

std::int64_t CFile::Seek(LONG offset, UINT from)
{
    if (m_fd < 0)
        return -1;
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
    if (whence < 0)
        return -1;
    off_t pos = ::lseek(m_fd, offset, whence);
    return pos < 0 ? -1 : static_cast<std::int64_t>(pos);
}

std::int64_t CFile::Position() const
{
    if (m_fd < 0)
        return -1;
    // Moving by zero from the current place reports the offset without changing it.
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    return pos < 0 ? -1 : static_cast<std::int64_t>(pos);
}

std::int64_t CFile::GetLength() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool CFile::Flush()
{
    return m_fd >= 0 && ::fsync(m_fd) == 0;
}

bool CFile::Close()
{
    if (m_fd < 0)
        return true;
    int fd = m_fd;
    // Cleared before the close, so a failed close is not tried again by the destructor on a number
    // the system may have reused.
    m_fd = -1;
    return ::close(fd) == 0;
}

bool CFile::Remove(const CString& path)
{
    return !path.IsEmpty() && ::unlink(path.ToBytes().c_str()) == 0;
}

bool CFile::Rename(const CString& from, const CString& to)
{
    // On POSIX an existing file at the destination is replaced.
    return !from.IsEmpty() && !to.IsEmpty() && std::rename(from.ToBytes().c_str(), to.ToBytes().c_str()) == 0;
}
