// Safe replacement: write a temporary file beside the target, sync it, rename it over, sync the folder.
#include "platform/system/replace_file.h"

#include "platform/system/posix_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link is followed, so the file it names is replaced and the link stays.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string out(real);
            std::free(real);
            return out;
        }
    }
    return path;
}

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

bool ReplaceFileSafely(const CString& path, std::span<const BYTE> bytes)
{
    if (path.IsEmpty())
        return false;
    const std::string target = ResolveTarget(path.ToUtf8());
    const std::string temp = target + ".tmp";

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    // O_NOFOLLOW: a link planted at the temporary name must not redirect the write.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    struct stat tempStat {};
    ok = ::fstat(fd, &tempStat) == 0 && S_ISREG(tempStat.st_mode);
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && platform::system::WriteAll(fd, bytes.data(), bytes.size());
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
