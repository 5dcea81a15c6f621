// SPDX-License-Identifier: MIT
// CStatic: text, picture and icon labels; they take no stylus input and ask their parent for their colours.
#pragma once

#include "platform/windows/wnd.h"

// Static styles (low bits of the style).
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;  // left-aligned on one line per paragraph, never wrapped
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;

// Painting: the parent is asked first (WM_CTLCOLOR, CTLCOLOR_STATIC); when it gives no brush the request is
// reflected to the control itself (CtlColor); the brush paints the background, and with no brush from either the
// dialog's white is painted. The text colour, background mode and colour set in the answer apply to the text.
// Text breaks lines only at spaces (SS_LEFTNOWORDWRAP: never), is top-aligned and clipped; a line too wide for
// the control starts at its left edge whatever the alignment, so it loses its end, never its start.
// A picture static draws its bitmap at (0, 0) and nothing where it has none; an icon static draws the 32x32 image.
class CStatic : public CWnd {
public:
    CStatic();
    ~CStatic() override;

    // A child static of `parent` (WS_CHILD is implied).
    BOOL Create(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0xFFFF);

    // Returns the previous bitmap. The caller keeps ownership of both, as on the device.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    using CWnd::SetIcon;
    HICON SetIcon(HICON icon);  // for SS_ICON
    HICON GetIcon() const;

protected:
    void DefWindowProc(platform::Message& msg) override;
    bool TakesStylusInput() const override { return false; }
    void OnAttach(CWnd& placeholder) override;
    void EraseBackground(HDC) override {}

private:
    HBITMAP m_hBitmap;
    HICON m_hIcon = nullptr;
};
