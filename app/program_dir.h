// Where the program finds its files: the program directory, and the folder of the two data files.
// Library zellik_program_dir (app/CMakeLists.txt); "score.scr" is always ScoreFilePath().
#pragma once

#include "platform/base/cstring.h"

// The folder of the running executable (links followed), with a trailing "/"; empty when the system cannot
// tell. Pictures are read from here.
CString ProgramDir();

// The folder of "lastg.sav" and "score.scr", with a trailing "/": the program directory when it is writable
// (the build folder, a user install), else $XDG_DATA_HOME/zellik/ (or ~/.local/share/zellik/), created
// on demand.
CString DataDir();

// DataDir() + "score.scr". When the user's data folder is in use and has no "score.scr", the delivered one
// is copied there first (safely: a temporary file renamed into place), as an installer would have.
CString ScoreFilePath();

// DataDir() + "lastg.sav".
CString SaveFilePath();

namespace appdir {

// The pure rules behind the functions above, for tests.

// The folder part of an executable path, keeping the trailing "/"; empty without one.
CString FolderOf(const CString& path);

// The user's data folder for an environment: $XDG_DATA_HOME/zellik/ when it is set to an absolute path,
// else $HOME/.local/share/zellik/; empty when neither gives an absolute path.
CString UserDataDir(const char* xdgDataHome, const char* home);

// The data folder for a program directory: itself when writable, else the user's folder.
CString ChooseDataDir(const CString& programDir, bool programDirWritable, const CString& userDataDir);

}
