// Where "lastg.sav" and "score.scr" live: beside the program when it may write there, else in the user's folder.
#pragma once

#include "platform/base/cstring.h"

namespace datafiles {

// The folder of the two data files, with a trailing "/": `programDir` when it is writable (the build folder,
// a user install), else $XDG_DATA_HOME/zellik/ (or ~/.local/share/zellik/), created on demand.
CString DataDir(const CString& programDir);

// DataDir + "score.scr". When the user's data folder is in use and has no "score.scr", the delivered one in
// `programDir` is copied there first (safely: a temporary file renamed into place), as an installer would have.
CString ScoreFilePath(const CString& programDir);

// DataDir + "lastg.sav".
CString SaveFilePath(const CString& programDir);

// The pure rules behind the functions above, for tests.

// The user's data folder for an environment: $XDG_DATA_HOME/zellik/ when it is set to an absolute path,
// else $HOME/.local/share/zellik/; empty when neither gives an absolute path.
CString UserDataDir(const char* xdgDataHome, const char* home);

// The data folder for a program directory: itself when writable, else the user's folder.
CString ChooseDataDir(const CString& programDir, bool programDirWritable, const CString& userDataDir);

}
