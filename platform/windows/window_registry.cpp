// SPDX-License-Identifier: MIT
// The registry of live windows and the geometry of a window on the screen.
#include "platform/windows/internal/window_registry.h"

#include "platform/windows/internal/window_data.h"
#include "platform/windows/window_system.h"

#include <algorithm>

namespace platform {

// Maps handles to live windows and works out where a window stands on the screen. ScreenRect and
// ClientScreenRect call each other up the parent chain, each child adding its parent's client
// origin, until a window that is no child ends the recursion.
HWND WindowRegistry::Register(CWnd* wnd)
{
    HWND h(m_nextHwnd++);
    m_windows[h.id] = wnd;
    return h;
}

void WindowRegistry::Unregister(HWND hwnd)
{
    m_windows.erase(hwnd.id);
}

CWnd* WindowRegistry::Find(HWND hwnd) const
{
    auto it = m_windows.find(hwnd.id);
    return it == m_windows.end() ? nullptr : it->second;
}

void WindowRegistry::RemoveTopLevel(CWnd* wnd)
{
    std::erase(m_topLevels, wnd);
}

CRect ScreenRect(const CWnd* wnd)
{
    const WindowData& d = wnd->LayerData();
    CRect r = d.rect;
    if (d.child && d.parent) {
        CRect pc = ClientScreenRect(d.parent);
        r.OffsetRect(pc.left, pc.top);
    }
    return r;
}

CRect ClientScreenRect(const CWnd* wnd)
{
    const WindowData& d = wnd->LayerData();
    CRect r = ScreenRect(wnd);
    // One pixel goes on each side, so 10..20 becomes 11..19. The max keeps a tiny window from
    // turning inside out: 10..11 becomes the empty 11..11.
    if (!d.child && (d.style & WS_BORDER))
        r = CRect(r.left + 1, r.top + 1, std::max(r.left + 1, r.right - 1), std::max(r.top + 1, r.bottom - 1));
    return r;
}

CRect VisibleClip(const CWnd* wnd)
{
    CRect r = ScreenRect(wnd);
    // Only a child is clipped by its parent; an owner does not clip its top-level windows.
    for (const WindowData* d = &wnd->LayerData(); d->child && d->parent; d = &d->parent->LayerData())
        r = r.Intersect(ClientScreenRect(d->parent));
    return r.Intersect(CRect(0, 0, kScreenWidth, kScreenHeight));
}

bool EffectivelyVisible(const CWnd* wnd)
{
    for (const WindowData* d = &wnd->LayerData();; d = &d->parent->LayerData()) {
        if (!d->created() || !d->visible)
            return false;
        // The walk ends at the top-level window, so a hidden owner does not hide what it owns.
        if (!d->child || !d->parent)
            return true;
    }
}

CWnd* TopLevelOf(CWnd* wnd)
{
    while (wnd && wnd->LayerData().child && wnd->LayerData().parent)
        wnd = wnd->LayerData().parent;
    return wnd;
}

}
