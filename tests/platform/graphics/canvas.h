// SPDX-License-Identifier: MIT
// A memory DC with its own bitmap, for pixel tests; everything it made is released when it goes.
#pragma once

#include "platform/graphics/gdi_objects.h"

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ stock;

    Canvas(int w, int h, COLORREF fill = RGB(0, 0, 0))
        : dc(CreateCompatibleDC(nullptr)),
          bitmap(CreateCompatibleBitmap(dc, w, h)),
          stock(SelectObject(dc, bitmap))
    {
        HBRUSH b = CreateSolidBrush(fill);
        CRect all(0, 0, w, h);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    ~Canvas()
    {
        SelectObject(dc, stock);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const platform::Surface& pixels() const { return *platform::gdi::BitmapPixels(bitmap); }
    platform::Pixel at(int x, int y) const { return pixels().at(x, y); }
    void Set(int x, int y, COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        CRect r(x, y, x + 1, y + 1);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
};
