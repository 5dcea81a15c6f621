// SPDX-License-Identifier: MIT
// A GIF reader of our own: the first frame on its logical screen, transparency flattened onto black.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/surface.h"

#include <optional>
#include <span>

namespace platform::imagedec {

// Nullopt for data that is not a GIF, has no colour table or no image; a frame whose data ends early keeps
// the pixels it has (the rest black). Every read is checked against the data.
std::optional<Surface> ReadGif(std::span<const BYTE> data, long long maxPixels);

}
