// SPDX-License-Identifier: MIT
// Where "lastg.sav" and "score.scr" live: beside the program when portable, in the user's folder when installed.
#pragma once

#include "platform/base/cstring.h"
#include "store/file_status.h"

namespace datafiles {

// Where a build keeps the data files. An installed build says so at start: its files then live in the user's
// folder, whoever runs the program and whatever its folders allow; otherwise they live beside the program, as
// on the device.
enum class Place { BesideProgram, UsersFolder };

struct DataFolder {
    CString dir;  // with a trailing "/"; empty when the user has no home at all
    // Why the files cannot be kept there: the folder could not be made, is not a folder, may not be written,
    // or there is no home (kNoHomeFolder). The program directory is taken as it is, as on the device.
    FileStatus usable = FileStatus::Done();
};

// The folder of the two data files: `programDir`, or for UsersFolder $XDG_DATA_HOME/zellik/ (else
// ~/.local/share/zellik/), created private to the user on demand.
DataFolder DataDir(Place place, const CString& programDir);

// `dataDir` + "score.scr". When `dataDir` is not the program directory and has no "score.scr" (or an empty one,
// which only a copy cut short leaves), the delivered one in `programDir` is copied there first, as an installer
// would have.
CString ScoreFilePath(const CString& dataDir, const CString& programDir);

// `dataDir` + "lastg.sav".
CString SaveFilePath(const CString& dataDir);

// The user's data folder: $XDG_DATA_HOME/zellik/ when it is set to an absolute path, else
// <home>/.local/share/zellik/ with home from $HOME or, failing that, the user database; empty when none of
// them gives an absolute path.
CString UserDataDir(const char* xdgDataHome, const char* home, const char* passwdHome);

}
