// SPDX-License-Identifier: MIT
// The device's graphics operations as the game code calls them: bitmaps, brushes, device contexts, copies, text.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>

// Handles are small numbers into the layer's object table, never reused, so a stale or doubly deleted
// handle is harmless: it finds nothing.
template <class Tag> struct GdiHandle {
    std::uint32_t id = 0;
    constexpr GdiHandle() = default;
    constexpr GdiHandle(std::nullptr_t) {}
    constexpr explicit GdiHandle(std::uint32_t value) : id(value) {}
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const GdiHandle&) const = default;
    constexpr bool operator==(std::nullptr_t) const { return id == 0; }
};

using HBITMAP = GdiHandle<struct BitmapTag>;
using HBRUSH = GdiHandle<struct BrushTag>;
using HFONT = GdiHandle<struct FontTag>;
using HDC = GdiHandle<struct DcTag>;

// Any selectable or deletable object.
struct HGDIOBJ {
    std::uint32_t id = 0;
    constexpr HGDIOBJ() = default;
    constexpr HGDIOBJ(std::nullptr_t) {}
    constexpr HGDIOBJ(HBITMAP h) : id(h.id) {}
    constexpr HGDIOBJ(HBRUSH h) : id(h.id) {}
    constexpr HGDIOBJ(HFONT h) : id(h.id) {}
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const HGDIOBJ&) const = default;
    constexpr bool operator==(std::nullptr_t) const { return id == 0; }
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int BITSPIXEL = 12;

// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;

// Device contexts. A null HDC given to CreateCompatibleDC means the screen.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);

// Bitmaps and brushes. A compatible bitmap takes the bit depth of the DC's selected bitmap (32 for the screen);
// every bitmap stores 32-bit pixels and records the depth it was asked for.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);    // keeps its own copy of the pattern
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns what was selected before, or null
BOOL DeleteObject(HGDIOBJ object);             // safe on null, on a deleted handle, and on a selected object
int GetObject(HBITMAP bitmap, BITMAP* out);    // bytes written (sizeof(BITMAP)), or 0

// Copies. Only SRCCOPY is supported: the plain source copy.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop);

// Filling. A pattern brush tiles from the origin of the device context it paints (a control's top-left).
int FillRect(HDC dc, const CRect* rect, HBRUSH brush);

// Text state and output.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
HFONT CreateFontPixels(int pixelHeight);                              // an em size in pixels of the device font
int DrawText(HDC dc, const CString& text, CRect* rect, UINT format);  // returns the height drawn
BOOL TextOut(HDC dc, int x, int y, const CString& text);
CSize GetTextExtent(HDC dc, const CString& text);
