// SPDX-License-Identifier: MIT
// PNG through libpng and JPEG through libjpeg-turbo, from memory, flattened onto black.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/surface.h"

#include <optional>
#include <span>

namespace platform::image {

enum class Codec { Png, Jpeg };

// Decodes `data` as the given format. Transparent and partly transparent pixels are blended onto black,
// as the device's bitmaps had no alpha. Nullopt when the data does not decode.
std::optional<Surface> DecodeFlattened(std::span<const BYTE> data, Codec codec);

}
