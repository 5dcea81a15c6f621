// SPDX-License-Identifier: MIT
// Where "lastg.sav" and "score.scr" live: beside the program when portable, in the user's folder when installed.
#pragma once

#include "platform/base/cstring.h"

namespace datafiles {

// Where a build keeps the data files. An installed build says so at start: its files then live in the user's
// folder, whoever runs the program and whatever its folders allow; otherwise they live beside the program, as
// on the device.
enum class Place { BesideProgram, UsersFolder };

// The folder of the two data files, with a trailing "/": `programDir`, or for UsersFolder $XDG_DATA_HOME/zellik/
// (else ~/.local/share/zellik/), created private to the user on demand; empty (the working folder) when the user
// has no home at all.
CString DataDir(Place place, const CString& programDir);

// `dataDir` + "score.scr". When `dataDir` is not the program directory and has no "score.scr", the delivered one
// in `programDir` is copied there first, as an installer would have.
CString ScoreFilePath(const CString& dataDir, const CString& programDir);

// `dataDir` + "lastg.sav".
CString SaveFilePath(const CString& dataDir);

// The user's data folder: $XDG_DATA_HOME/zellik/ when it is set to an absolute path, else
// <home>/.local/share/zellik/ with home from $HOME or, failing that, the user database; empty when none of
// them gives an absolute path.
CString UserDataDir(const char* xdgDataHome, const char* home, const char* passwdHome);

}
