// SPDX-License-Identifier: MIT
// Small owning wrappers over graphics handles: device contexts, the paint context of a window, brushes, bitmaps.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/windows/wnd.h"

// A device context; a CDC made by CreateCompatibleDC deletes it on destruction, an attached one does not.
class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL CreateCompatibleDC(CDC* reference);  // null reference: the screen
    BOOL DeleteDC();
    void Attach(HDC dc);
    HDC Detach();

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : HDC(), sx, sy, rop);
    }
    int FillRect(const CRect* rect, HBRUSH brush) { return ::FillRect(m_hDC, rect, brush); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int DrawText(const CString& text, CRect* rect, UINT format) { return ::DrawText(m_hDC, text, rect, format); }

private:
    bool m_bOwned = false;
};

namespace platform {

// A memory device context compatible with `reference` (null: the screen), deleted on destruction.
class MemoryDC : public CDC {
public:
    explicit MemoryDC(HDC reference)
    {
        CDC ref;
        ref.Attach(reference);
        CreateCompatibleDC(&ref);
    }
};

}

// Begins painting a window and ends it on destruction. Inside WM_PAINT it gives the compositor's context for the
// area being repainted; called directly, outside a paint message, it paints the window's client area the same way
// (and the area is repainted in full order before the next present).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    CWnd* m_pWnd = nullptr;
    bool m_bOwnDC = false;
};

// A brush deleted on destruction.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    ~CBrush() { DeleteObject(); }
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreatePatternBrush(HBITMAP pattern);
    BOOL DeleteObject();
    HBRUSH GetSafeHandle() const { return m_hBrush; }
    operator HBRUSH() const { return m_hBrush; }

private:
    HBRUSH m_hBrush;
};

// A bitmap deleted on destruction.
class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    operator HBITMAP() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap;
};
