// SPDX-License-Identifier: MIT
// In-place writes through POSIX descriptors: no temporary file, no rename, the old bytes back on a failed write.
#include "store/write_in_place.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace datafiles {
namespace {

using platform::system::OpenNoFollow;

// An errno value for a failure that did not set one (a write that moved nothing).
int LastError(int fallback)
{
    return errno != 0 ? errno : fallback;
}

bool ReadAt(int fd, std::span<BYTE> out, off_t at)
{
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool WriteAt(int fd, std::span<const BYTE> bytes, off_t at)
{
    size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            errno = LastError(ENOSPC);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The whole write and the flush of an open descriptor; with `cut` the file ends after `bytes`.
FileStatus Overwrite(int fd, std::span<const BYTE> bytes, bool cut)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileStatus::Failed(errno);
    if (!S_ISREG(st.st_mode))
        return FileStatus::Failed(kNotRegularFile);
    if (st.st_nlink > 1)
        return FileStatus::Failed(EMLINK);

    // What the write covers, to put back if it fails part way (a file the player may write but not read
    // cannot be put back).
    const off_t oldSize = st.st_size;
    std::vector<BYTE> old(size_t(std::min<off_t>(oldSize, off_t(bytes.size()))));
    const bool canUndo = ReadAt(fd, old, 0);
    if (!WriteAt(fd, bytes, 0)) {
        const int error = errno;
        if (canUndo && WriteAt(fd, old, 0) && off_t(bytes.size()) > oldSize)
            (void)::ftruncate(fd, oldSize);
        return FileStatus::Failed(error);
    }
    if (cut && oldSize > off_t(bytes.size()) && ::ftruncate(fd, off_t(bytes.size())) != 0)
        return FileStatus::Failed(errno);
    if (::fsync(fd) != 0)
        return FileStatus::Failed(errno);
    return FileStatus::Done();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The folder's entry for a new file reaches the disk too, or a crash could lose the whole file.
void SyncFolderOf(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// Closes `fd`; a new file that did not come out whole is removed again.
FileStatus Finish(int fd, FileStatus status, bool created, const std::string& path)
{
    if (::close(fd) != 0 && status)
        status = FileStatus::Failed(errno);
    if (created) {
        if (status)
            SyncFolderOf(path);
        else
            (void)::unlink(path.c_str());
    }
    return status;
}

// Clears O_NONBLOCK again once the open has not blocked on a FIFO.
bool MakeBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A new file at `target` that appears with its whole content or not at all, so a kill never leaves it empty or
// cut: `fill` writes the content into an unnamed file of the folder, which is flushed and then given its name.
// Where the file system has no unnamed files, the file is made under its name and filled at once. EEXIST when
// the name is taken meanwhile.
template <class Fill> FileStatus CreateWhole(const std::string& target, Fill fill)
{
#ifdef O_TMPFILE
    const int unnamed = ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (unnamed >= 0) {
        FileStatus status = fill(unnamed);
        if (status && ::fsync(unnamed) != 0)
            status = FileStatus::Failed(errno);
        bool named = false;
        if (status) {
            const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
            named = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!named && errno == EEXIST)
                status = FileStatus::Failed(EEXIST);
        }
        ::close(unnamed);
        if (named)
            SyncFolderOf(target);
        // Without /proc the unnamed file cannot be named: the file is made under its name below.
        if (named || !status)
            return named ? FileStatus::Done() : status;
    }
#endif
    const int fd = OpenNoFollow(target, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0)
        return FileStatus::Failed(errno);
    FileStatus status = MakeBlocking(fd) ? fill(fd) : FileStatus::Failed(errno);
    if (status && ::fsync(fd) != 0)
        status = FileStatus::Failed(errno);
    return Finish(fd, status, true, target);
}

}

FileResult<std::vector<BYTE>> ReadStart(const CString& path, size_t count)
{
    if (path.IsEmpty())
        return FileStatus::Failed(ENOENT);
    const int fd = OpenNoFollow(path.ToBytes(), O_RDONLY);
    if (fd < 0)
        return FileStatus::Failed(errno);
    struct stat st {};
    FileStatus status = FileStatus::Done();
    if (::fstat(fd, &st) != 0 || !MakeBlocking(fd))
        status = FileStatus::Failed(errno);
    else if (!S_ISREG(st.st_mode))
        status = FileStatus::Failed(S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile);
    std::vector<BYTE> bytes(count);
    size_t got = 0;
    while (status && got < count) {
        const ssize_t n = ::read(fd, bytes.data() + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            status = FileStatus::Failed(errno);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    if (!status)
        return status;
    bytes.resize(got);
    return bytes;
}

FileStatus WriteOverStart(CFile& file, std::span<const BYTE> bytes)
{
    if (!file.IsOpen())
        return FileStatus::Failed(EBADF);
    return Overwrite(file.Descriptor(), bytes, false);
}

FileStatus WriteWholeFile(const CString& path, std::span<const BYTE> bytes)
{
    if (path.IsEmpty())
        return FileStatus::Failed(ENOENT);
    const std::string target = path.ToBytes();
    // Twice: a file that another start made between the two opens is then written in place.
    for (int round = 0; round < 2; ++round) {
        int fd = OpenNoFollow(target, O_RDWR);
        // A file the player may write but not read is written all the same.
        if (fd < 0 && errno == EACCES)
            fd = OpenNoFollow(target, O_WRONLY);
        // Only a missing file is made; a folder that refuses it gives its own reason, not the missing file's.
        if (fd < 0 && errno == ENOENT) {
            const FileStatus made = CreateWhole(target, [&](int out) {
                return WriteAt(out, bytes, 0) ? FileStatus::Done() : FileStatus::Failed(errno);
            });
            if (made.Error() == EEXIST)
                continue;
            return made;
        }
        if (fd < 0)
            return FileStatus::Failed(errno);
        if (!MakeBlocking(fd))
            return Finish(fd, FileStatus::Failed(errno), false, target);
        return Finish(fd, Overwrite(fd, bytes, true), false, target);
    }
    return FileStatus::Failed(EEXIST);
}

FileStatus RemoveFile(const CString& path)
{
    if (path.IsEmpty() || ::unlink(path.ToBytes().c_str()) == 0 || errno == ENOENT)
        return FileStatus::Done();
    return FileStatus::Failed(errno);
}

FileStatus CopyToNewFile(const CString& from, const CString& to)
{
    CFile source;
    if (!source.Open(from, CFile::modeRead))
        return FileStatus::Failed(LastError(ENOENT));
    const std::int64_t size = source.GetLength();
    if (size < 0)
        return FileStatus::Failed(LastError(EIO));
    return CreateWhole(to.ToBytes(), [&](int out) {
        if (!platform::system::CopyRange(source.Descriptor(), 0, size, out, 0))
            return FileStatus::Failed(LastError(EIO));
        return ::ftruncate(out, off_t(size)) == 0 ? FileStatus::Done() : FileStatus::Failed(errno);
    });
}

}
