// SPDX-License-Identifier: MIT
// Safe replacement: write a temporary file beside the target, sync it, rename it over, sync the folder.
#include "platform/system/replace_file.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename has already happened; some file systems cannot sync a folder, which loses nothing here.
    (void)::fsync(fd);
    ::close(fd);
}

}

bool ReplaceFileSafely(const CString& path, std::span<const BYTE> bytes, const CFile* rest)
{
    if (path.IsEmpty())
        return false;
    const std::string target = path.ToUtf8();
    const std::string temp = target + ".tmp";

    // lstat: a link is refused like a folder, so neither the file it names nor the link itself is replaced.
    mode_t mode = 0644;
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    std::int64_t restFrom = 0;
    std::int64_t restTo = 0;
    if (rest) {
        restFrom = rest->Position();
        restTo = rest->GetLength();
        if (restFrom < 0 || restTo < 0)
            return false;
        restTo = std::max(restTo, restFrom);
    }

    // A fresh file only: a link planted at the temporary name (symbolic or hard) must not redirect the write.
    // A folder there stays, and the replacement then fails.
    (void)::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    struct stat tempStat {};
    ok = ::fstat(fd, &tempStat) == 0 && S_ISREG(tempStat.st_mode);
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && platform::system::WriteAll(fd, bytes.data(), bytes.size());
    if (rest && ok) {
        const std::int64_t end = std::int64_t(bytes.size()) + (restTo - restFrom);
        ok = platform::system::CopyRange(rest->Descriptor(), restFrom, restTo, fd, std::int64_t(bytes.size()))
            && ::ftruncate(fd, static_cast<off_t>(end)) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool CopyFileSafely(const CString& from, const CString& to)
{
    CFile source;
    if (!source.Open(from, CFile::modeRead))
        return false;
    return ReplaceFileSafely(to, {}, &source);
}
