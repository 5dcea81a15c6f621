// SPDX-License-Identifier: MIT
// A glyph atlas of the device font and how a line is laid out from it, so text needs no rasteriser at run time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::font::atlas {

// One glyph as the desktop rasteriser draws it: its coverage columns start `left` pixels from the pen.
struct Glyph {
    char16_t ch = 0;
    std::int16_t advance = 0;  // pen step to the next glyph in 1/64 pixel, before kerning
    std::int16_t left = 0;
    std::int16_t width = 0;
    // The desktop moves a whole line down when one of its glyphs reaches above the font's ascent; `lift` is
    // how far this glyph moves its line, and its coverage is stored as drawn alone, so already moved by it.
    std::int16_t lift = 0;
    std::uint32_t alphaOffset = 0;  // width x lineHeight bytes in the face's alpha pool, row by row
};

// Kerning between two glyphs in 1/64 pixel, where it is not zero. The pen keeps the fractions and each glyph
// stands at the pen rounded down, as the desktop places them.
struct PairStep {
    char16_t first = 0;
    char16_t second = 0;
    std::int16_t step = 0;
};

// Two characters the desktop draws as one glyph ("fi"); the glyph is stored under a private-use code.
struct Ligature {
    char16_t first = 0;
    char16_t second = 0;
    char16_t glyph = 0;
};

struct Face {
    int pixelHeight = 0;
    int lineHeight = 0;
    std::span<const Glyph> glyphs;    // sorted by ch
    std::span<const PairStep> pairs;  // sorted by (first, second)
    std::span<const std::uint8_t> alpha;
    std::span<const Ligature> ligatures;  // sorted by (first, second)
};

// Where each glyph of a line stands and how wide the line is, as the desktop measures it.
struct Placement {
    const Glyph* glyph = nullptr;
    int x = 0;  // first coverage column within the line's cell
};
struct LineLayout {
    int width = 0;
    int lift = 0;  // the largest lift of the line's glyphs
    std::vector<Placement> glyphs;
};

const Glyph* FindGlyph(const Face& face, char16_t ch);
LineLayout Layout(const Face& face, std::u16string_view text);

// The line's coverage, width x lineHeight bytes; glyphs that touch combine as the desktop combines them.
std::vector<std::uint8_t> Draw(const Face& face, const LineLayout& layout);

// The faces built into the program (generated at build time); empty when none were made.
std::span<const Face> BuiltInFaces();

}
