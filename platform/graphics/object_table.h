// SPDX-License-Identifier: MIT
// The graphics layer's own view of the objects behind handles, shared by its copy, fill and text code.
#pragma once

#include "platform/graphics/gdi_objects.h"

#include <memory>
#include <optional>

namespace platform::gdi::detail {

constexpr int kDefaultFontPixels = 12;

struct BitmapData {
    Surface surface;
    int bitsPerPixel = 32;
};

struct BrushData {
    Pixel color = 0;
    // A pattern brush holds its own pixels, so deleting the bitmap it came from changes nothing.
    std::shared_ptr<const Surface> pattern;
};

struct DcData {
    bool memory = false;
    // Memory DC: the selected bitmap's storage, kept alive here even after its handle was deleted.
    std::shared_ptr<BitmapData> bitmap;
    HBITMAP bitmapHandle;
    // Surface DC: a surface owned elsewhere.
    Surface* target = nullptr;
    CPoint origin;
    CRect clip;

    HBRUSH brush;
    HFONT font;
    int fontPixels = kDefaultFontPixels;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

// Where a DC draws: the surface, the DC's origin in it and the clip (surface coordinates, inside the surface).
struct Target {
    Surface* surface = nullptr;
    CPoint origin;
    CRect clip;
};

DcData* FindDc(HDC dc);
const BrushData* FindBrush(HBRUSH brush);
std::optional<Target> DrawTarget(HDC dc);
HFONT NewFont(int pixelHeight);

}
