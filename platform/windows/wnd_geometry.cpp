// SPDX-License-Identifier: MIT
// CWnd's place and state: its rectangles, coordinate changes, moving, centring, showing and enabling.
#include "platform/windows/wnd.h"

#include "platform/windows/internal/window_system.h"
#include "platform/windows/window_system.h"

using platform::WindowData;
using platform::WindowSystem;

// Reports where a window stands and changes its place, visibility and enabled state. A child's
// stored rectangle is relative to its parent's client area, so the conversions ask
// ClientScreenRect for the current screen position at each call, and moving a parent needs no
// change to its children. Changes that show on the screen also invalidate the window, and for
// moving and hiding this must happen before the state changes.
void CWnd::GetWindowRect(CRect* rect) const
{
    *rect = platform::ScreenRect(this);
}

void CWnd::GetClientRect(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    *rect = CRect(0, 0, c.Width(), c.Height());
}

void CWnd::ScreenToClient(CPoint* point) const
{
    CRect c = platform::ClientScreenRect(this);
    // With the client area starting at x = 10, screen x 15 becomes client x 5; ClientToScreen adds
    // the 10 back.
    point->x -= c.left;
    point->y -= c.top;
}

void CWnd::ScreenToClient(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    rect->OffsetRect(-c.left, -c.top);
}

void CWnd::ClientToScreen(CPoint* point) const
{
    CRect c = platform::ClientScreenRect(this);
    point->x += c.left;
    point->y += c.top;
}

void CWnd::ClientToScreen(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    rect->OffsetRect(c.left, c.top);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    // Right and bottom lie just outside the window: x 10 and width 50 give right 60.
    MoveWindow(CRect(x, y, x + width, y + height), repaint);
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    WindowData& d = *m_data;
    if (d.rect == rect)
        return;
    // Where it stood must be repainted by what lies under it, whatever `repaint` says.
    WindowSystem::Get().Display().InvalidateWindow(this);
    d.rect = rect;
    if (repaint)
        WindowSystem::Get().Display().InvalidateWindow(this);
}

void CWnd::CenterWindow(CWnd*)
{
    WindowData& d = *m_data;
    if (d.child || d.fullScreenDialog)
        return;
    const CRect& work = platform::kWorkArea;
    const int w = d.rect.Width();
    const int h = d.rect.Height();
    // The work area is 240 by 268 and starts at y 26, so a 200 by 100 window lands at x 20, y 26 +
    // 84 = 110. A window wider than the area gets a negative x.
    const int x = work.left + (work.Width() - w) / 2;
    const int y = work.top + (work.Height() - h) / 2;
    MoveWindow(x, y, w, h, TRUE);
}

BOOL CWnd::ShowWindow(int command)
{
    WindowData& d = *m_data;
    const BOOL was = d.visible ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    // Asking for the state it already has invalidates nothing.
    if (!d.created() || d.visible == show)
        return was;
    if (!show) {
        // Invalidated while the window still counts as visible; showing does it in the opposite
        // order for the same reason.
        WindowSystem::Get().Display().InvalidateWindow(this);
        d.visible = false;
        // A hidden window keeps neither the focus nor the stylus.
        CWnd* f = WindowSystem::Get().Input().Focus();
        // Climbs from the focused window, so focus on a descendant is dropped too. It stops at a
        // top-level window, so hiding an owner leaves the focus in a dialog it owns.
        for (CWnd* w = f; w; w = w->LayerData().child ? w->LayerData().parent : nullptr)
            if (w == this) {
                WindowSystem::Get().Input().SetFocus(nullptr);
                break;
            }
    } else {
        d.visible = true;
        WindowSystem::Get().Display().InvalidateWindow(this);
    }
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    return platform::EffectivelyVisible(this) ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    WindowData& d = *m_data;
    const BOOL wasDisabled = d.enabled ? FALSE : TRUE;
    // Compared as bool, so any nonzero value means enable, and only a real change repaints.
    if (d.enabled != (enable != FALSE)) {
        d.enabled = enable != FALSE;
        Invalidate();
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_data->enabled ? TRUE : FALSE;
}
