// SPDX-License-Identifier: MIT
// zellik: the game in a desktop window; built once portable (the program folder) and once for installing.
#include "app/desktop_start.h"
#include "app/program_dir.h"
#include "platform/windows/app.h"

int main(int argc, char** argv)
{
#ifdef ZELLIK_INSTALLED_DATA_DIR
    // Set by the build for the installed executable: the delivered files are in the data folder, and the
    // player's files in the user's folder, whoever runs it.
    UseInstalledLayout(CString::FromUtf8(ZELLIK_INSTALLED_DATA_DIR));
#endif
    return RunDesktop(argc, argv, AfxWinMain);
}
