// SPDX-License-Identifier: MIT
// CWinApp: the application object, its program start AfxWinMain, and the icon resources it loads.
#pragma once

#include "platform/windows/wnd.h"

class CWinApp {
public:
    // The one application object; AfxGetApp finds it. Its name titles message boxes and modal windows that have
    // no caption of their own (none when null).
    explicit CWinApp(const char16_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Called once by AfxWinMain. FALSE ends the program without a message loop of its own.
    virtual BOOL InitInstance();
    // Run when InitInstance returned TRUE: a loop that lasts while m_pMainWnd is a live window.
    virtual int Run();

    HICON LoadIcon(UINT id) const;  // an icon resource, or null

    // The command that a request to leave (the desktop window closed) gives the main window once its loop is the
    // innermost one; the windows above it are cancelled first. IDCANCEL, as for any other dialog.
    virtual UINT GetCloseCommand() const;
    // Whether Return and Escape give the main window OK and Cancel once it is the topmost dialog. TRUE, as in any
    // other dialog; FALSE sends them to it as WM_KEYDOWN instead.
    virtual BOOL MainWindowTakesReturnAndEscape() const;

    // The application's window while it runs: Return and Escape act in it as MainWindowTakesReturnAndEscape says
    // (when they do not, they reach it as keys), and leaving gives it the application's close command.
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
};

CWinApp* AfxGetApp();

// Runs the application's InitInstance and returns the exit code (0). A Terminate from the backend unwinds every
// modal loop at once (no OK command) and ends up here with 0. Call after platform::SetBackend.
int AfxWinMain();
