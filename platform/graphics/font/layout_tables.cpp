// SPDX-License-Identifier: MIT
// Reads GSUB ligatures and GPOS pair kerning with every offset checked, and applies them as a shaper would.
#include "platform/graphics/font/layout_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace platform::font {

namespace {

// Big-endian reads that answer 0 outside the font, so a damaged table reads as an empty one.
struct Reader {
    std::span<const std::uint8_t> bytes;

    std::uint16_t U16(std::size_t at) const
    {
        // The high byte comes first: bytes 0x01 0x2C read as 300.
        return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]) : 0;
    }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    // The halves are checked separately, so a value cut off by the end of the font keeps its high
    // half and gets zero for the low one.
    std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2); }
    bool Tag(std::size_t at, const char* tag) const
    {
        return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
    }
};

// Walks the font's table directory: a 12-byte header with the table count at byte 4, then 16-byte
// entries holding the tag first and the table's offset at byte 8. The first entry with the tag
// decides; if its offset lies outside the font, the table counts as absent.
std::optional<std::size_t> FindTable(const Reader& r, const char* tag)
{
    const std::uint16_t tables = r.U16(4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (r.Tag(entry, tag)) {
            const std::size_t offset = r.U32(entry + 8);
            return offset < r.bytes.size() ? std::optional(offset) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The index of `glyph` in a coverage table, if it is covered.
std::optional<std::size_t> CoverageIndex(const Reader& r, std::size_t coverage, std::uint32_t glyph)
{
    const std::uint16_t format = r.U16(coverage);
    const std::uint16_t count = r.U16(coverage + 2);
    // Format 1 is a sorted list of glyph ids, so the position found by the binary search is itself
    // the coverage index.
    if (format == 1) {
        std::size_t lo = 0, hi = count;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            const std::uint16_t g = r.U16(coverage + 4 + 2 * mid);
            if (g == glyph)
                return mid;
            if (g < glyph)
                lo = mid + 1;
            else
                hi = mid;
        }
    } else if (format == 2) {
        // Format 2 holds ranges of start glyph, end glyph and the index of the start. With a range
        // 10 to 14 whose start index is 3, glyph 12 gives 3 + 2 = 5.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t range = coverage + 4 + 6 * i;
            const std::uint16_t start = r.U16(range), end = r.U16(range + 2);
            if (glyph >= start && glyph <= end)
                return static_cast<std::size_t>(r.U16(range + 4)) + (glyph - start);
        }
    }
    return std::nullopt;
}

// Class 0 is the answer for a glyph the table does not list, and also for an unknown format. It is
// a real class that pair tables may hold values for, so callers must not take it as "not found".
std::uint16_t GlyphClass(const Reader& r, std::size_t classDef, std::uint32_t glyph)
{
    const std::uint16_t format = r.U16(classDef);
    if (format == 1) {
        const std::uint16_t start = r.U16(classDef + 2), count = r.U16(classDef + 4);
        // Format 1 is one class per glyph from `start` on: with start 20 and count 5, glyph 22
        // reads the third entry and glyph 25 is class 0. The sum is widened to 32 bits so that it
        // cannot wrap at 65536.
        return glyph >= start && glyph < static_cast<std::uint32_t>(start) + count
            ? r.U16(classDef + 6 + 2 * (glyph - start))
            : 0;
    }
    if (format == 2) {
        const std::uint16_t count = r.U16(classDef + 2);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t range = classDef + 4 + 6 * i;
            if (glyph >= r.U16(range) && glyph <= r.U16(range + 2))
                return r.U16(range + 4);
        }
    }
    return 0;
}

// A value record's horizontal parts; the vertical ones and device tables do not apply to a horizontal line.
struct Value {
    int xPlacement = 0;
    int xAdvance = 0;
};

// Bytes taken by a value record: each set bit of the low byte stands for one 16-bit field, so
// format 0x0005 takes 4 bytes. Fields that ReadValue ignores must still be counted, or the records
// after them would be read from the wrong place.
std::size_t ValueSize(std::uint16_t format)
{
    return 2 * static_cast<std::size_t>(std::popcount(static_cast<unsigned>(format & 0xFF)));
}

// Fields are stored in bit order and absent ones take no space, so the position of the advance
// depends on the lower bits: it is at byte 2 for format 0x5 and at byte 4 for format 0x7.
Value ReadValue(const Reader& r, std::size_t at, std::uint16_t format)
{
    Value v;
    if (format & 0x1) {
        v.xPlacement = r.S16(at);
        at += 2;
    }
    // The vertical placement is stepped over, not read.
    if (format & 0x2)
        at += 2;
    if (format & 0x4)
        v.xAdvance = r.S16(at);
    return v;
}

}

LayoutTables::LayoutTables(std::span<const std::uint8_t> font) : m_font(font)
{
    // The features a shaper turns on by default for horizontal left-to-right text.
    static constexpr const char* kSubstitutions[]
        = { "rvrn", "ltra", "ltrm", "ccmp", "locl", "rlig", "rclt", "calt", "clig", "liga" };
    // The order of the tags in these lists has no effect: ReadLookups only tests whether a
    // feature's tag is among them, and runs the lookups by index.
    static constexpr const char* kPositions[] = { "kern", "dist" };
    Reader r { m_font };
    // A missing table leaves its list empty, and Apply then skips that stage.
    if (auto gsub = FindTable(r, "GSUB"))
        m_ligatures = ReadLookups(*gsub, kSubstitutions, 4);
    if (auto gpos = FindTable(r, "GPOS"))
        m_kerning = ReadLookups(*gpos, kPositions, 2);
}

// Follows the table's chain from script to language system to features to lookups, and keeps the
// subtables of `wantedType` as absolute offsets into the font. Nothing usable on the way gives an
// empty list, not an error.
std::vector<LayoutTables::Lookup> LayoutTables::ReadLookups(std::size_t table, std::span<const char* const> features,
                                                            std::uint16_t wantedType) const
{
    Reader r { m_font };
    // These three offsets count from the start of the table; further down, each offset counts from
    // the structure that holds it, which is why a new base is added at every step.
    const std::size_t scripts = table + r.U16(table + 4);
    const std::size_t featureList = table + r.U16(table + 6);
    const std::size_t lookupList = table + r.U16(table + 8);

    // The line's script is not named, so the font's default script serves, then its Latin one.
    std::optional<std::size_t> langSys;
    for (const char* wanted : { "DFLT", "dflt", "latn" }) {
        const std::uint16_t count = r.U16(scripts);
        for (std::size_t i = 0; i < count && !langSys; ++i) {
            const std::size_t record = scripts + 2 + 6 * i;
            if (!r.Tag(record, wanted))
                continue;
            const std::size_t script = scripts + r.U16(record + 4);
            // Zero means the script has no default language system; `langSys` then stays unset and
            // the search goes on to the next record or tag.
            if (const std::uint16_t defaultLangSys = r.U16(script))
                langSys = script + defaultLangSys;
        }
        if (langSys)
            break;
    }
    if (!langSys)
        return {};

    std::vector<std::uint16_t> featureIndices;
    // 0xFFFF means that no feature is required. A required feature still has to pass the tag test
    // below.
    if (const std::uint16_t required = r.U16(*langSys + 2); required != 0xFFFF)
        featureIndices.push_back(required);
    for (std::size_t i = 0, n = r.U16(*langSys + 4); i < n; ++i)
        featureIndices.push_back(r.U16(*langSys + 6 + 2 * i));

    std::vector<std::uint16_t> lookupIndices;
    const std::uint16_t featureCount = r.U16(featureList);
    for (std::uint16_t index : featureIndices) {
        if (index >= featureCount)
            continue;
        // Feature records follow a 2-byte count and take 6 bytes: a 4-byte tag and an offset from
        // the start of the list.
        const std::size_t record = featureList + 2 + 6 * index;
        if (std::none_of(features.begin(), features.end(), [&](const char* tag) { return r.Tag(record, tag); }))
            continue;
        const std::size_t feature = featureList + r.U16(record + 4);
        for (std::size_t i = 0, n = r.U16(feature + 2); i < n; ++i)
            lookupIndices.push_back(r.U16(feature + 4 + 2 * i));
    }
    // Lookups run in the order the font lists them, each once.
    std::sort(lookupIndices.begin(), lookupIndices.end());
    // `unique` drops only neighbouring duplicates, so it depends on the sort: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7. Without it, a lookup shared by two features would kern the same pair
    // twice.
    lookupIndices.erase(std::unique(lookupIndices.begin(), lookupIndices.end()), lookupIndices.end());

    // Extension lookups (type 7 in GSUB, 9 in GPOS) wrap a subtable of another type to reach it
    // through a 32-bit offset.
    const std::uint16_t extensionType = wantedType == 4 ? 7 : 9;
    std::vector<Lookup> lookups;
    const std::uint16_t lookupCount = r.U16(lookupList);
    for (std::uint16_t index : lookupIndices) {
        if (index >= lookupCount)
            continue;
        const std::size_t lookup = lookupList + r.U16(lookupList + 2 + 2 * index);
        const std::uint16_t type = r.U16(lookup);
        // Flags that skip marks, ligatures or bases need the glyph classes; right-to-left does not matter here.
        if ((r.U16(lookup + 2) & ~0x1u) != 0)
            continue;
        // The type is recorded as the wanted one even for an extension lookup, since its subtables
        // are unwrapped here.
        Lookup out { wantedType, {} };
        for (std::size_t i = 0, n = r.U16(lookup + 4); i < n; ++i) {
            std::size_t subtable = lookup + r.U16(lookup + 6 + 2 * i);
            // The 32-bit offset counts from the extension subtable itself: one at 1000 with offset
            // 70000 leads to 71000. An extension that wraps some other type falls to the branch
            // below and is skipped.
            if (type == extensionType && r.U16(subtable + 2) == wantedType)
                subtable += r.U32(subtable + 4);
            else if (type != wantedType)
                continue;
            if (subtable < m_font.size())
                out.subtables.push_back(subtable);
        }
        if (!out.subtables.empty())
            lookups.push_back(std::move(out));
    }
    return lookups;
}

// Makes one pass from left to right, changing the run in place. At each position the subtables are
// tried in order until one replaces something.
void LayoutTables::Ligate(const Lookup& lookup, std::vector<std::uint32_t>& glyphs) const
{
    Reader r { m_font };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        for (std::size_t subtable : lookup.subtables) {
            if (r.U16(subtable) != 1)
                continue;
            auto covered = CoverageIndex(r, subtable + r.U16(subtable + 2), glyphs[i]);
            // The coverage index picks the ligature set, so it has to stay below the number of
            // sets.
            if (!covered || *covered >= r.U16(subtable + 4))
                continue;
            const std::size_t set = subtable + r.U16(subtable + 6 + 2 * *covered);
            bool replaced = false;
            // The first ligature of the set that matches wins, as the set orders them.
            for (std::size_t k = 0, n = r.U16(set); k < n && !replaced; ++k) {
                const std::size_t ligature = set + r.U16(set + 2 + 2 * k);
                const std::uint16_t components = r.U16(ligature + 2);
                // The component count includes the first glyph. A ligature longer than the rest of
                // the run cannot match, and this test also keeps the comparison below inside
                // `glyphs`.
                if (components == 0 || i + components > glyphs.size())
                    continue;
                bool match = true;
                // Coverage has already matched the first component and the font stores only the
                // ones after it, so c = 1 reads the first stored id.
                for (std::size_t c = 1; c < components && match; ++c)
                    match = glyphs[i + c] == r.U16(ligature + 4 + 2 * (c - 1));
                if (!match)
                    continue;
                // The ligature takes the first component's place and the others are removed: for
                // 5, 8, 8, 9 with i = 1 and three components, positions 2 and 3 go and two glyphs
                // remain.
                glyphs[i] = r.U16(ligature);
                glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             glyphs.begin() + static_cast<std::ptrdiff_t>(i + components));
                replaced = true;
            }
            // The remaining subtables must not see the new glyph at this position. The outer loop
            // moves past it too, so only a later lookup can use it as a component.
            if (replaced)
                break;
        }
    }
}

// Adds one lookup's adjustments to neighbouring glyphs. At most one subtable applies to each pair.
void LayoutTables::Kern(const Lookup& lookup, std::vector<PlacedGlyph>& line, std::int64_t unitsToPixels) const
{
    Reader r { m_font };
    std::size_t i = 0;
    // Written as i + 1 because size() - 1 would wrap around on an empty line.
    while (i + 1 < line.size()) {
        bool applied = false;
        bool secondTaken = false;
        for (std::size_t subtable : lookup.subtables) {
            const std::uint16_t format = r.U16(subtable);
            // Coverage speaks for the first glyph of the pair only; the second is looked up inside
            // the subtable.
            auto covered = CoverageIndex(r, subtable + r.U16(subtable + 2), line[i].glyph);
            if (!covered)
                continue;
            // The two value formats hold for the whole subtable, so its records all have one size
            // and can be indexed.
            const std::uint16_t format1 = r.U16(subtable + 4), format2 = r.U16(subtable + 6);
            const std::size_t size1 = ValueSize(format1), size2 = ValueSize(format2);
            std::optional<std::size_t> values;
            if (format == 1) {
                if (*covered >= r.U16(subtable + 8))
                    continue;
                const std::size_t set = subtable + r.U16(subtable + 10 + 2 * *covered);
                // A record is the second glyph's id followed by both values. With format1 = 0x4
                // and format2 = 0 that is 2 + 2 + 0 = 4 bytes. Records are sorted by that id,
                // which the binary search relies on.
                const std::size_t record = 2 + size1 + size2;
                std::size_t lo = 0, hi = r.U16(set);
                while (lo < hi) {
                    const std::size_t mid = (lo + hi) / 2;
                    const std::uint16_t second = r.U16(set + 2 + record * mid);
                    if (second == line[i + 1].glyph) {
                        // The last 2 steps over the second glyph's id to the values.
                        values = set + 2 + record * mid + 2;
                        break;
                    }
                    if (second < line[i + 1].glyph)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
            } else if (format == 2) {
                const std::uint16_t class1 = GlyphClass(r, subtable + r.U16(subtable + 8), line[i].glyph);
                const std::uint16_t class2 = GlyphClass(r, subtable + r.U16(subtable + 10), line[i + 1].glyph);
                const std::uint16_t class1Count = r.U16(subtable + 12), class2Count = r.U16(subtable + 14);
                // The values form a matrix with a row per first class. Class 2 and class 3 with
                // five second classes give record 2 * 5 + 3 = 13, which at 2 bytes a record starts
                // 16 + 26 = 42 bytes into the subtable.
                if (class1 < class1Count && class2 < class2Count)
                    values
                        = subtable + 16 + (static_cast<std::size_t>(class1) * class2Count + class2) * (size1 + size2);
            }
            // Being covered is not enough: a pair without a record here goes on to the next
            // subtable.
            if (!values)
                continue;
            const Value first = ReadValue(r, *values, format1);
            const Value second = ReadValue(r, *values + size1, format2);
            // Adding half before the shift rounds to the nearest unit, with halves going up, also
            // for negative values: at a scale of 32768 (one half), 51 gives 26 and -51 gives -25.
            auto scaled = [unitsToPixels](int v) { return static_cast<int>((v * unitsToPixels + 32768) >> 16); };
            // Added, not assigned, because the glyph may already carry amounts from the previous
            // pair or an earlier lookup.
            line[i].xOffset += scaled(first.xPlacement);
            line[i].xAdvanceDelta += scaled(first.xAdvance);
            line[i + 1].xOffset += scaled(second.xPlacement);
            line[i + 1].xAdvanceDelta += scaled(second.xAdvance);
            applied = true;
            secondTaken = format2 != 0;
            // The first subtable with a record ends the search even if its values are zero, so a
            // later one cannot override it.
            break;
        }
        // A pair that also moved its second glyph consumes it; otherwise the second starts the next pair.
        i += applied && secondTaken ? 2 : 1;
    }
}

// Ligatures must come first: kerning looks up the glyphs that will stand next to each other, and a
// replaced glyph no longer does.
std::vector<PlacedGlyph> LayoutTables::Apply(std::span<const std::uint32_t> glyphs, std::int64_t unitsToPixels) const
{
    std::vector<std::uint32_t> run(glyphs.begin(), glyphs.end());
    for (const Lookup& lookup : m_ligatures)
        Ligate(lookup, run);
    std::vector<PlacedGlyph> line;
    line.reserve(run.size());
    for (std::uint32_t g : run)
        line.push_back({ g, 0, 0 });
    for (const Lookup& lookup : m_kerning)
        Kern(lookup, line, unitsToPixels);
    return line;
}

}
