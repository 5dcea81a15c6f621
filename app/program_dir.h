// SPDX-License-Identifier: MIT
// ProgramDir: the folder of the delivered files, where every picture is looked up; an installed build's layout.
#pragma once

#include "platform/base/cstring.h"

// Start-up of an installed build (the build says so; nothing is guessed): the delivered files are read from
// `dataDir`, a folder relative to the executable's folder (or absolute), and "lastg.sav" and "score.scr" are
// always kept in the user's data folder (store/data_files.h). Without this call the program is portable:
// everything lives beside the executable, as on the device.
void UseInstalledLayout(const CString& dataDir);

// The folder the delivered pictures are read from, with a trailing "/": the folder of the running executable
// (links followed), or an installed build's data folder; empty when the system cannot tell. The data files'
// folder is chosen from it (store/data_files.h).
CString ProgramDir();

namespace appdir {

// The folder part of an executable path, keeping the trailing "/"; empty without one.
CString FolderOf(const CString& path);

// An installed build's delivered-files folder: `dataDir` taken from the executable's folder, tidied, with a
// trailing "/"; empty when the executable's folder is unknown and `dataDir` is relative.
CString InstalledProgramDir(const CString& executableFolder, const CString& dataDir);

}
