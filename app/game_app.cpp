// SPDX-License-Identifier: MIT
// The one application object and its start-up: the game screen runs modally, and the program ends with it.
#include "app/game_app.h"

#include "platform/base/program_text.h"
#include "platform/backend/backend.h"
#include "platform/system/file_lock.h"
#include "platform/system/language.h"
#include "platform/system/lock_holder.h"
#include "platform/windows/msgbox.h"
#include "res/game_resources.h"
#include "screen/file_boxes.h"
#include "screen/game_dlg.h"
#include "store/data_files.h"
#include "store/program_dir.h"

#include <cstdio>
#include <optional>

CGameApp theApp;

CGameApp::CGameApp() : CWinApp(u"Zellik")
{
    // Before AfxWinMain: the layer finds the game's templates, menus and embedded files from the first window on.
    res::RegisterGameResources();
}

CGameApp::~CGameApp() = default;

BOOL CGameApp::InitInstance()
{
    // Two instances on one data folder would overwrite each other's table and saved game: a second one says
    // so and ends before it touches either file. Where no lock can be made at all (a read-only folder), the game
    // runs unguarded; where something else stands at the lock file's name and cannot be replaced, it says so.
    using LockResult = platform::system::FileLock::Result;
    const datafiles::DataFolder data = datafiles::DataDir(m_dataPlace, ProgramDir());
    // Said once, before the game: otherwise the player would learn it only when leaving.
    if (!data.usable)
        ShowUnusableFolderBox(data.dir, data.usable.Error());
    platform::system::FileLock lock;
    const CString lockPath = data.dir + u"zellik.lock";
    const LockResult locked = data.usable ? lock.Acquire(lockPath) : LockResult::Unavailable;
    if (locked == LockResult::Blocked)
        ShowUnguardedBox(lockPath);
    if (locked == LockResult::HeldElsewhere) {
        // Said on standard error too, and the running game is brought to the front.
        const CString text = N_(u"Zellik is already running.");
        std::fprintf(stderr, "zellik: %s\n", platform::system::TranslateText(text).ToUtf8().c_str());
        if (std::optional<int> holder = platform::system::LockHolder(lockPath))
            platform::CurrentBackend().BringToFront(*holder);
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return FALSE;
    }

    CGameDlg dlg(nullptr, data.dir);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // No message loop of our own: the program ends when the game screen closes.
    return FALSE;
}

void CGameApp::SaveWithoutTheWindows()
{
    if (auto* game = dynamic_cast<CGameDlg*>(m_pMainWnd))
        (void)game->SaveWithoutTheWindows();
}

UINT CGameApp::GetCloseCommand() const
{
    return IDOK;
}

BOOL CGameApp::MainWindowTakesReturnAndEscape() const
{
    return FALSE;
}
