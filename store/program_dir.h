// SPDX-License-Identifier: MIT
// ProgramDir: the folder of the delivered files, where every picture is looked up, from the executable's path.
#pragma once

#include "platform/base/cstring.h"

// The folder of the running executable (links followed), with a trailing "/"; empty when the system cannot
// tell. An installed build, whose delivered files are not beside its executable, names their folder at start
// (InstalledProgramDir) as the module path, as the headless driver does with --program-dir.
CString ProgramDir();

namespace appdir {

// The folder part of an executable path, keeping the trailing "/"; empty without one.
CString FolderOf(const CString& path);

// An installed build's delivered-files folder: `dataDir` taken from the executable's folder, tidied, with a
// trailing "/"; empty when the executable's folder is unknown and `dataDir` is relative.
CString InstalledProgramDir(const CString& executableFolder, const CString& dataDir);

}
