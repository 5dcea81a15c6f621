// SPDX-License-Identifier: MIT
// The one application object and its start-up: the game screen runs modally, and the program ends with it.
#include "app/game_app.h"

#include "platform/base/program_text.h"
#include "platform/system/file_lock.h"
#include "platform/windows/msgbox.h"
#include "res/game_resources.h"
#include "screen/game_dlg.h"
#include "store/data_files.h"
#include "store/program_dir.h"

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
    // so and ends before it touches either file. Where no lock can be made at all, the game runs unguarded.
    const CString dataDir = datafiles::DataDir(m_dataPlace, ProgramDir());
    platform::system::FileLock lock;
    if (lock.Acquire(dataDir + u"zellik.lock") == platform::system::FileLock::Result::HeldElsewhere) {
        AfxMessageBox(N_(u"Zellik is already running."), MB_OK | MB_ICONSTOP);
        return FALSE;
    }

    CGameDlg dlg(nullptr, dataDir);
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
