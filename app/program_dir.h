// ProgramDir: the folder of the running executable, where every picture is looked up.
#pragma once

#include "platform/base/cstring.h"

// The folder of the running executable (links followed), with a trailing "/"; empty when the system cannot
// tell. Pictures are read from here; the data files' folder is chosen from it (store/data_files.h).
CString ProgramDir();

namespace appdir {

// The folder part of an executable path, keeping the trailing "/"; empty without one.
CString FolderOf(const CString& path);

}
