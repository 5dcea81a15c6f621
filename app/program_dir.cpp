// The program directory from the executable's path.
#include "app/program_dir.h"

#include "platform/system/module_path.h"

namespace appdir {

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

}

CString ProgramDir()
{
    return appdir::FolderOf(GetModuleFilePath());
}
