// SPDX-License-Identifier: MIT
// Modal runs: each a nested loop over the window system's one loop, the stack of them, and a close passing through.
#include "platform/windows/internal/window_system.h"

#include "platform/windows/app.h"

#include <algorithm>

namespace platform {

ModalRun::ModalRun(CWnd& wnd) : m_wnd(wnd), m_hwnd(wnd.GetSafeHwnd()), m_pOuter(wnd.LayerData().modalRun)
{
    wnd.LayerData().modalRun = this;
}

ModalRun::~ModalRun()
{
    if (m_wnd.LayerData().modalRun == this)
        m_wnd.LayerData().modalRun = m_pOuter;
}

int ModalRun::Exec()
{
    if (m_bEnded)
        return m_nResult;
    WindowSystem& ws = WindowSystem::Get();
    ws.Modal().Push(*this);
    struct Pop {
        ModalRun& run;
        ~Pop() { WindowSystem::Get().Modal().Pop(run); }
    } pop { *this };
    // Input may have been captured or pressed by a window that is now below us.
    ws.Input().DropPresses();
    ws.Pump([&] { return !ws.Find(m_hwnd) || m_bEnded; }, true);
    return ws.Find(m_hwnd) ? m_nResult : -1;
}

void ModalRun::End(int result)
{
    m_nResult = result;
    m_bEnded = true;
}

bool ModalRun::TakeCloseRequest()
{
    if (m_bCloseHandled || m_bSpared)
        return false;
    m_bCloseHandled = true;
    return true;
}

void ModalStack::Push(ModalRun& run)
{
    // What leaving opens (the box of a save that failed) is the player's to read and answer.
    if (m_bLeaving)
        run.SpareFromClose();
    m_runs.push_back(&run);
}

void ModalStack::Pop(ModalRun& run)
{
    std::erase(m_runs, &run);
    // A close request concerns the runs that were running; once all have ended it is spent.
    if (m_runs.empty()) {
        m_bClosing = false;
        m_bLeaving = false;
    }
}

bool ModalStack::CloseTop(MessageQueue& queue)
{
    if (m_runs.empty() || !m_runs.back()->TakeCloseRequest())
        return false;
    CWnd& top = m_runs.back()->Window();
    const WindowData& d = top.LayerData();
    CWinApp* app = AfxGetApp();
    if (d.messageBox) {
        Message msg { WM_KEYDOWN, VK_ESCAPE, 0, 0, 0 };
        top.WindowProc(msg);
    } else if (app && app->m_pMainWnd == &top) {
        queue.Post(d.hwnd, Message { WM_COMMAND, app->GetCloseCommand(), 0, 0, 0 });
        m_bLeaving = true;
    } else {
        // A dialog that does not answer the close itself is cancelled (CDialog's default).
        queue.Post(d.hwnd, Message { WM_CLOSE, 0, 0, 0, 0 });
    }
    return true;
}

int ModalStack::AddStartListener(std::function<void()> listener)
{
    const int token = m_nextToken++;
    m_listeners[token] = std::move(listener);
    return token;
}

void ModalStack::NotifyStart() const
{
    auto listeners = m_listeners;  // a listener may remove itself
    for (auto& [token, fn] : listeners)
        if (fn)
            fn();
}

int AddModalStartListener(std::function<void()> listener)
{
    return WindowSystem::Get().Modal().AddStartListener(std::move(listener));
}

void RemoveModalStartListener(int token)
{
    WindowSystem::Get().Modal().RemoveStartListener(token);
}

}
