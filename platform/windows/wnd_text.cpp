// SPDX-License-Identifier: MIT
// CWnd's text, font and icons; the main window's big icon is the desktop window's.
#include "platform/windows/wnd.h"

#include "platform/backend/backend.h"
#include "platform/system/resource_images.h"
#include "platform/windows/app.h"
#include "platform/windows/internal/window_data.h"

namespace {

// The richest 32x32 image of an icon, with its mask as opacity, for the desktop window.
void ShowAsDesktopIcon(const platform::system::IconData& icon)
{
    const platform::system::DibImage* best = nullptr;
    for (const auto& image : icon.images)
        if (image.pixels.width == 32 && image.pixels.height == 32 && (!best || image.bitsPerPixel > best->bitsPerPixel))
            best = &image;
    if (!best)
        return;
    platform::Surface withAlpha = best->pixels;
    for (size_t i = 0; i < withAlpha.pixels.size(); ++i) {
        const bool shows = i >= best->opaque.size() || best->opaque[i] != 0;
        withAlpha.pixels[i] = (withAlpha.pixels[i] & 0xFFFFFF) | (shows ? 0xFF000000u : 0u);
    }
    platform::CurrentBackend().SetWindowIcon(withAlpha);
}

}

void CWnd::SetWindowText(const CString& text)
{
    if (m_data->text == text)
        return;
    m_data->text = text;
    TextChanged();
    Invalidate();
}

void CWnd::GetWindowText(CString& text) const
{
    text = m_data->text;
}

CString CWnd::GetWindowText() const
{
    return m_data->text;
}

int CWnd::GetWindowTextLength() const
{
    return m_data->text.GetLength();
}

HFONT CWnd::GetFont() const
{
    return m_data->font;
}

void CWnd::SetFont(HFONT font, BOOL redraw)
{
    m_data->font = font;
    if (redraw)
        Invalidate();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    HICON& slot = bigIcon ? m_data->bigIcon : m_data->smallIcon;
    HICON previous = slot;
    slot = icon;
    // The application window's big icon is the desktop window's icon.
    CWinApp* app = AfxGetApp();
    if (bigIcon && icon && app && app->m_pMainWnd == this)
        ShowAsDesktopIcon(*icon);
    return previous;
}
