// SPDX-License-Identifier: MIT
// CStatic: painting text, picture and icon statics after asking for their colours.
#include "platform/windows/static.h"

#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/internal/icons.h"
#include "platform/windows/internal/window_system.h"

// Paints a static by the type bits of its style, as a bitmap, an icon or text, after a colour
// request has supplied the background brush. SetBitmap and SetIcon swap the stored handle, request
// a repaint and hand back the earlier one.
CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, text, rect, parent, id);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    HBITMAP previous = m_hBitmap;
    m_hBitmap = bitmap;
    // Setting the same handle again does not repaint, so a caller that changed the bitmap's pixels
    // in place must invalidate the control itself.
    if (previous != bitmap)
        Invalidate();
    return previous;
}

HBITMAP CStatic::GetBitmap() const
{
    return m_hBitmap;
}

HICON CStatic::SetIcon(HICON icon)
{
    HICON previous = m_hIcon;
    m_hIcon = icon;
    Invalidate();
    return previous;
}

HICON CStatic::GetIcon() const
{
    return m_hIcon;
}

// Takes over the picture and icon of the static being replaced; a placeholder of another class
// leaves both handles unchanged.
void CStatic::OnAttach(CWnd& placeholder)
{
    if (auto* s = dynamic_cast<CStatic*>(&placeholder)) {
        m_hBitmap = s->m_hBitmap;
        m_hIcon = s->m_hIcon;
    }
}

void CStatic::DefWindowProc(platform::Message& msg)
{
    if (msg.message != WM_PAINT) {
        CWnd::DefWindowProc(msg);
        return;
    }
    HDC dc = LayerData().paintDC;
    if (!dc)
        return;
    CRect client;
    GetClientRect(&client);
    // Taken before the colour request, whose handlers may destroy this window. The lookup
    // afterwards then fails and painting stops before it touches the control again.
    const HWND self = GetSafeHwnd();
    HBRUSH brush = platform::ColorRequest(this, dc, CTLCOLOR_STATIC);
    if (!CWnd::FromHandle(self))
        return;
    // The type is a number, not a set of flags: SS_ICON (3) contains the bits of SS_CENTER and
    // SS_RIGHT, so it is compared whole. SS_NOPREFIX (0x80) lies outside the mask.
    const DWORD type = GetStyle() & SS_TYPEMASK;
    if (type == SS_BITMAP) {
        // Without a brush a picture static paints only its picture, so a view without one shows what is under it.
        if (brush)
            FillRect(dc, &client, brush);
        if (m_hBitmap) {
            BITMAP bm;
            // The bitmap is drawn at its own size, not stretched to the control; if its size
            // cannot be read, only the background appears.
            if (GetObject(m_hBitmap, &bm)) {
                platform::MemoryDC mem(dc);
                HGDIOBJ old = mem.SelectObject(m_hBitmap);
                BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                mem.SelectObject(old);
            }
        }
        return;
    }
    if (brush)
        FillRect(dc, &client, brush);
    else
        platform::FillSolid(dc, client, RGB(255, 255, 255));
    if (type == SS_ICON) {
        DrawLayerIcon(dc, m_hIcon, 0, 0, 32);
        return;
    }
    // Without SS_NOPREFIX DrawText drops the mnemonic ampersands, as the device's statics did.
    UINT format = (GetStyle() & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (type != SS_LEFTNOWORDWRAP)
        format |= DT_WORDBREAK;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    else
        format |= DT_LEFT;
    CRect r = client;
    DrawText(dc, GetWindowText(), &r, format);
}
