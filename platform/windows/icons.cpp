// SPDX-License-Identifier: MIT
// Drawing the executable's icons over what a control has painted.
#include "platform/windows/internal/icons.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/internal/window_system.h"

void DrawLayerIcon(HDC dc, HICON icon, int x, int y, int size)
{
    const platform::system::DibImage* image = platform::system::IconImageOfSize(icon, size);
    if (!image)
        return;
    const platform::Surface& px = image->pixels;
    const int w = px.width;
    const int h = px.height;
    // Read what lies under the icon, put the opaque pixels over it, copy the result back.
    CBitmap under;
    under.Attach(CreateCompatibleBitmap(dc, w, h));
    CBitmap out;  // made below; deleted after the DC it is selected into
    platform::MemoryDC mem(dc);
    HGDIOBJ old = mem.SelectObject(under.GetSafeHandle());
    BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
    mem.SelectObject(old);
    const platform::Surface* read = platform::gdi::BitmapPixels(under);
    platform::Surface mixed = read ? *read : platform::Surface(w, h, 0xFFFFFF);
    under.DeleteObject();
    for (int yy = 0; yy < h && yy < mixed.height; ++yy)
        for (int xx = 0; xx < w && xx < mixed.width; ++xx) {
            const size_t at = static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx);
            if (at >= image->opaque.size() || image->opaque[at] != 0)
                mixed.at(xx, yy) = px.at(xx, yy);
        }
    out.Attach(platform::gdi::CreateBitmapFromSurface(std::move(mixed), 32));
    old = mem.SelectObject(out.GetSafeHandle());
    BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}
