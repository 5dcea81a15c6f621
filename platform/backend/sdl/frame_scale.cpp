// SPDX-License-Identifier: MIT
// Row-at-a-time integer enlargement: widen each source row once, then copy it down.
#include "platform/backend/sdl/frame_scale.h"

#include <cstring>

namespace platform::sdl {

// Enlarges without blending: at scale 3, source pixel (2, 1) fills columns 6 to 8 of rows 3 to 5.
// Copies cover rowBytes while rows advance by pitchPixels, so padding at row ends is left
// untouched. A scale below 1 writes nothing.
void ScaleFrame(const Surface& frame, int scale, Pixel* dst, std::size_t pitchPixels)
{
    if (scale < 1)
        return;
    const std::size_t width = static_cast<std::size_t>(frame.width);
    const std::size_t rowBytes = width * static_cast<std::size_t>(scale) * sizeof(Pixel);
    for (int y = 0; y < frame.height; ++y) {
        const Pixel* src = frame.pixels.data() + static_cast<std::size_t>(y) * width;
        Pixel* first = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * pitchPixels;
        if (scale == 1) {
            std::memcpy(first, src, rowBytes);
            continue;
        }
        Pixel* out = first;
        for (std::size_t x = 0; x < width; ++x) {
            Pixel value = src[x];
            for (int k = 0; k < scale; ++k)
                *out++ = value;
        }
        // Starts at 1 because row 0 is the finished row being copied.
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + static_cast<std::size_t>(k) * pitchPixels, first, rowBytes);
    }
}

}
