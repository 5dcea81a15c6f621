// The one application object and its start-up: the game screen runs modally, and the program ends with it.
#include "app/game_app.h"

#include "res/game_resources.h"
#include "screen/game_dlg.h"

CGameApp theApp;

CGameApp::CGameApp() : CWinApp(u"Zellik")
{
    // Before AfxWinMain: the layer finds the game's templates, menus and embedded files from the first window on.
    res::RegisterGameResources();
}

CGameApp::~CGameApp() = default;

BOOL CGameApp::InitInstance()
{
    CGameDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // No message loop of our own: the program ends when the game screen closes.
    return FALSE;
}

UINT CGameApp::GetCloseCommand() const
{
    return IDOK;
}

BOOL CGameApp::MainWindowTakesReturnAndEscape() const
{
    return FALSE;
}
