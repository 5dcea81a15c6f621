// SPDX-License-Identifier: MIT
// Surface: a block of 32-bit pixels that bitmaps, the device screen and the backends share.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Pixels are 0x00RRGGBB (what SDL calls ARGB8888 with the top byte unused), row by row from the top.
using Pixel = std::uint32_t;

constexpr Pixel PixelFromColorRef(std::uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t ColorRefFromPixel(Pixel p)
{
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0)
        : width(w),
          height(h),
          pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill)
    {
    }

    Pixel at(int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    Pixel& at(int x, int y)
    {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    std::span<const Pixel> row(int y) const
    {
        return { pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width) };
    }
};

}
