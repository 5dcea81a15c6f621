// SPDX-License-Identifier: MIT
// Line layout and drawing from a glyph atlas.
#include "platform/graphics/font_atlas/atlas.h"

#include <algorithm>

namespace platform::font::atlas {

// A binary search that needs `glyphs` sorted by ch. The result points into the face's own data, so
// it lasts as long as that data; null means the character is not held.
const Glyph* FindGlyph(const Face& face, char16_t ch)
{
    auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), ch,
                               [](const Glyph& g, char16_t c) { return g.ch < c; });
    return it != face.glyphs.end() && it->ch == ch ? &*it : nullptr;
}

namespace {

// With the first character in the high half, comparing keys as numbers gives the (first, second)
// order in which the tables are sorted.
std::uint32_t Key(char16_t a, char16_t b)
{
    return static_cast<std::uint32_t>(a) << 16 | b;
}

// A pair that is not listed has no kerning, so 0 is the answer and not a failure.
int PairStepOf(const Face& face, char16_t first, char16_t second)
{
    const std::uint32_t wanted = Key(first, second);
    auto it = std::lower_bound(face.pairs.begin(), face.pairs.end(), wanted,
                               [](const PairStep& p, std::uint32_t k) { return Key(p.first, p.second) < k; });
    return it != face.pairs.end() && Key(it->first, it->second) == wanted ? it->step : 0;
}

// Null also when the pair is listed but its glyph is not held; Layout then places the two
// characters separately.
const Glyph* LigatureOf(const Face& face, char16_t first, char16_t second)
{
    const std::uint32_t wanted = Key(first, second);
    auto it = std::lower_bound(face.ligatures.begin(), face.ligatures.end(), wanted,
                               [](const Ligature& l, std::uint32_t k) { return Key(l.first, l.second) < k; });
    return it != face.ligatures.end() && Key(it->first, it->second) == wanted ? FindGlyph(face, it->glyph) : nullptr;
}

}

LineLayout Layout(const Face& face, std::u16string_view text)
{
    LineLayout out;
    // Characters the atlas does not hold take no room, as a font without them would give them none here.
    auto whole = [](int pen64) { return pen64 >= 0 ? pen64 / 64 : -((-pen64 + 63) / 64); };
    // The pen keeps 1/64 pixels, and `whole` rounds down on both sides of zero: 70 gives 1 and -70
    // gives -2, where plain division would give -1.
    int pen64 = 0;
    int minX = 0;
    int maxX = 0;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = i + 1 < text.size() ? LigatureOf(face, text[i], text[i + 1]) : nullptr;
        if (g)
            ++i;
        else
            g = FindGlyph(face, text[i]);
        // `previous` stays as it was, so the glyphs on either side of a skipped character are
        // kerned as neighbours.
        if (!g)
            continue;
        // The advance is added only once the next glyph is known, because the kerning depends on
        // both.
        if (previous)
            pen64 += previous->advance + PairStepOf(face, previous->ch, g->ch);
        const int x = whole(pen64) + g->left;
        out.glyphs.push_back({ g, x });
        out.lift = std::max(out.lift, static_cast<int>(g->lift));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + g->width);
        previous = g;
    }
    if (previous)
        pen64 += previous->advance;
    // The line reaches to the final pen position or the last coverage column, whichever is
    // further, so a trailing space still widens it.
    maxX = std::max(maxX, whole(pen64));
    // Moves the leftmost column to 0: if the first glyph has left = -2, each x grows by 2 and so
    // does the width.
    for (Placement& p : out.glyphs)
        p.x -= minX;
    out.width = out.glyphs.empty() ? 0 : maxX - minX;
    return out;
}

std::vector<std::uint8_t> Draw(const Face& face, const LineLayout& layout)
{
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(face.lineHeight),
                                    0);
    for (const Placement& p : layout.glyphs) {
        const Glyph& g = *p.glyph;
        const std::uint8_t* src = face.alpha.data() + g.alphaOffset;
        // Coverage is already moved by the glyph's own lift, so only the difference remains: lift
        // 1 in a line of lift 3 goes 2 rows down. Rows pushed below the cell are cut off.
        const int down = layout.lift - g.lift;
        for (int y = 0; y + down < face.lineHeight; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int lineX = p.x + x;
                if (lineX < 0 || lineX >= layout.width)
                    continue;
                std::uint8_t& dst = alpha[static_cast<std::size_t>(y + down) * static_cast<std::size_t>(layout.width)
                                          + static_cast<std::size_t>(lineX)];
                // The desktop rasteriser ORs the coverage bytes of glyphs that touch (SDL_ttf's blended lines).
                dst = static_cast<std::uint8_t>(dst
                                                | src[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width)
                                                      + static_cast<std::size_t>(x)]);
            }
        }
    }
    return alpha;
}

}
