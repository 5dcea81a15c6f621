// The program directory from the executable's path, and the user's data folder for a system-wide install.
#include "app/program_dir.h"

#include "platform/system/cfile.h"
#include "platform/system/module_path.h"
#include "platform/system/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace appdir {

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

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

std::vector<BYTE> ReadAll(const CString& path)
{
    std::vector<BYTE> bytes;
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return bytes;
    const std::int64_t length = file.GetLength();
    if (length <= 0)
        return bytes;
    bytes.resize(size_t(length));
    bytes.resize(file.Read(bytes.data(), UINT(bytes.size())));
    return bytes;
}

}

CString ProgramDir()
{
    return appdir::FolderOf(GetModuleFilePath());
}

CString DataDir()
{
    const CString programDir = ProgramDir();
    const bool writable = IsWritableFolder(programDir);
    const CString userDir = writable ? CString() : appdir::UserDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const CString dir = appdir::ChooseDataDir(programDir, writable, userDir);
    if (dir != programDir)
        (void)MakeFolders(dir.ToUtf8());
    return dir;
}

CString ScoreFilePath()
{
    const CString dir = DataDir();
    const CString path = dir + u"score.scr";
    const CString delivered = ProgramDir() + u"score.scr";
    if (dir != ProgramDir() && !FileExists(path)) {
        // A failed copy leaves no file: the table's own open then reports it as missing.
        const std::vector<BYTE> bytes = ReadAll(delivered);
        if (!bytes.empty())
            (void)ReplaceFileSafely(path, bytes);
    }
    return path;
}

CString SaveFilePath()
{
    return DataDir() + u"lastg.sav";
}
