// SPDX-License-Identifier: MIT
// The Win32-like file handles over POSIX descriptors: a handle holds the descriptor plus one, so none is null.
#include "platform/system/file_handle.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Carries the descriptor inside the pointer value itself, so no table or allocation stands behind
// a handle. CreateFile packs what OpenRegularFile returns, and ReadFile and CloseHandle unpack it.
// A handle must be closed once and not used afterwards, since the system can give its number to
// another file.
HANDLE FromFd(int fd)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd) + 1);
}

int ToFd(HANDLE h)
{
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return -1;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(h) - 1);
}

}

HANDLE CreateFile(const CString& path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    using platform::system::OpenMode;
    OpenMode mode;
    mode.read = (access & GENERIC_READ) != 0;
    mode.write = (access & GENERIC_WRITE) != 0;
    // With OPEN_EXISTING nothing is created, so the file must already be there.
    mode.create = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    mode.truncate = disposition == CREATE_ALWAYS;
    mode.followLinks = !mode.write;
    if (!mode.read && !mode.write)
        return INVALID_HANDLE_VALUE;
    int fd = platform::system::OpenRegularFile(path, mode);
    return fd < 0 ? INVALID_HANDLE_VALUE : FromFd(fd);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void*)
{
    // Cleared before the checks, so a failed call also reports 0 bytes.
    if (read)
        *read = 0;
    int fd = ToFd(file);
    if (fd < 0 || (!buffer && count > 0))
        return FALSE;
    ssize_t n;
    // Only an interrupted read is repeated. A short read counts as success, so a caller that needs
    // more must call again.
    do
        n = ::read(fd, buffer, count);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return FALSE;
    if (read)
        *read = static_cast<DWORD>(n);
    return TRUE;
}

BOOL CloseHandle(HANDLE file)
{
    int fd = ToFd(file);
    return fd >= 0 && ::close(fd) == 0 ? TRUE : FALSE;
}
