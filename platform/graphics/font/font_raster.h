// SPDX-License-Identifier: MIT
// The device font's rasteriser: text widths, line heights and antialiased coverage masks, with no window needed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::font {

// One line of text as 8-bit coverage, row by row from the top; height is the font's line height.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// Metrics of the device font at an em size in pixels. A missing font gives zeros (and draws nothing).
int LineHeight(int pixelHeight);
int TextWidth(int pixelHeight, std::u16string_view text);

// Renders one line (no line breaks are interpreted). Empty on a missing font or empty text.
Coverage Render(int pixelHeight, std::u16string_view text);

}
