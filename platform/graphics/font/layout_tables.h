// SPDX-License-Identifier: MIT
// The face's own ligatures and pair kerning from its GSUB and GPOS tables, applied to one left-to-right line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::font {

// One glyph of a laid-out line, its adjustments in 26.6 pixels.
struct PlacedGlyph {
    std::uint32_t glyph = 0;
    int xOffset = 0;
    int xAdvanceDelta = 0;  // added to the glyph's own advance
};

// The lookups that a text shaper turns on by default for a Latin line in a font's default script: ligature
// substitution (GSUB type 4) and pair positioning (GPOS type 2). Lookups of other kinds, and lookups that skip
// marks or ligatures, are left out: the faces this program uses need none of them for its text.
class LayoutTables {
public:
    LayoutTables() = default;
    // Reads from the font file's bytes, which must outlive this object. A font without the tables lays out
    // as plain glyphs.
    explicit LayoutTables(std::span<const std::uint8_t> font);

    // Replaces glyph runs with the font's ligatures, lookup by lookup, then adds the pair adjustments, each
    // scaled from font units by `unitsToPixels` (26.6 pixels per font unit in 16.16) and rounded on its own.
    std::vector<PlacedGlyph> Apply(std::span<const std::uint32_t> glyphs, std::int64_t unitsToPixels) const;

private:
    struct Lookup {
        std::uint16_t type = 0;
        std::vector<std::size_t> subtables;  // offsets into the font
    };
    std::vector<Lookup> ReadLookups(std::size_t table, std::span<const char* const> features,
                                    std::uint16_t wantedType) const;
    void Ligate(const Lookup& lookup, std::vector<std::uint32_t>& glyphs) const;
    void Kern(const Lookup& lookup, std::vector<PlacedGlyph>& line, std::int64_t unitsToPixels) const;

    std::span<const std::uint8_t> m_font;
    std::vector<Lookup> m_ligatures;
    std::vector<Lookup> m_kerning;
};

}
