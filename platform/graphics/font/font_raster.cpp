// SPDX-License-Identifier: MIT
// The device font through FreeType: wine's Tahoma, else a Tahoma fontconfig knows, else DejaVu Sans.
#include "platform/graphics/font/font_raster.h"

#include "platform/base/cstring.h"
#include "platform/graphics/font/layout_tables.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::font {
namespace {

// The faces the package depends on, where Debian puts them. Found by path, the font costs no fontconfig start
// (its whole configuration and caches read); fontconfig looks only when they are not there.
constexpr const char* kTahomaPath = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Hinted outlines, antialiased: FreeType's normal target, the hinting the text was drawn with on the device's screen.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// 26.6 fixed point to whole pixels.
int Floor26(long v)
{
    return static_cast<int>((v & -64) / 64);
}
int Ceil26(long v)
{
    return Floor26(v + 63);
}

// The file fontconfig gives for `family`, only if it really is that family (fontconfig always answers something).
std::optional<std::string> MatchFamily(const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern)
        return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::string> path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch
            && std::string(reinterpret_cast<const char*>(found)).starts_with(family))
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

std::optional<std::string> FindFontFile()
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(kTahomaPath, ec))
        return kTahomaPath;
    const bool fontconfig = FcInit();
    if (fontconfig)
        if (auto tahoma = MatchFamily("Tahoma"))
            return tahoma;
    if (std::filesystem::is_regular_file(kDejaVuSansPath, ec))
        return kDejaVuSansPath;
    if (fontconfig)
        return MatchFamily("DejaVu Sans");
    return std::nullopt;
}

// Tahoma carries hand-made one-bit bitmaps for small sizes, which FreeType prefers over the outlines; text
// here is antialiased onto what is under it, so the bitmap tables are hidden by renaming their tags.
void HideEmbeddedBitmaps(std::vector<unsigned char>& font)
{
    auto u16 = [&](size_t at) { return static_cast<size_t>(font[at] << 8 | font[at + 1]); };
    if (font.size() < 12)
        return;
    const size_t tables = u16(4);
    for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        unsigned char* tag = font.data() + 12 + 16 * i;
        for (const char* bitmapTag : { "EBDT", "EBLC", "EBSC", "bdat", "bloc" })
            if (std::equal(tag, tag + 4, bitmapTag))
                tag[0] = 'x';
    }
}

// The font's em and its Windows ascent and descent (OS/2 usWinAscent, usWinDescent): the device sizes a
// line from these, rounding each part to whole pixels, so lines stand as far apart as they did there.
struct WinMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
};

WinMetrics ReadWinMetrics(const std::vector<unsigned char>& font)
{
    auto u16 = [&](size_t at) { return at + 2 <= font.size() ? static_cast<int>(font[at] << 8 | font[at + 1]) : 0; };
    auto u32 = [&](size_t at) {
        return at + 4 <= font.size() ? static_cast<size_t>(u16(at)) << 16 | static_cast<size_t>(u16(at + 2)) : 0;
    };
    WinMetrics m;
    const size_t tables = static_cast<size_t>(u16(4));
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (entry + 16 > font.size())
            break;
        const size_t offset = u32(entry + 8);
        if (std::equal(font.begin() + static_cast<ptrdiff_t>(entry), font.begin() + static_cast<ptrdiff_t>(entry) + 4,
                       "head"))
            m.unitsPerEm = u16(offset + 18);
        else if (std::equal(font.begin() + static_cast<ptrdiff_t>(entry),
                            font.begin() + static_cast<ptrdiff_t>(entry) + 4, "OS/2")) {
            m.winAscent = u16(offset + 74);
            m.winDescent = u16(offset + 76);
        }
    }
    return m;
}

std::vector<unsigned char> ReadFontFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HideEmbeddedBitmaps(bytes);
    return bytes;
}

// Prefers a full Unicode map, then the Windows and Apple Unicode ones, so every face maps characters alike.
void ChooseCharmap(FT_Face face)
{
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) {
            FT_Set_Charmap(face, face->charmaps[i]);
            return;
        }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0))
            || (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// One size of the face: its own FreeType face, set to the em in pixels.
struct SizedFace {
    FacePtr face;
    int ascent = 0;                  // FreeType's ascender at this size, whole pixels rounded up
    int height = 0;                  // ascender to descender
    std::int64_t unitsToPixels = 0;  // 26.6 pixels per font unit, in 16.16
};

// One glyph at one size, hinted and rendered once: its box, its advance and its coverage.
struct CachedGlyph {
    int left = 0, top = 0, width = 0, rows = 0;                  // the box FreeType presets from the hinted outline
    long advance = 0;                                            // 26.6
    int drawLeft = 0, drawTop = 0, drawWidth = 0, drawRows = 0;  // the rendered bitmap's own box
    std::vector<std::uint8_t> coverage;                          // drawWidth x drawRows
};

// One line laid out: each glyph's pen position and bitmap box, in pixels from the line's cell.
struct LaidGlyph {
    FT_UInt glyph = 0;
    long penX = 0;  // 26.6
    int left = 0, top = 0, width = 0, rows = 0;
};

struct Line {
    std::vector<LaidGlyph> glyphs;
    int width = 0;
    int height = 0;
    int startX = 0;  // how far every glyph moves right so that none starts left of the cell
    int startY = 0;
};

// Format controls and other characters that take no room and show nothing (soft hyphen, zero-width space,
// joiners, direction marks, variation selectors, tags).
bool IsDefaultIgnorable(char32_t c)
{
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180E)
        || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)
        || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1D173 && c <= 0x1D17A)
        || (c >= 0xE0000 && c <= 0xE0FFF);
}

std::vector<char32_t> CodePoints(std::u16string_view text)
{
    // Lone surrogates become U+FFFD, and the text ends at a NUL, as with the text's UTF-8 form.
    const std::string utf8 = CString(text).ToUtf8();
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size() && utf8[i] != '\0';) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        if (!IsDefaultIgnorable(cp))
            out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

class FontCache {
public:
    ~FontCache()
    {
        m_sizes.clear();
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    // Lays out one line: the face's ligatures and kerning, hinted advances, and a box that holds every glyph.
    std::optional<Line> Layout(int pixelHeight, std::u16string_view text)
    {
        std::lock_guard lock(m_mutex);
        SizedFace* sized = Get(pixelHeight);
        if (!sized)
            return std::nullopt;
        FT_Face face = sized->face.get();
        std::vector<std::uint32_t> glyphs;
        for (char32_t cp : CodePoints(text))
            glyphs.push_back(FT_Get_Char_Index(face, cp));
        Line line;
        int minX = 0, maxX = 0, minY = 0, maxY = sized->height;
        long x = 0;
        for (const PlacedGlyph& placed : m_layout.Apply(glyphs, sized->unitsToPixels)) {
            const CachedGlyph* cached = Glyph(pixelHeight, *sized, placed.glyph);
            if (!cached)
                return std::nullopt;
            LaidGlyph g { placed.glyph, x + placed.xOffset, cached->left, cached->top, cached->width, cached->rows };
            x += cached->advance + placed.xAdvanceDelta;
            const int boxX = Floor26(g.penX) + g.left;
            const int boxY = sized->ascent - g.top;
            minX = std::min(minX, boxX);
            maxX = std::max(maxX, boxX + g.width);
            minY = std::min(minY, boxY);
            maxY = std::max(maxY, boxY + g.rows);
            line.glyphs.push_back(g);
        }
        maxX = std::max(maxX, Floor26(x));
        line.width = maxX - minX;
        line.height = maxY - minY;
        line.startX = -minX;
        line.startY = -minY;
        return line;
    }

    // Each glyph's coverage ORed into the line's box, clipped to it.
    std::vector<std::uint8_t> Draw(int pixelHeight, const Line& line)
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::uint8_t> box(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0);
        SizedFace* sized = Get(pixelHeight);
        if (!sized)
            return box;
        for (const LaidGlyph& g : line.glyphs) {
            const CachedGlyph* cached = Glyph(pixelHeight, *sized, g.glyph);
            if (!cached)
                continue;
            const int x0 = line.startX + Floor26(g.penX) + cached->drawLeft;
            const int y0 = line.startY + sized->ascent - cached->drawTop;
            for (int row = 0; row < cached->drawRows; ++row) {
                const int y = y0 + row;
                if (y < 0 || y >= line.height)
                    continue;
                const std::uint8_t* src = cached->coverage.data() + static_cast<ptrdiff_t>(row) * cached->drawWidth;
                for (int col = 0; col < cached->drawWidth; ++col) {
                    const int x = x0 + col;
                    if (x >= 0 && x < line.width)
                        box[static_cast<size_t>(y) * static_cast<size_t>(line.width) + static_cast<size_t>(x)]
                            |= src[col];
                }
            }
        }
        return box;
    }

    // FreeType's ascent at this size; the device's ascent and line height; zeros when not known.
    std::pair<int, int> DeviceAscentAndHeight(int pixelHeight)
    {
        std::lock_guard lock(m_mutex);
        if (m_metrics.unitsPerEm <= 0 || m_metrics.winAscent <= 0)
            return { 0, 0 };
        const int em = m_metrics.unitsPerEm;
        const int ascent = (m_metrics.winAscent * pixelHeight + em / 2) / em;
        const int descent = (m_metrics.winDescent * pixelHeight + em / 2) / em;
        return { ascent, ascent + descent };
    }

    std::optional<std::pair<int, int>> AscentAndHeight(int pixelHeight)
    {
        std::lock_guard lock(m_mutex);
        SizedFace* sized = Get(pixelHeight);
        if (!sized)
            return std::nullopt;
        return std::pair { sized->ascent, sized->height };
    }

private:
    // Loads, hints and renders a glyph the first time a size needs it; the box is the one the rendered
    // bitmap has, and the advance the hinted one.
    const CachedGlyph* Glyph(int pixelHeight, SizedFace& sized, std::uint32_t glyph)
    {
        const auto key = std::pair { pixelHeight, glyph };
        auto it = m_glyphs.find(key);
        if (it != m_glyphs.end())
            return it->second ? &*it->second : nullptr;
        std::optional<CachedGlyph>& slot = m_glyphs[key];
        FT_Face face = sized.face.get();
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, kLoadFlags, &advance) != 0
            || FT_Load_Glyph(face, glyph, kLoadFlags | FT_LOAD_COLOR) != 0)
            return nullptr;
        CachedGlyph g;
        g.advance = (advance + (1 << 9)) >> 10;
        // The box before rendering, as FreeType presets it from the hinted outline.
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.width = static_cast<int>(face->glyph->bitmap.width);
        g.rows = static_cast<int>(face->glyph->bitmap.rows);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0
            && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            g.drawLeft = face->glyph->bitmap_left;
            g.drawTop = face->glyph->bitmap_top;
            g.drawWidth = static_cast<int>(bitmap.width);
            g.drawRows = static_cast<int>(bitmap.rows);
            g.coverage.resize(static_cast<size_t>(g.drawWidth) * static_cast<size_t>(g.drawRows));
            for (int row = 0; row < g.drawRows; ++row)
                std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, g.drawWidth,
                            g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.drawWidth);
        }
        slot = std::move(g);
        return &*slot;
    }

    SizedFace* Get(int pixelHeight)
    {
        if (pixelHeight <= 0 || pixelHeight > 1000 || !Ready())
            return nullptr;
        auto it = m_sizes.find(pixelHeight);
        if (it != m_sizes.end())
            return it->second.face ? &it->second : nullptr;
        SizedFace& sized = m_sizes[pixelHeight];
        FT_Face raw = nullptr;
        if (FT_New_Memory_Face(m_library, m_data.data(), static_cast<FT_Long>(m_data.size()), 0, &raw) != 0)
            return nullptr;
        FacePtr face(raw);
        ChooseCharmap(raw);
        // At 72 dpi a TrueType point is a pixel, so the size asked for is the em size in pixels.
        if (!FT_IS_SCALABLE(raw) || FT_Set_Char_Size(raw, 0, static_cast<FT_F26Dot6>(pixelHeight) * 64, 72, 72) != 0)
            return nullptr;
        const FT_Fixed yScale = raw->size->metrics.y_scale;
        sized.ascent = Ceil26(FT_MulFix(raw->ascender, yScale));
        sized.height = Ceil26(FT_MulFix(raw->ascender - raw->descender, yScale));
        const std::int64_t upem = raw->units_per_EM > 0 ? raw->units_per_EM : 1;
        const auto xScale = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(raw->size->metrics.x_scale) * static_cast<std::uint64_t>(upem) + (1u << 15))
            >> 16);
        sized.unitsToPixels = (xScale << 16) / upem;
        sized.face = std::move(face);
        return &sized;
    }

    bool Ready()
    {
        if (m_tried)
            return !m_data.empty();
        m_tried = true;
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            std::fprintf(stderr, "zellik: cannot start the font rasteriser; text will not be drawn\n");
            return false;
        }
        auto path = FindFontFile();
        if (!path) {
            std::fprintf(stderr,
                         "zellik: no font found (neither Tahoma nor DejaVu Sans); install the packages fonts-wine and "
                         "fonts-dejavu-core. Text will not be drawn.\n");
            return false;
        }
        m_data = ReadFontFile(*path);
        if (m_data.empty()) {
            std::fprintf(stderr, "zellik: cannot read the font %s; text will not be drawn\n", path->c_str());
            return false;
        }
        m_metrics = ReadWinMetrics(m_data);
        m_layout = LayoutTables(m_data);
        return true;
    }

    std::mutex m_mutex;
    bool m_tried = false;
    FT_Library m_library = nullptr;
    std::vector<unsigned char> m_data;  // the faces read from it, so it outlives them
    WinMetrics m_metrics;
    LayoutTables m_layout;
    std::map<int, SizedFace> m_sizes;
    std::map<std::pair<int, std::uint32_t>, std::optional<CachedGlyph>> m_glyphs;
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

}

int LineHeight(int pixelHeight)
{
    auto metrics = Cache().AscentAndHeight(pixelHeight);
    if (!metrics)
        return 0;
    auto [ascent, height] = Cache().DeviceAscentAndHeight(pixelHeight);
    return height > 0 ? height : metrics->second;
}

int TextWidth(int pixelHeight, std::u16string_view text)
{
    if (text.empty())
        return 0;
    auto line = Cache().Layout(pixelHeight, text);
    return line ? line->width : 0;
}

Coverage Render(int pixelHeight, std::u16string_view text)
{
    Coverage out;
    if (text.empty())
        return out;
    auto line = Cache().Layout(pixelHeight, text);
    auto metrics = Cache().AscentAndHeight(pixelHeight);
    if (!line || !metrics || line->width == 0)
        return out;
    std::vector<std::uint8_t> box = Cache().Draw(pixelHeight, *line);
    // The rasteriser puts the baseline at FreeType's ascent; the device put it at the Windows ascent, so the
    // rows are moved to stand where the device drew them, in a cell of the device's line height.
    auto [ascent, height] = Cache().DeviceAscentAndHeight(pixelHeight);
    const int shift = height > 0 ? ascent - metrics->first : 0;
    out.width = line->width;
    out.height = height > 0 ? height : line->height;
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < line->height; ++y) {
        const int outY = y + shift;
        if (outY < 0 || outY >= out.height)
            continue;
        std::copy_n(box.begin() + static_cast<ptrdiff_t>(y) * out.width, out.width,
                    out.alpha.begin() + static_cast<ptrdiff_t>(outY) * out.width);
    }
    return out;
}

}
