// SPDX-License-Identifier: MIT
// The program directory from the executable's path and the build's layout.
#include "app/program_dir.h"

#include "platform/system/module_path.h"
#include "store/data_files.h"

#include <filesystem>
#include <string>

namespace appdir {

// Finds the folder of the delivered files from the executable's path, or from the data folder once
// UseInstalledLayout has filled g_layout. ProgramDir works the answer out anew on each call, so
// UseInstalledLayout must run before the first call that should see the installed layout.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString InstalledProgramDir(const CString& executableFolder, const CString& dataDir)
{
    const std::filesystem::path data(dataDir.ToUtf8());
    if (data.is_relative() && executableFolder.IsEmpty())
        return {};
    // An absolute data folder replaces the executable's folder in this join; "/usr/bin/" with
    // "../share/zellik" gives "/usr/share/zellik/".
    std::string dir = (std::filesystem::path(executableFolder.ToUtf8()) / data).lexically_normal().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return CString::FromUtf8(dir);
}

}

namespace {

struct Layout {
    bool installed = false;
    CString dataDir;
};

Layout g_layout;

}

void UseInstalledLayout(const CString& dataDir)
{
    g_layout = { true, dataDir };
    datafiles::KeepInUsersFolder(true);
}

CString ProgramDir()
{
    const CString folder = appdir::FolderOf(GetModuleFilePath());
    return g_layout.installed ? appdir::InstalledProgramDir(folder, g_layout.dataDir) : folder;
}
