// The device font through SDL2_ttf: "Tahoma" from its fixed path, else DejaVu Sans through fontconfig.
#include "platform/backend/font/font_raster.h"

#include "platform/base/cstring.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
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

// fontconfig does not index wine's font folder, so Tahoma is opened by its path.
constexpr const char* kTahomaPath = "/usr/share/wine/fonts/tahoma.ttf";

std::optional<std::string> FindDejaVuSans()
{
    if (!FcInit())
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    if (!pattern)
        return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::string> path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // FcFontMatch always answers something; only a real DejaVu Sans is the fallback we promise.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
            && std::string(reinterpret_cast<const char*>(family)).starts_with("DejaVu Sans"))
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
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
    auto u32 = [&](size_t at) { return at + 4 <= font.size() ? static_cast<size_t>(u16(at)) << 16 | static_cast<size_t>(u16(at + 2)) : 0; };
    WinMetrics m;
    const size_t tables = static_cast<size_t>(u16(4));
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (entry + 16 > font.size())
            break;
        const size_t offset = u32(entry + 8);
        if (std::equal(font.begin() + static_cast<ptrdiff_t>(entry), font.begin() + static_cast<ptrdiff_t>(entry) + 4, "head"))
            m.unitsPerEm = u16(offset + 18);
        else if (std::equal(font.begin() + static_cast<ptrdiff_t>(entry), font.begin() + static_cast<ptrdiff_t>(entry) + 4, "OS/2")) {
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

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

class FontCache {
public:
    TTF_Font* Get(int pixelHeight)
    {
        std::lock_guard lock(m_mutex);
        if (pixelHeight <= 0 || pixelHeight > 1000 || !Ready())
            return nullptr;
        auto it = m_fonts.find(pixelHeight);
        if (it != m_fonts.end())
            return it->second.get();
        // At 72 dpi a TrueType point is a pixel, so the size asked for is the em size in pixels.
        SDL_RWops* source = SDL_RWFromConstMem(m_data.data(), static_cast<int>(m_data.size()));
        std::unique_ptr<TTF_Font, FontCloser> font(source ? TTF_OpenFontDPIRW(source, 1, pixelHeight, 72, 72) : nullptr);
        if (font)
            TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
        TTF_Font* raw = font.get();
        m_fonts.emplace(pixelHeight, std::move(font));
        return raw;
    }

    // Ascent and line height of the device at this size; zeros when the font gave no Windows metrics.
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

private:
    bool Ready()
    {
        if (m_tried)
            return !m_path.empty();
        m_tried = true;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            std::fprintf(stderr, "zellik: cannot start the font rasteriser: %s; text will not be drawn\n", TTF_GetError());
            return false;
        }
        if (std::FILE* f = std::fopen(kTahomaPath, "rb")) {
            std::fclose(f);
            m_path = kTahomaPath;
        } else if (auto dejavu = FindDejaVuSans()) {
            m_path = *dejavu;
        } else {
            std::fprintf(stderr,
                "zellik: no font found (neither %s nor DejaVu Sans); install the packages fonts-wine and "
                "fonts-dejavu-core. Text will not be drawn.\n",
                kTahomaPath);
        }
        if (!m_path.empty()) {
            m_data = ReadFontFile(m_path);
            m_metrics = ReadWinMetrics(m_data);
        }
        if (!m_path.empty() && m_data.empty()) {
            std::fprintf(stderr, "zellik: cannot read the font %s; text will not be drawn\n", m_path.c_str());
            m_path.clear();
        }
        return !m_path.empty();
    }

    std::mutex m_mutex;
    bool m_tried = false;
    std::string m_path;
    std::vector<unsigned char> m_data;  // the opened fonts read from it, so it outlives them
    WinMetrics m_metrics;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> m_fonts;
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

std::string Utf8(std::u16string_view text)
{
    return CString(text).ToUtf8();
}

}

int LineHeight(int pixelHeight)
{
    TTF_Font* font = Cache().Get(pixelHeight);
    if (!font)
        return 0;
    auto [ascent, height] = Cache().DeviceAscentAndHeight(pixelHeight);
    return height > 0 ? height : TTF_FontHeight(font);
}

int TextWidth(int pixelHeight, std::u16string_view text)
{
    TTF_Font* font = Cache().Get(pixelHeight);
    if (!font || text.empty())
        return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, Utf8(text).c_str(), &w, &h) != 0)
        return 0;
    return w;
}

Coverage Render(int pixelHeight, std::u16string_view text)
{
    Coverage out;
    TTF_Font* font = Cache().Get(pixelHeight);
    if (!font || text.empty())
        return out;
    // Blended output carries the glyph coverage in its alpha channel; the colour is applied when blending.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, Utf8(text).c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!s)
        return out;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        // SDL_ttf puts the baseline at its own ascent; the device put it at the Windows ascent, so the rows are
        // moved to stand where the device drew them, in a cell of the device's line height.
        auto [ascent, height] = Cache().DeviceAscentAndHeight(pixelHeight);
        const int shift = height > 0 ? ascent - TTF_FontAscent(font) : 0;
        out.width = argb->w;
        out.height = height > 0 ? height : argb->h;
        out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int outY = y + shift;
            if (outY < 0 || outY >= out.height)
                continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                out.alpha[static_cast<size_t>(outY) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (argb != s)
            SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return out;
}

}
