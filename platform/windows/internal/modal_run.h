// SPDX-License-Identifier: MIT
// Modal runs: a nested loop per modal window that owns its state and ends it, and the stack of running ones.
#pragma once

#include "platform/windows/message.h"

#include <functional>
#include <map>
#include <vector>

namespace platform {

class MessageQueue;

// One modal run of a window. Made before the window's initialisation so that an End meanwhile is kept (a dialog
// that ends itself in OnInitDialog never loops); while it lives, the window's EndModalLoop ends it.
class ModalRun {
public:
    explicit ModalRun(CWnd& wnd);
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // Runs the loop until End or until the window is destroyed, delivering every window's timers meanwhile.
    // Returns the End result, or -1 when the window went away. A TerminateRun passes through.
    int Exec();
    // Only marks the run ended: its loop returns when control comes back to it.
    void End(int result);

    CWnd& Window() const { return m_wnd; }
    // A run that a close request must leave to the player.
    void SpareFromClose() { m_bSpared = true; }
    // A close request acts once on each run; false when this run had it already or is spared.
    bool TakeCloseRequest();

private:
    CWnd& m_wnd;
    HWND m_hwnd;
    ModalRun* m_pOuter = nullptr;  // the window's run that this one interrupts, if any
    bool m_bEnded = false;
    int m_nResult = 0;
    bool m_bCloseHandled = false;
    bool m_bSpared = false;
};

// The modal runs in progress, innermost last, and a close request that passes through them.
class ModalStack {
public:
    void Push(ModalRun& run);
    void Pop(ModalRun& run);
    CWnd* TopWindow() const { return m_runs.empty() ? nullptr : &m_runs.back()->Window(); }

    // The desktop asked to leave: each run that is or becomes the innermost one is closed in turn, until the
    // main window has the application's close command. What opens after that is leaving's own (the box of a
    // save that failed) and stays until the player answers it, whatever request comes meanwhile.
    void RequestClose() { m_bClosing = true; }
    bool Closing() const { return m_bClosing; }
    // Closes the innermost run for the request: a message box as its Escape key, the application's main window
    // with the application's close command, any other window with IDCANCEL. False when it had been closed.
    bool CloseTop(MessageQueue& queue);

    // Called before any modal run starts: an open drop-down menu closes itself here.
    int AddStartListener(std::function<void()> listener);
    void RemoveStartListener(int token) { m_listeners.erase(token); }
    void NotifyStart() const;

private:
    std::vector<ModalRun*> m_runs;
    bool m_bClosing = false;
    bool m_bLeaving = false;  // the main window has the close command
    std::map<int, std::function<void()>> m_listeners;
    int m_nextToken = 1;
};

}
