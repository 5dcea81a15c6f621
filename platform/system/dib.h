// SPDX-License-Identifier: MIT
// Reading the device's bitmap formats: BMP files and the DIB images inside icon files.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::system {

struct DibImage {
    Surface pixels;
    int bitsPerPixel = 0;
    // Per pixel: 255 where the image shows, 0 where it is transparent (icons only; all 255 otherwise).
    std::vector<std::uint8_t> opaque;
};

// A whole BMP file: 1, 4, 8, 24 or 32 bits per pixel, uncompressed. Nullopt for anything malformed.
std::optional<DibImage> DecodeBmpFile(std::span<const BYTE> file);

// One image of an icon: the colour DIB (height doubled) followed by its one-bit transparency mask.
std::optional<DibImage> DecodeIconDib(std::span<const BYTE> dib);

}
