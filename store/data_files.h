// SPDX-License-Identifier: MIT
// Where "lastg.sav" and "score.scr" live: beside the program when portable, in the user's folder when installed.
#pragma once

#include "platform/base/cstring.h"

namespace datafiles {

// An installed build's start-up turns this on: from then on the data files live in the user's folder, whoever
// runs the program and whatever its folders allow. Off, they live beside the program, as on the device.
void KeepInUsersFolder(bool keep);

// The folder of the two data files, with a trailing "/": `programDir`, or with KeepInUsersFolder
// $XDG_DATA_HOME/zellik/ (else ~/.local/share/zellik/), created private to the user on demand; empty (the
// working folder) when the user has no home at all.
CString DataDir(const CString& programDir);

// DataDir + "score.scr". When the user's data folder is in use and has no "score.scr", the delivered one in
// `programDir` is copied there first (safely: a temporary file renamed into place), as an installer would have.
CString ScoreFilePath(const CString& programDir);

// DataDir + "lastg.sav".
CString SaveFilePath(const CString& programDir);

// The pure rules behind the functions above, for tests.

// The user's data folder: $XDG_DATA_HOME/zellik/ when it is set to an absolute path, else
// <home>/.local/share/zellik/ with home from $HOME or, failing that, the user database; empty when none of
// them gives an absolute path.
CString UserDataDir(const char* xdgDataHome, const char* home, const char* passwdHome);

// The data folder: the program directory unless the user's folder is asked for.
CString ChooseDataDir(bool usersFolder, const CString& programDir, const CString& userDataDir);

}
