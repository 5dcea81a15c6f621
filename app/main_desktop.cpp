// SPDX-License-Identifier: MIT
// zellik: the game in a desktop window; built once portable (the program folder) and once for installing.
#include "app/desktop_start.h"
#include "app/game_app.h"
#include "platform/backend/sdl/display_lost.h"
#include "platform/system/module_path.h"
#include "platform/windows/app.h"
#include "store/program_dir.h"

int main(int argc, char** argv)
{
#ifdef ZELLIK_INSTALLED_DATA_DIR
    // Set by the build for the installed executable: its delivered files are in the data folder, which becomes
    // the program directory as the headless driver's --program-dir does, and the player's files are in the
    // user's folder, whoever runs it.
    const CString executableFolder = appdir::FolderOf(GetModuleFilePath());
    const CString delivered
        = appdir::InstalledProgramDir(executableFolder, CString::FromBytes(ZELLIK_INSTALLED_DATA_DIR));
    SetModulePathOverride(delivered + u"zellik");
    theApp.KeepDataIn(datafiles::Place::UsersFolder);
#endif
    // A lost display ends the program from inside the window layer; the game is kept all the same.
    platform::sdl::SetDisplayLostAction([] { theApp.SaveWithoutTheWindows(); });
    return RunDesktop(argc, argv, AfxWinMain);
}
