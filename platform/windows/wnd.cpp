// SPDX-License-Identifier: MIT
// CWnd: creation, destruction, taking over a template control, and the window tree with its child lookup.
#include "platform/windows/wnd.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/internal/window_system.h"

#include <algorithm>

using platform::Message;
using platform::WindowData;
using platform::WindowSystem;

// Creates and destroys windows, and lets one object take another's place in the tree. A window's
// handle is known to the registry, the timers and the input state, while its pointer stands in
// either its parent's child list or the top-level list. CreateEx, DestroyWindow and
// SubclassDlgItem must therefore change all of these together. Handlers can run in the middle of
// destruction, so the code there looks windows up again by handle.
CWnd::CWnd() : m_data(std::make_unique<WindowData>(this)) {}

CWnd::~CWnd()
{
    // The derived parts are gone by now, so only CWnd's own handling runs for the WM_DESTROY sent here.
    DestroyWindow();
}

WindowData& CWnd::LayerData() const
{
    return *m_data;
}

BOOL CWnd::CreateEx(DWORD style, const CString& text, const CRect& rect, CWnd* parent, UINT id, DWORD exStyle)
{
    WindowData& d = *m_data;
    if (d.created())
        return FALSE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !parent->GetSafeHwnd()))
        return FALSE;
    // A missing owner is no error, unlike a missing parent: the window is then created without
    // one.
    if (parent && !parent->GetSafeHwnd())
        parent = nullptr;
    d.hwnd = WindowSystem::Get().Windows().Register(this);
    d.child = child;
    d.parent = parent;
    // Visibility is kept in d.visible, and GetStyle adds WS_VISIBLE back from there.
    d.style = style & ~WS_VISIBLE;
    d.exStyle = exStyle;
    d.rect = rect;
    d.text = text;
    d.id = id;
    d.enabled = !(style & WS_DISABLED);
    d.visible = false;
    if (child) {
        d.font = parent->LayerData().font;
        // Later children lie below the earlier ones.
        parent->LayerData().children.push_back(this);
    } else {
        d.font = platform::gdi::DeviceFont(12);
        WindowSystem::Get().Windows().AddTopLevel(this);
    }
    // Shown last, since ShowWindow ignores a window that is not created and invalidates it at its
    // final place.
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    WindowData& d = *m_data;
    if (!d.created())
        return FALSE;
    // Kept apart because the handler below may destroy this window and reset d.hwnd; the lookup
    // after it needs the old handle.
    const HWND self = d.hwnd;
    WindowSystem::Get().Display().InvalidateWindow(this);
    Message msg { WM_DESTROY, 0, 0, 0, 0 };
    WindowProc(msg);
    if (!WindowSystem::Get().Find(self))
        return TRUE;  // destroyed from inside its own handler
    // Owned top-level windows go with their owner, as do the children.
    std::vector<CWnd*> owned;
    // Collected first, because each DestroyWindow removes its window from the list walked here.
    for (CWnd* w : WindowSystem::Get().Windows().TopLevels())
        if (w->LayerData().parent == this)
            owned.push_back(w);
    for (CWnd* w : owned)
        if (WindowSystem::Get().Find(w->GetSafeHwnd()))
            w->DestroyWindow();
    // A copy, since each child erases itself from d.children as it goes.
    std::vector<CWnd*> kids = d.children;
    for (CWnd* c : kids)
        if (WindowSystem::Get().Find(c->GetSafeHwnd()))
            c->DestroyWindow();
    // Done after the handlers, so that a timer started during WM_DESTROY goes too.
    WindowSystem::Get().Timers().KillAll(self);
    WindowSystem::Get().Input().Forget(self);
    // An owned top-level window has a parent as well, so d.child decides which list holds it.
    if (d.child && d.parent)
        std::erase(d.parent->LayerData().children, this);
    else
        WindowSystem::Get().Windows().RemoveTopLevel(this);
    WindowSystem::Get().Windows().Unregister(self);
    d.hwnd = nullptr;
    d.children.clear();
    d.visible = false;
    // Moved out first, so the control destructors do not run while the window's own list is being
    // cleared.
    auto controls = std::move(d.ownedControls);
    controls.clear();
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const
{
    return m_data->hwnd;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return WindowSystem::Get().Find(hwnd);
}

CWnd* CWnd::GetParent() const
{
    return m_data->parent;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // If ids repeat, the earliest child in the list wins.
    for (CWnd* c : m_data->children)
        if (static_cast<int>(c->LayerData().id) == id)
            return c;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(m_data->id);
}

DWORD CWnd::GetStyle() const
{
    return m_data->style | (m_data->visible ? WS_VISIBLE : 0) | (m_data->enabled ? 0 : WS_DISABLED);
}

DWORD CWnd::GetExStyle() const
{
    return m_data->exStyle;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    WindowData& d = *m_data;
    if (d.created() || !parent || !parent->GetSafeHwnd())
        return FALSE;
    CWnd* old = parent->GetDlgItem(static_cast<int>(id));
    if (!old || old == this)
        return FALSE;
    WindowData& o = old->LayerData();
    // A new handle, not the placeholder's: messages still queued for the old one find no window
    // and are dropped by the loop.
    d.hwnd = WindowSystem::Get().Windows().Register(this);
    d.child = o.child;
    d.parent = o.parent;
    d.style = o.style;
    d.exStyle = o.exStyle;
    d.rect = o.rect;
    d.text = o.text;
    d.id = o.id;
    d.visible = o.visible;
    d.enabled = o.enabled;
    d.font = o.font;
    auto& siblings = parent->LayerData().children;
    // Replaced in place, which keeps the position in the stacking order.
    std::replace(siblings.begin(), siblings.end(), old, this);
    // Asked before Forget and Unregister below cut the placeholder off.
    const bool hadFocus = WindowSystem::Get().Input().Focus() == old;
    // Runs while the placeholder is still whole, so an override can read its state.
    OnAttach(*old);
    // The placeholder leaves quietly: it never was anything but the template's stand-in.
    WindowSystem::Get().Timers().KillAll(o.hwnd);
    WindowSystem::Get().Input().Forget(o.hwnd);
    WindowSystem::Get().Windows().Unregister(o.hwnd);
    // Without a handle, the DestroyWindow in the placeholder's destructor has nothing to do and
    // sends no WM_DESTROY.
    o.hwnd = nullptr;
    auto& owned = parent->LayerData().ownedControls;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const std::unique_ptr<CWnd>& p) { return p.get() == old; });
    // This deletes the placeholder, so neither old nor o may be used from here on.
    if (it != owned.end())
        owned.erase(it);
    if (hadFocus)
        WindowSystem::Get().Input().TakeOverFocus(d.hwnd);
    Invalidate();
    return TRUE;
}

void CWnd::OnAttach(CWnd&) {}
