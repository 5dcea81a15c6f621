// SPDX-License-Identifier: MIT
// Whole-number nearest-neighbour enlargement of the device screen, for renderers that would scale slowly.
#pragma once

#include "platform/graphics/surface.h"

#include <cstddef>

namespace platform::sdl {

// Writes `frame` enlarged `scale` times into `dst`, whose rows are `pitchPixels` apart; each device pixel
// becomes a scale x scale square. `dst` must hold frame.height * scale rows of frame.width * scale pixels.
void ScaleFrame(const Surface& frame, int scale, Pixel* dst, std::size_t pitchPixels);

}
