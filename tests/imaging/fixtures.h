// SPDX-License-Identifier: MIT
// Paths and bytes of the test pictures, and a memory DC to draw them into.
#pragma once

#include "platform/base/cstring.h"
#include "platform/graphics/gdi_objects.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string DataPath(const std::string& name)
{
    return std::string(ZELLIK_IMAGING_DATA) + "/" + name;
}

inline std::vector<BYTE> DataBytes(const std::string& name)
{
    std::ifstream in(DataPath(name), std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A memory DC holding its own bitmap, filled with one colour.
struct Target {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ stock;

    Target(int w, int h, COLORREF fill)
    {
        bitmap = CreateCompatibleBitmap(dc, w, h);
        stock = SelectObject(dc, bitmap);
        HBRUSH b = CreateSolidBrush(fill);
        CRect all(0, 0, w, h);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    ~Target()
    {
        SelectObject(dc, stock);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    platform::Pixel at(int x, int y) const { return platform::gdi::BitmapPixels(bitmap)->at(x, y); }
};
