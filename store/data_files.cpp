// SPDX-License-Identifier: MIT
// The data folder's choice, its creation, and the copy of the delivered best-results table into it.
#include "store/data_files.h"

#include "store/file_status.h"
#include "store/write_in_place.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace datafiles {

namespace {

// `folder` + "/" + `rest`, without a doubled separator where `folder` ends in one ("/" as the home).
CString Join(const char* folder, const char* rest)
{
    std::string path(folder);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return CString::FromBytes(path + "/" + rest);
}

}

CString UserDataDir(const char* xdgDataHome, const char* home, const char* passwdHome)
{
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return Join(xdgDataHome, "zellik/");
    for (const char* folder : { home, passwdHome }) {
        if (folder && folder[0] == '/')
            return Join(folder, ".local/share/zellik/");
    }
    return {};
}

namespace {

// The user database's home folder, for a start without $HOME (a service, `env -i`).
std::string PasswdHome()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

// Creates the folder and its missing parents private to the user, as the desktop's base folders are.
FileStatus MakeFolders(const std::string& dir)
{
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            const std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return FileStatus::Failed(errno);
        }
    }
    return FileStatus::Done();
}

// Whether the user's folder still needs the delivered table at `path`: none is there, or an empty regular file
// that a copy cut short left (the copy's one write either happened whole or not at all).
bool NeedsDeliveredTable(const CString& path)
{
    struct stat st {};
    if (lstat(path.ToBytes().c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0 && RemoveFile(path);
}

}

DataFolder DataDir(Place place, const CString& programDir)
{
    if (place == Place::BesideProgram)
        return { programDir };
    const char* home = std::getenv("HOME");
    const std::string passwdHome = home && home[0] == '/' ? std::string() : PasswdHome();
    const CString userDir = UserDataDir(std::getenv("XDG_DATA_HOME"), home, passwdHome.c_str());
    if (userDir.IsEmpty())
        return { userDir, FileStatus::Failed(kNoHomeFolder) };
    const std::string dir = userDir.ToBytes();
    FileStatus made = MakeFolders(dir);
    // A folder that is there already may still refuse new files (its mode, a read-only mount).
    if (made && ::access(dir.c_str(), W_OK | X_OK) != 0)
        made = FileStatus::Failed(errno);
    return { userDir, made };
}

CString ScoreFilePath(const CString& dataDir, const CString& programDir)
{
    const CString path = dataDir + u"score.scr";
    if (dataDir != programDir && NeedsDeliveredTable(path)) {
        // A failed copy leaves no file: the table's own open then reports it as missing.
        (void)CopyToNewFile(programDir + u"score.scr", path);
    }
    return path;
}

CString SaveFilePath(const CString& dataDir)
{
    return dataDir + u"lastg.sav";
}

}
