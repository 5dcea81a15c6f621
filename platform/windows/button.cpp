// SPDX-License-Identifier: MIT
// Push buttons: the stylus press and release that make a command, and the two looks (plain grey, bitmap).
#include "platform/windows/button.h"

#include "platform/windows/bitmap_resource.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/internal/window_system.h"

// Turns stylus messages into a pressed state and, on a release inside the button, into a
// WM_COMMAND posted to the parent. DefWindowProc keeps that state and paints through the virtual
// DrawButton, so the plain and the bitmap button share the press handling and differ only in
// drawing. A bitmap button shows nothing until LoadBitmaps has succeeded, and SizeToContent needs
// that bitmap too.
CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, text, rect, parent, id);
}

void CButton::DefWindowProc(platform::Message& msg)
{
    switch (msg.message) {
    case WM_PAINT:
        if (HDC dc = LayerData().paintDC)
            DrawButton(dc, m_bPressed);
        return;
    case WM_LBUTTONDOWN:
        m_bTracking = true;
        m_bPressed = true;
        Invalidate();
        return;
    case WM_LBUTTONUP: {
        // An up with no down on this button before it is ignored, so it makes no command.
        if (!m_bTracking)
            return;
        m_bTracking = false;
        m_bPressed = false;
        Invalidate();
        CRect client;
        GetClientRect(&client);
        // Lifting the stylus outside the button takes the press back.
        if (client.PtInRect(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam))))
            if (CWnd* parent = GetParent())
                parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()));
        return;
    }
    default: CWnd::DefWindowProc(msg); return;
    }
}

void CButton::DrawButton(HDC dc, bool pressed)
{
    // The low four bits of the style hold the button type; types 0 and 1 both get the grey look
    // below.
    if ((GetStyle() & 0x0F) == BS_OWNERDRAW)
        return;
    CRect r;
    GetClientRect(&r);
    platform::FillSolid(dc, r, RGB(0, 0, 0));
    // Insetting the face by one pixel on each side leaves the black fill showing as the frame.
    CRect face(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    platform::FillSolid(dc, face, pressed ? RGB(128, 128, 128) : RGB(192, 192, 192));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, pressed ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int lineHeight = GetTextExtent(dc, u"Ay").cy;
    CRect text(face.left, face.top + (face.Height() - lineHeight) / 2, face.right, face.bottom);
    DrawText(dc, GetWindowText(), &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

CBitmapButton::CBitmapButton() = default;

CBitmapButton::~CBitmapButton() = default;

BOOL CBitmapButton::LoadBitmaps(const char16_t* normal, const char16_t*, const char16_t*, const char16_t*)
{
    // The old bitmap goes before the load is tried, so a failed load or a null name leaves the
    // button without a face.
    m_bmpNormal.DeleteObject();
    m_bmpNormal.Attach(normal ? LoadBitmapResource(normal) : HBITMAP());
    Invalidate();
    return m_bmpNormal.GetSafeHandle() ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm;
    if (!m_bmpNormal.GetSafeHandle() || !GetObject(m_bmpNormal.GetSafeHandle(), &bm))
        return;
    const CRect r = LayerData().rect;
    MoveWindow(r.left, r.top, bm.bmWidth, bm.bmHeight, TRUE);
}

void CBitmapButton::DrawButton(HDC dc, bool pressed)
{
    if (!m_bmpNormal.GetSafeHandle())
        return;
    BITMAP bm;
    if (!GetObject(m_bmpNormal.GetSafeHandle(), &bm))
        return;
    {
        platform::MemoryDC mem(dc);
        HGDIOBJ old = mem.SelectObject(m_bmpNormal.GetSafeHandle());
        // Pressed: the face moves one pixel down and right inside a dark frame.
        const int shift = pressed ? 1 : 0;
        BitBlt(dc, shift, shift, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
    if (pressed) {
        CRect r;
        GetClientRect(&r);
        // The shift leaves row 0 and column 0 uncovered by the bitmap; these two strips fill them.
        platform::FillSolid(dc, CRect(0, 0, r.right, 1), RGB(64, 64, 64));
        platform::FillSolid(dc, CRect(0, 0, 1, r.bottom), RGB(64, 64, 64));
    }
}
