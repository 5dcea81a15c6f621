// SPDX-License-Identifier: MIT
// CWnd's messages: the map walk and default handling, send and post, timers, focus, capture, boxes, modal loops.
#include "platform/windows/wnd.h"

#include "platform/windows/dialog.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/msgbox.h"

using platform::Message;
using platform::WindowData;
using platform::WindowSystem;

namespace {

// Remembers the message being handled, so Default() can find it.
struct CurrentMessage {
    WindowData& data;
    // A stack, since a handler may send this window another message before it returns. The pointer
    // is to the caller's Message, so it is good only while that WindowProc call runs.
    CurrentMessage(WindowData& d, Message& m) : data(d) { data.current.push_back(&m); }
    ~CurrentMessage() { data.current.pop_back(); }
};

}

UINT CWnd::SetTimer(UINT id, UINT elapseMs, TIMERPROC)
{
    return WindowSystem::Get().Timers().Set(*this, id, elapseMs);
}

BOOL CWnd::KillTimer(UINT id)
{
    return WindowSystem::Get().Timers().Kill(m_data->hwnd, id) ? TRUE : FALSE;
}

int CWnd::MessageBox(const CString& text, const char16_t* caption, UINT type)
{
    // Null is passed on as null, so "no caption" stays distinct from an empty one.
    if (!caption)
        return platform::ShowMessageBox(this, text, nullptr, type);
    CString c(caption);
    return platform::ShowMessageBox(this, text, &c, type);
}

int CWnd::MessageBox(const CString& text, const CString* caption, UINT type)
{
    return platform::ShowMessageBox(this, text, caption, type);
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return platform::ShowMessageBox(this, text, &caption, type);
}

int CWnd::MessageBox(const CString& text, std::nullptr_t, UINT type)
{
    return platform::ShowMessageBox(this, text, nullptr, type);
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = WindowSystem::Get().Input().Focus();
    // A window that is not created leaves the focus where it is, yet the caller still learns who
    // has it.
    if (m_data->created())
        WindowSystem::Get().Input().SetFocus(this);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return WindowSystem::Get().Input().Focus();
}

CWnd* CWnd::SetCapture()
{
    CWnd* old = WindowSystem::Get().Input().Capture();
    WindowSystem::Get().Input().SetCapture(m_data->hwnd);
    return old;
}

CWnd* CWnd::GetCapture()
{
    return WindowSystem::Get().Input().Capture();
}

BOOL CWnd::ReleaseCapture()
{
    WindowSystem::Get().Input().ReleaseCapture();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_data->created())
        return 0;
    Message msg { message, wParam, lParam, 0, 0 };
    return WindowProc(msg);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_data->created())
        return FALSE;
    // Queued under the handle, not the object: the loop looks the window up on delivery and drops
    // the message if it finds none.
    WindowSystem::Get().Queue().Post(m_data->hwnd, Message { message, wParam, lParam, 0, 0 });
    return TRUE;
}

int CWnd::RunModalLoop()
{
    if (!m_data->created())
        return -1;
    platform::ModalRun run(*this);
    return run.Exec();
}

void CWnd::EndModalLoop(int result)
{
    // Without a running modal loop this does nothing.
    if (m_data->modalRun)
        m_data->modalRun->End(result);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // The virtual DoDataExchange does the transfer, and a failed check is remembered in dx, which
    // is read only after it returns.
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

const platform::MessageMap* CWnd::GetThisMessageMap()
{
    // The entry with a null call ends the table; WindowProc's inner loop stops on it.
    static const platform::MessageMapEntry entries[] = { { WM_NULL, 0, nullptr } };
    static const platform::MessageMap map { nullptr, entries };
    return &map;
}

const platform::MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

LRESULT CWnd::WindowProc(Message& msg)
{
    CurrentMessage current(*m_data, msg);
    // Walks from the most derived class to its bases. The first matching entry takes the message
    // and ends the walk, so a base handler or the default processing runs only if that handler
    // calls it.
    for (const platform::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const platform::MessageMapEntry* e = map->entries; e->call; ++e) {
            if (e->message != msg.message)
                continue;
            // Commands must match on id too: with wParam 1, an entry for id 2 is passed over and
            // the search goes on.
            if (msg.message == WM_COMMAND && e->id != static_cast<UINT>(msg.wParam))
                continue;
            e->call(this, msg);
            return msg.result;
        }
    }
    DefWindowProc(msg);
    return msg.result;
}

LRESULT CWnd::Default()
{
    // Outside any message there is nothing to process.
    if (m_data->current.empty())
        return 0;
    // The innermost message is the one being handled. DefWindowProc gets that message itself, so
    // changes a handler made to its own arguments have no effect here.
    Message& msg = *m_data->current.back();
    DefWindowProc(msg);
    return msg.result;
}

void CWnd::DefWindowProc(Message&)
{
    // A plain window does nothing by default; a colour request it does not answer is reflected by the caller.
}

void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnTimer(UINT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
HBRUSH CWnd::OnCtlColor(HDC, CWnd*, UINT)
{
    // A zero result means no brush was chosen; ColorRequest then sends the request to the control
    // itself.
    return HBRUSH(static_cast<std::uint32_t>(Default()));
}
HBRUSH CWnd::CtlColor(HDC, UINT)
{
    // Serves the reflected request, whose result ColorRequest returns even when it is zero.
    return HBRUSH(static_cast<std::uint32_t>(Default()));
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::FocusChanged(bool) {}
