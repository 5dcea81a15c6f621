// SPDX-License-Identifier: MIT
// What the rest of the platform layer (windows, decoder, backends) needs from the graphics objects behind the handles.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/graphics/surface.h"

#include <memory>

namespace platform::gdi {

enum class ObjectKind { Bitmap, Brush, Font, DC };

// Live objects of one kind: tests prove with these that a dialog leaves nothing behind.
int LiveObjects(ObjectKind kind);

// A bitmap made from pixels, recording the bit depth it was asked for (the decoder and resource bitmaps use it).
HBITMAP CreateBitmapFromSurface(Surface pixels, int bitsPerPixel);

// The pixels of a live bitmap, or null. The pointer stays valid while the bitmap lives.
const Surface* BitmapPixels(HBITMAP bitmap);

// Fills `rect` of `dc` with one colour: the window layer's backgrounds, borders and bars.
void FillSolid(HDC dc, const CRect& rect, COLORREF color);

// A device context that draws into a surface that somebody else owns (the device screen), with its origin at
// `origin` of that surface and everything outside `clip` (surface coordinates) left untouched. Window and paint
// device contexts are made this way by the window layer; the surface must outlive the context.
HDC CreateSurfaceDC(Surface& target, CPoint origin, CRect clip);

// The font a dialog asks for; SelectObject puts it into a device context for DrawText.
HFONT DeviceFont(int pixelHeight);

}
