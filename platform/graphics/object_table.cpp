// SPDX-License-Identifier: MIT
// The handle table: creation, selection and deletion of bitmaps, brushes, fonts and device contexts.
#include "platform/graphics/object_table.h"

#include <array>
#include <map>
#include <unordered_map>

namespace platform::gdi {
namespace {

using detail::BitmapData;
using detail::BrushData;
using detail::DcData;

// Far beyond any picture the game shows; a request above it is a fault, not a bitmap.
constexpr long long kMaxBitmapPixels = 64LL * 1024 * 1024;

// One record type serves all four kinds: `kind` says which field below carries data, and the
// others keep their defaults. The `dc` member makes entries move-only.
struct Entry {
    ObjectKind kind = ObjectKind::Bitmap;
    bool stock = false;  // shared defaults: never deleted, not counted
    // Shared with each memory DC that selected the bitmap, so erasing the entry drops one
    // reference and the pixels live on until the last such DC lets go.
    std::shared_ptr<BitmapData> bitmap;
    BrushData brush;
    int fontPixels = 0;
    std::unique_ptr<DcData> dc;
};

// Owns all objects behind handles. Entries sit in node-based storage, so a pointer from Find
// survives later Adds and dies only when that entry is removed.
class Table {
public:
    std::uint32_t Add(Entry entry)
    {
        // Ids only grow, so a stale handle can never find a newer object.
        std::uint32_t id = ++m_lastId;
        // Stock entries are left out of the count here and in Remove, so the two stay balanced.
        if (!entry.stock)
            ++m_live[static_cast<size_t>(entry.kind)];
        m_entries.emplace(id, std::move(entry));
        return id;
    }

    // A handle of the wrong kind is treated like an unknown one. Callers can therefore use the
    // field that belongs to `kind` without a further test.
    Entry* Find(std::uint32_t id, ObjectKind kind)
    {
        Entry* e = Find(id);
        return e && e->kind == kind ? e : nullptr;
    }

    Entry* Find(std::uint32_t id)
    {
        // Ids start at 1, which leaves 0 for the null handle.
        if (id == 0)
            return nullptr;
        auto it = m_entries.find(id);
        return it == m_entries.end() ? nullptr : &it->second;
    }

    // Does not refuse stock entries; DeleteObject filters them out before it calls this.
    bool Remove(std::uint32_t id)
    {
        auto it = m_entries.find(id);
        if (it == m_entries.end())
            return false;
        if (!it->second.stock)
            --m_live[static_cast<size_t>(it->second.kind)];
        m_entries.erase(it);
        return true;
    }

    int Live(ObjectKind kind) const { return m_live[static_cast<size_t>(kind)]; }

    // One bitmap per depth, made on first request. DeleteObject never removes stock entries, so
    // the cached handle stays good.
    HBITMAP StockBitmap(int bitsPerPixel)
    {
        auto it = m_stockBitmaps.find(bitsPerPixel);
        if (it != m_stockBitmaps.end())
            return it->second;
        Entry e;
        e.kind = ObjectKind::Bitmap;
        e.stock = true;
        e.bitmap = std::make_shared<BitmapData>(BitmapData { Surface(1, 1), bitsPerPixel });
        HBITMAP h(Add(std::move(e)));
        m_stockBitmaps.emplace(bitsPerPixel, h);
        return h;
    }

    HFONT StockFont(int pixels)
    {
        auto it = m_stockFonts.find(pixels);
        if (it != m_stockFonts.end())
            return it->second;
        Entry e;
        e.kind = ObjectKind::Font;
        e.stock = true;
        e.fontPixels = pixels;
        HFONT h(Add(std::move(e)));
        m_stockFonts.emplace(pixels, h);
        return h;
    }

private:
    std::uint32_t m_lastId = 0;
    std::unordered_map<std::uint32_t, Entry> m_entries;
    // Indexed by the value of ObjectKind; a fifth kind needs a fifth slot.
    std::array<int, 4> m_live {};
    std::map<int, HBITMAP> m_stockBitmaps;
    std::map<int, HFONT> m_stockFonts;
};

// Built on first call, so the table exists however early in start-up somebody asks for an object.
Table& Objects()
{
    static Table table;
    return table;
}

// Returns 0 for a handle that is no live DC, which callers take as failure. Only a null handle
// means the screen.
int DepthOf(HDC dc)
{
    if (!dc)
        return 32;  // the screen
    DcData* d = detail::FindDc(dc);
    if (!d)
        return 0;
    // A memory DC has a bitmap at all times: creation sets the stock one, and SelectObject can
    // only swap in another.
    return d->memory ? d->bitmap->bitsPerPixel : 32;
}

HBITMAP AddBitmap(Surface pixels, int bitsPerPixel)
{
    Entry e;
    e.kind = ObjectKind::Bitmap;
    e.bitmap = std::make_shared<BitmapData>(BitmapData { std::move(pixels), bitsPerPixel });
    return HBITMAP(Objects().Add(std::move(e)));
}

bool SizeAllowed(int width, int height)
{
    // The cast comes before the multiplication, as 65536 x 65536 would overflow an int. 8192 x
    // 8192 is exactly the limit and passes; 8193 x 8192 does not.
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

}

namespace detail {

// The result points into the table and is good until DeleteDC removes the context.
DcData* FindDc(HDC dc)
{
    Entry* e = Objects().Find(dc.id, ObjectKind::DC);
    return e ? e->dc.get() : nullptr;
}

const BrushData* FindBrush(HBRUSH brush)
{
    Entry* e = Objects().Find(brush.id, ObjectKind::Brush);
    return e ? &e->brush : nullptr;
}

// Worked out anew on each call, because selecting another bitmap changes both the surface and the
// clip of a memory DC.
std::optional<Target> DrawTarget(HDC dc)
{
    DcData* d = FindDc(dc);
    if (!d)
        return std::nullopt;
    Target t;
    if (d->memory) {
        t.surface = &d->bitmap->surface;
        t.clip = CRect(0, 0, t.surface->width, t.surface->height);
    } else {
        t.surface = d->target;
        t.origin = d->origin;
        // Drawing code indexes pixels without bounds checks and relies on this cut. On a 240x320
        // surface a clip of (200, 300, 260, 340) becomes (200, 300, 240, 320).
        t.clip = d->clip.Intersect(CRect(0, 0, t.surface->width, t.surface->height));
    }
    return t;
}

// Makes a separate, counted entry on each call, which lives until DeleteObject; the height is not
// checked here.
HFONT NewFont(int pixelHeight)
{
    Entry e;
    e.kind = ObjectKind::Font;
    e.fontPixels = pixelHeight;
    return HFONT(Objects().Add(std::move(e)));
}

}

int LiveObjects(ObjectKind kind)
{
    return Objects().Live(kind);
}

HBITMAP CreateBitmapFromSurface(Surface pixels, int bitsPerPixel)
{
    // Surface::at computes y * width + x unchecked, so the vector must hold exactly width x height
    // pixels: 3x2 needs 6. The size test runs first, so negative sizes never reach the casts.
    if (!SizeAllowed(pixels.width, pixels.height)
        || pixels.pixels.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
        return nullptr;
    return AddBitmap(std::move(pixels), bitsPerPixel);
}

const Surface* BitmapPixels(HBITMAP bitmap)
{
    Entry* e = Objects().Find(bitmap.id, ObjectKind::Bitmap);
    return e ? &e->bitmap->surface : nullptr;
}

HDC CreateSurfaceDC(Surface& target, CPoint origin, CRect clip)
{
    Entry e;
    e.kind = ObjectKind::DC;
    e.dc = std::make_unique<DcData>();
    // Only the address is kept; deleting the DC leaves the surface alone.
    e.dc->target = &target;
    e.dc->origin = origin;
    e.dc->clip = clip;
    // Matches the default of DcData::fontPixels, so the handle and the size used for drawing agree
    // from the start.
    e.dc->font = DeviceFont(detail::kDefaultFontPixels);
    return HDC(Objects().Add(std::move(e)));
}

HFONT DeviceFont(int pixelHeight)
{
    return Objects().StockFont(pixelHeight);
}

}

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC reference)
{
    int depth = DepthOf(reference);
    if (depth == 0)
        return nullptr;
    // As on the device, a new memory DC holds a 1x1 stock bitmap of the reference's depth.
    HBITMAP stock = Objects().StockBitmap(depth);
    Entry e;
    e.kind = ObjectKind::DC;
    e.dc = std::make_unique<DcData>();
    e.dc->memory = true;
    // Needs no null check: StockBitmap has just found or made this entry.
    e.dc->bitmap = Objects().Find(stock.id)->bitmap;
    e.dc->bitmapHandle = stock;
    e.dc->font = DeviceFont(detail::kDefaultFontPixels);
    return HDC(Objects().Add(std::move(e)));
}

BOOL DeleteDC(HDC dc)
{
    // The selected objects' storage goes with the DC's data; their handles are untouched.
    return Objects().Find(dc.id, ObjectKind::DC) && Objects().Remove(dc.id) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (index != BITSPIXEL)
        return 0;
    // The lookup comes first because DepthOf would answer 32 for a null handle, where this
    // function returns 0.
    return detail::FindDc(dc) ? DepthOf(dc) : 0;
}

// The depth is that of the bitmap now selected into a memory DC, so it can differ before and after
// a SelectObject. It is only recorded; pixels are stored as 32 bits and start at 0, black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    int depth = DepthOf(dc);
    if (depth == 0 || !SizeAllowed(width, height))
        return nullptr;
    return AddBitmap(platform::Surface(width, height), depth);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    Entry e;
    e.kind = ObjectKind::Brush;
    // COLORREF keeps red in the low byte and Pixel keeps it in the high one: 0x0000FF becomes
    // 0xFF0000.
    e.brush.color = platform::PixelFromColorRef(color & 0xFFFFFF);
    return HBRUSH(Objects().Add(std::move(e)));
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
    Entry* source = Objects().Find(pattern.id, ObjectKind::Bitmap);
    if (!source)
        return nullptr;
    Entry e;
    e.kind = ObjectKind::Brush;
    // A full copy, so later drawing into the bitmap does not show in the brush either.
    e.brush.pattern = std::make_shared<const platform::Surface>(source->bitmap->surface);
    return HBRUSH(Objects().Add(std::move(e)));
}

// Returns the handle selected before, for the caller to put back later. That can itself be null,
// for instance for the first brush, so null alone does not prove failure. A handle already deleted
// is not found and leaves the selection as it was.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DcData* d = detail::FindDc(dc);
    Entry* e = Objects().Find(object.id);
    if (!d || !e)
        return nullptr;
    switch (e->kind) {
    case ObjectKind::Bitmap: {
        if (!d->memory)
            return nullptr;  // only memory DCs hold bitmaps
        HBITMAP previous = d->bitmapHandle;
        d->bitmap = e->bitmap;
        d->bitmapHandle = HBITMAP(object.id);
        return previous;
    }
    case ObjectKind::Brush: {
        HBRUSH previous = d->brush;
        d->brush = HBRUSH(object.id);
        return previous;
    }
    case ObjectKind::Font: {
        HFONT previous = d->font;
        d->font = HFONT(object.id);
        // Copied so that text code needs no font lookup and still works once the font is deleted.
        d->fontPixels = e->fontPixels;
        return previous;
    }
    case ObjectKind::DC: break;
    }
    return nullptr;
}

// Stock objects report success but stay, since other users share them. Device contexts are refused
// here and go through DeleteDC.
BOOL DeleteObject(HGDIOBJ object)
{
    Entry* e = Objects().Find(object.id);
    if (!e || e->kind == ObjectKind::DC)
        return FALSE;
    if (e->stock)
        return TRUE;
    // A DC that still has this object selected keeps its storage (bitmap) or its value (font size).
    return Objects().Remove(object.id) ? TRUE : FALSE;
}

// Returns the size of the structure on success and 0 otherwise. The row length follows the
// recorded depth, not the 32-bit storage: 3 pixels at 8 bits are 24 bits, (24 + 15) / 16 = 2
// words, so 4 bytes.
int GetObject(HBITMAP bitmap, BITMAP* out)
{
    Entry* e = Objects().Find(bitmap.id, ObjectKind::Bitmap);
    if (!e || !out)
        return 0;
    const BitmapData& b = *e->bitmap;
    *out = BITMAP {};
    out->bmWidth = b.surface.width;
    out->bmHeight = b.surface.height;
    out->bmBitsPixel = static_cast<WORD>(b.bitsPerPixel);
    // Rows of a device bitmap are padded to whole 16-bit words.
    out->bmWidthBytes = static_cast<LONG>(((static_cast<long long>(b.surface.width) * b.bitsPerPixel + 15) / 16) * 2);
    return static_cast<int>(sizeof(BITMAP));
}
