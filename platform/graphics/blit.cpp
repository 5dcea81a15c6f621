// SPDX-License-Identifier: MIT
// Block copies, stretch copies and rectangle fills between device contexts.
#include "platform/graphics/object_table.h"

#include <algorithm>
#include <vector>

using platform::Pixel;
using platform::Surface;
using platform::gdi::detail::DrawTarget;
using platform::gdi::detail::Target;

namespace {

// The source pixels a copy reads, taken out first so that a copy within one surface cannot read what it wrote.
struct SourceBlock {
    // After clipping this may be smaller than the area asked for, so callers must test against it
    // before calling at().
    CRect rect;  // source surface coordinates, inside the source's clip
    std::vector<Pixel> pixels;

    Pixel at(int x, int y) const
    {
        return pixels[static_cast<size_t>(y - rect.top) * static_cast<size_t>(rect.Width())
                      + static_cast<size_t>(x - rect.left)];
    }
};

SourceBlock ReadBlock(const Target& src, CRect rect)
{
    SourceBlock block;
    block.rect = rect.Intersect(src.clip);
    if (block.rect.IsRectEmpty())
        return block;
    const auto width = static_cast<size_t>(block.rect.Width());
    block.pixels.resize(width * static_cast<size_t>(block.rect.Height()));
    Pixel* out = block.pixels.data();
    for (int y = block.rect.top; y < block.rect.bottom; ++y, out += width) {
        const Pixel* row = &src.surface->at(block.rect.left, y);
        std::copy(row, row + width, out);
    }
    return block;
}

}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop)
{
    auto d = DrawTarget(dst);
    auto s = DrawTarget(src);
    if (!d || !s || rop != SRCCOPY || width < 0 || height < 0)
        return FALSE;
    CRect dstRect(x + d->origin.x, y + d->origin.y, x + d->origin.x + width, y + d->origin.y + height);
    dstRect = dstRect.Intersect(d->clip);
    if (dstRect.IsRectEmpty())
        return TRUE;
    // Map the clipped destination back to the source; pixels with no source stay as they were.
    int dx = (sx + s->origin.x) - (x + d->origin.x);
    int dy = (sy + s->origin.y) - (y + d->origin.y);
    CRect srcRect = dstRect;
    srcRect.OffsetRect(dx, dy);
    SourceBlock block = ReadBlock(*s, srcRect);
    if (block.rect.IsRectEmpty())
        return TRUE;
    const auto rowLength = static_cast<size_t>(block.rect.Width());
    const Pixel* in = block.pixels.data();
    for (int py = block.rect.top; py < block.rect.bottom; ++py, in += rowLength)
        std::copy(in, in + rowLength, &d->surface->at(block.rect.left - dx, py - dy));
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop)
{
    auto d = DrawTarget(dst);
    auto s = DrawTarget(src);
    if (!d || !s || rop != SRCCOPY || width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0)
        return FALSE;
    const int left = x + d->origin.x;
    const int top = y + d->origin.y;
    CRect dstRect = CRect(left, top, left + width, top + height).Intersect(d->clip);
    if (dstRect.IsRectEmpty())
        return TRUE;
    const int sLeft = sx + s->origin.x;
    const int sTop = sy + s->origin.y;
    SourceBlock block = ReadBlock(*s, CRect(sLeft, sTop, sLeft + swidth, sTop + sheight));
    // Nearest neighbour: each destination pixel takes the source pixel under its centre.
    for (int py = dstRect.top; py < dstRect.bottom; ++py) {
        long long j = py - top;
        int srcY = sTop + static_cast<int>((2 * j + 1) * sheight / (2LL * height));
        if (srcY < block.rect.top || srcY >= block.rect.bottom)
            continue;
        for (int px = dstRect.left; px < dstRect.right; ++px) {
            long long i = px - left;
            int srcX = sLeft + static_cast<int>((2 * i + 1) * swidth / (2LL * width));
            if (srcX < block.rect.left || srcX >= block.rect.right)
                continue;
            d->surface->at(px, py) = block.at(srcX, srcY);
        }
    }
    return TRUE;
}

namespace platform::gdi {

void FillSolid(HDC dc, const CRect& rect, COLORREF color)
{
    auto t = DrawTarget(dc);
    if (!t)
        return;
    CRect area = rect;
    area.OffsetRect(t->origin.x, t->origin.y);
    area = area.Intersect(t->clip);
    // Only the low 24 bits, the three colour channels, reach the conversion.
    const Pixel value = PixelFromColorRef(color & 0xFFFFFF);
    for (int py = area.top; py < area.bottom; ++py)
        for (int px = area.left; px < area.right; ++px)
            t->surface->at(px, py) = value;
}

}

// Returns 0 if the context, brush or rectangle is unusable, and 1 otherwise, even when clipping
// leaves nothing to paint.
int FillRect(HDC dc, const CRect* rect, HBRUSH brush)
{
    auto t = DrawTarget(dc);
    const auto* b = platform::gdi::detail::FindBrush(brush);
    if (!t || !b || !rect)
        return 0;
    CRect area = *rect;
    area.OffsetRect(t->origin.x, t->origin.y);
    area = area.Intersect(t->clip);
    for (int py = area.top; py < area.bottom; ++py) {
        for (int px = area.left; px < area.right; ++px) {
            Pixel value = b->color;
            // A pattern with no width or height falls back to the brush's plain colour, which also
            // keeps the remainders below from dividing by zero.
            if (b->pattern && b->pattern->width > 0 && b->pattern->height > 0) {
                // The pattern starts at the DC's own origin: a control's top-left, not the screen's.
                int lx = (px - t->origin.x) % b->pattern->width;
                int ly = (py - t->origin.y) % b->pattern->height;
                // The remainder keeps the sign of its left operand, so pixels left of or above the
                // origin come out negative: with a width of 8, -1 becomes 7 and the tiling
                // continues unbroken.
                if (lx < 0)
                    lx += b->pattern->width;
                if (ly < 0)
                    ly += b->pattern->height;
                value = b->pattern->at(lx, ly);
            }
            t->surface->at(px, py) = value;
        }
    }
    return 1;
}
