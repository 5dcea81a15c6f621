// SPDX-License-Identifier: MIT
// CWnd's painting: invalidation, repainting at once, the background and device contexts on its client area.
#include "platform/windows/wnd.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/internal/window_system.h"

using platform::WindowData;
using platform::WindowSystem;

void CWnd::Invalidate(BOOL)
{
    WindowSystem::Get().Display().InvalidateWindow(this);
}

void CWnd::InvalidateRect(const CRect* clientRect, BOOL)
{
    if (!clientRect) {
        Invalidate();
        return;
    }
    if (!platform::EffectivelyVisible(this))
        return;
    CRect r = *clientRect;
    ClientToScreen(&r);
    WindowSystem::Get().Display().InvalidateScreen(r.Intersect(platform::VisibleClip(this)));
}

void CWnd::UpdateWindow()
{
    WindowSystem::Get().Display().PaintDirty();
}

void CWnd::EraseBackground(HDC dc)
{
    CRect r;
    GetClientRect(&r);
    platform::FillSolid(dc, r, RGB(255, 255, 255));
}

HDC CWnd::GetDC()
{
    WindowData& d = *m_data;
    if (!d.created())
        return nullptr;
    const CRect client = platform::ClientScreenRect(this);
    CRect clip;
    if (d.paintDC) {
        // Inside its own paint, the window may draw only where it is being repainted.
        clip = d.paintClip;
    } else if (WindowSystem::Get().Display().PaintingRect()) {
        // Another window's paint draws here: within what is being repainted, and asking for no new round, which
        // would start the same paint again.
        clip = platform::EffectivelyVisible(this)
            ? platform::VisibleClip(this).Intersect(client).Intersect(*WindowSystem::Get().Display().PaintingRect())
            : CRect();
    } else {
        clip = platform::EffectivelyVisible(this) ? platform::VisibleClip(this).Intersect(client) : CRect();
        // Drawing outside the compositor may cover windows above: they are repainted over it.
        WindowSystem::Get().Display().InvalidateScreen(clip);
    }
    HDC dc = platform::gdi::CreateSurfaceDC(WindowSystem::Get().Display().Screen(), client.TopLeft(), clip);
    if (d.font)
        SelectObject(dc, d.font);
    return dc;
}

int CWnd::ReleaseDC(HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}
