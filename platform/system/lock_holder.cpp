// SPDX-License-Identifier: MIT
// Reads /proc/locks: "1: FLOCK  ADVISORY  WRITE 4321 08:02:131090 0 EOF", the device in hex, the inode in decimal.
#include "platform/system/lock_holder.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform::system {

std::optional<int> LockHolderIn(std::string_view locks, unsigned major, unsigned minor, unsigned long long inode)
{
    std::istringstream in { std::string(locks) };
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        // A waiter's line says "->" before its kind; it holds nothing.
        if (!(fields >> number >> kind) || kind == "->" || kind != "FLOCK"
            || !(fields >> mode >> access >> pid >> file))
            continue;
        unsigned fileMajor = 0, fileMinor = 0;
        unsigned long long fileInode = 0;
        char end = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu%c", &fileMajor, &fileMinor, &fileInode, &end) != 3)
            continue;
        if (fileMajor == major && fileMinor == minor && fileInode == inode && pid > 0)
            return static_cast<int>(pid);
    }
    return std::nullopt;
}

std::optional<int> LockHolder(const CString& path)
{
    struct stat st {};
    if (path.IsEmpty() || ::stat(path.ToUtf8().c_str(), &st) != 0)
        return std::nullopt;
    std::FILE* file = std::fopen("/proc/locks", "re");
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    // The list is small on any desktop; a bound keeps a strange one from taking memory.
    for (std::size_t n; text.size() < (1u << 20) && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return LockHolderIn(text, major(st.st_dev), minor(st.st_dev), st.st_ino);
}

}
