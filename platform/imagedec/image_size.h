// SPDX-License-Identifier: MIT
// Reading a picture's dimensions from its header, before anything is decoded or allocated.
#pragma once

#include "platform/base/types.h"

#include <optional>
#include <span>

namespace platform::imagedec {

enum class ImageFormat { Png, Gif, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// The format and the largest size the data claims (for a GIF: its screen and its first frame together);
// nullopt for anything else or a header that cannot be read.
std::optional<ImageHeader> ReadImageHeader(std::span<const BYTE> data);

}
