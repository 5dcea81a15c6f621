// CWinApp: the application object, its program start AfxWinMain, and the icon resources it loads.
#pragma once

#include "platform/windows/wnd.h"

class CWinApp {
public:
    explicit CWinApp(const char16_t* appName = nullptr);  // the one application object; AfxGetApp finds it
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Called once by AfxWinMain. FALSE ends the program without a message loop of its own.
    virtual BOOL InitInstance();
    // Run when InitInstance returned TRUE: a loop that lasts while m_pMainWnd is a live window.
    virtual int Run();

    HICON LoadIcon(UINT id) const;  // an icon resource, or null

    // The game screen while it runs: Return and Escape do nothing in it, and a Close gives it its OK command.
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
};

CWinApp* AfxGetApp();

// Runs the application's InitInstance and returns the exit code (0). A Terminate from the backend unwinds every
// modal loop at once (no OK command) and ends up here with 0. Call after platform::SetBackend.
int AfxWinMain();
