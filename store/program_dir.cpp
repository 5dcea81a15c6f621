// SPDX-License-Identifier: MIT
// The program directory from the executable's path, and an installed build's folder of delivered files.
#include "store/program_dir.h"

#include "platform/system/module_path.h"

#include <filesystem>
#include <string>

namespace appdir {

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString InstalledProgramDir(const CString& executableFolder, const CString& dataDir)
{
    const std::filesystem::path data(dataDir.ToBytes());
    if (data.is_relative() && executableFolder.IsEmpty())
        return {};
    std::string dir = (std::filesystem::path(executableFolder.ToBytes()) / data).lexically_normal().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return CString::FromBytes(dir);
}

}

CString ProgramDir()
{
    return appdir::FolderOf(GetModuleFilePath());
}
