// SPDX-License-Identifier: MIT
// CWinApp and the program start: the one application object and AfxWinMain.
#include "platform/windows/app.h"

#include "platform/windows/internal/window_system.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(const char16_t* appName) : m_strAppName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::Run()
{
    CWnd* main = m_pMainWnd;
    if (!main || !main->GetSafeHwnd())
        return 0;
    const HWND h = main->GetSafeHwnd();
    platform::WindowSystem::Get().Pump([&] { return !CWnd::FromHandle(h); }, true);
    return 0;
}

UINT CWinApp::GetCloseCommand() const
{
    return IDCANCEL;
}

BOOL CWinApp::MainWindowTakesReturnAndEscape() const
{
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIcon(id);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    try {
        if (app->InitInstance())
            return app->Run();
        return 0;
    } catch (const platform::TerminateRun&) {
        // The device ended the program: no OK command, nothing saved.
        return 0;
    }
}
