// SPDX-License-Identifier: MIT
// The owning graphics wrappers and the paint context of a window.
#include "platform/windows/gdi_wrappers.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/internal/window_system.h"

CDC::~CDC()
{
    if (m_bOwned)
        DeleteDC();
}

// An owned context is deleted before the new one is made; an attached one is simply replaced and
// stays with its owner. Ownership follows success, so after a failed creation the wrapper is empty
// and the destructor has nothing to delete.
BOOL CDC::CreateCompatibleDC(CDC* reference)
{
    if (m_bOwned)
        DeleteDC();
    m_hDC = ::CreateCompatibleDC(reference ? reference->m_hDC : HDC());
    m_bOwned = static_cast<bool>(m_hDC);
    return m_bOwned ? TRUE : FALSE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // An attached context is only forgotten: the call returns FALSE, yet the wrapper is empty
    // afterwards.
    BOOL ok = m_bOwned ? ::DeleteDC(m_hDC) : FALSE;
    m_hDC = nullptr;
    m_bOwned = false;
    return ok;
}

void CDC::Attach(HDC dc)
{
    if (m_bOwned)
        DeleteDC();
    m_hDC = dc;
    m_bOwned = false;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return dc;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    platform::WindowData& d = wnd->LayerData();
    // Set while WM_PAINT is being handled. The context is borrowed then, and m_bOwnDC stays false
    // so that the destructor does not release it.
    if (d.paintDC) {
        Attach(d.paintDC);
        return;
    }
    // Called outside a paint message: paint the client area the same way; the compositor then repaints it in
    // full stacking order before anything is presented.
    Attach(wnd->GetDC());
    m_bOwnDC = true;
}

CPaintDC::~CPaintDC()
{
    // Detaching first leaves the base destructor a null handle, so the context is given back at
    // most once, through ReleaseDC.
    HDC dc = Detach();
    if (m_bOwnDC)
        m_pWnd->ReleaseDC(dc);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    // The old brush goes first, so a failed creation leaves the wrapper empty, not with its former
    // brush.
    DeleteObject();
    m_hBrush = ::CreateSolidBrush(color);
    return m_hBrush ? TRUE : FALSE;
}

BOOL CBrush::CreatePatternBrush(HBITMAP pattern)
{
    DeleteObject();
    m_hBrush = ::CreatePatternBrush(pattern);
    return m_hBrush ? TRUE : FALSE;
}

BOOL CBrush::DeleteObject()
{
    if (!m_hBrush)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hBrush);
    m_hBrush = nullptr;
    return ok;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    DeleteObject();
    m_hBitmap = ::CreateCompatibleBitmap(dc ? dc->m_hDC : HDC(), width, height);
    return m_hBitmap ? TRUE : FALSE;
}

void CBitmap::Attach(HBITMAP bitmap)
{
    DeleteObject();
    m_hBitmap = bitmap;
}

HBITMAP CBitmap::Detach()
{
    HBITMAP b = m_hBitmap;
    m_hBitmap = nullptr;
    return b;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_hBitmap)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    return ok;
}
