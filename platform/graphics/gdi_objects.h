// SPDX-License-Identifier: MIT
// What the rest of the platform layer (windows, decoder, backends) needs from the graphics objects behind the handles.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/graphics/surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The text as shown without DT_NOPREFIX: "&&" is one ampersand, and a lone "&" (a mnemonic, which the device
// showed only as an underline) goes.
std::u16string StripPrefixes(std::u16string_view text);

// What a line holding nothing but spaces so far does with a word too wide to join it: DrawText breaks before the
// word (the spaces make a line of their own); a message box keeps the spaces in front of the word.
enum class LeadingSpaces { Break, Keep };

// One paragraph broken into lines at spaces, measured in the font selected into `dc`: a line takes words while
// it stays within `width`; a word wider than `width` stands alone on its line, unbroken. Without a valid DC the
// paragraph stays one line.
std::vector<std::u16string> WrapParagraph(HDC dc, std::u16string_view paragraph, int width, LeadingSpaces leading);

}
