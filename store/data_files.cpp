// The data folder's choice, its creation, and the copy of the delivered best-results table into it.
#include "store/data_files.h"

#include "platform/system/replace_file.h"
#include "store/file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace datafiles {

CString UserDataDir(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return CString::FromUtf8(std::string(xdgDataHome) + "/zellik/");
    if (home && home[0] == '/')
        return CString::FromUtf8(std::string(home) + "/.local/share/zellik/");
    return {};
}

CString ChooseDataDir(const CString& programDir, bool programDirWritable, const CString& userDataDir)
{
    if (programDirWritable || userDataDir.IsEmpty())
        return programDir;
    return userDataDir;
}

namespace {

bool IsWritableFolder(const CString& dir)
{
    const std::string path = dir.IsEmpty() ? std::string(".") : dir.ToUtf8();
    return access(path.c_str(), W_OK | X_OK) == 0;
}

// Creates the folder and its missing parents with the user's default permissions.
bool MakeFolders(const std::string& dir)
{
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            const std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

bool FileExists(const CString& path)
{
    struct stat st {};
    return stat(path.ToUtf8().c_str(), &st) == 0;
}

}

CString DataDir(const CString& programDir)
{
    const bool writable = IsWritableFolder(programDir);
    const CString userDir = writable ? CString() : UserDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const CString dir = ChooseDataDir(programDir, writable, userDir);
    if (dir != programDir)
        (void)MakeFolders(dir.ToUtf8());
    return dir;
}

CString ScoreFilePath(const CString& programDir)
{
    const CString dir = DataDir(programDir);
    const CString path = dir + u"score.scr";
    const CString delivered = programDir + u"score.scr";
    if (dir != programDir && !FileExists(path)) {
        // A failed copy leaves no file: the table's own open then reports it as missing.
        const std::vector<BYTE> bytes = ReadFileBytes(delivered);
        if (!bytes.empty())
            (void)ReplaceFileSafely(path, bytes);
    }
    return path;
}

CString SaveFilePath(const CString& programDir)
{
    return DataDir(programDir) + u"lastg.sav";
}

}
