// SPDX-License-Identifier: MIT
// The shared drawing helpers of the command bar and its menus.
#include "platform/windows/commandbar/bar_look.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/gdi_wrappers.h"

namespace platform::commandbar {

// Measures and draws bar and menu text with one shared font, so a width from TextWidth fits what
// DrawLabel later paints. Both put the previously selected font back before they return.
int TextWidth(const CString& text)
{
    MemoryDC dc(nullptr);
    HGDIOBJ old = dc.SelectObject(gdi::DeviceFont(kFontPixels));
    int width = GetTextExtent(dc, text).cx;
    dc.SelectObject(old);
    return width;
}

void DrawLabel(HDC dc, const CString& text, CRect rect, COLORREF color, bool centred)
{
    HGDIOBJ old = SelectObject(dc, gdi::DeviceFont(kFontPixels));
    int height = GetTextExtent(dc, text).cy;
    // Moves only the local copy of the rectangle: with a height of 26 and 12-pixel text, the top
    // drops by 7.
    rect.top += (rect.Height() - height) / 2;
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, &rect, (centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

}
