// SPDX-License-Identifier: MIT
// BMP and icon DIB decoding with every offset and size checked against the data.
#include "platform/system/dib.h"

#include "platform/base/little_endian.h"

namespace platform::system {
namespace {

// Resources are small pictures; anything larger is a broken header.
constexpr int kMaxSide = 4096;

// The offset is tested first so that the subtraction cannot wrap, while at + n could. With 50
// bytes and at = 40, n may be up to 10.
bool Has(std::span<const BYTE> data, size_t at, size_t n)
{
    return at <= data.size() && n <= data.size() - at;
}

size_t RowBytes(int width, int bits)
{
    // Rows are padded to whole 32-bit words. Ten pixels at 24 bits are 240 bits, so 271 / 32 gives
    // 8 words, or 32 bytes.
    return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4;
}

// The info header's fields that decoding uses, once they are known to make sense.
struct InfoHeader {
    std::uint32_t size = 0;
    int width = 0;
    int height = 0;  // of the colour image alone
    int bits = 0;
    std::uint32_t colours = 0;  // as written: 0 means the depth's full table
    bool topDown = false;
};

// An icon's header counts the colour image and the mask together, so its height is halved.
std::optional<InfoHeader> ReadInfoHeader(std::span<const BYTE> dib, bool icon)
{
    if (!Has(dib, 0, 40))
        return std::nullopt;
    InfoHeader h;
    h.size = Le32(dib, 0);
    if (h.size < 40 || !Has(dib, 0, h.size))
        return std::nullopt;
    const std::int32_t width = LeS32(dib, 4);
    std::int32_t height = LeS32(dib, 8);
    if (height == INT32_MIN)
        return std::nullopt;
    h.topDown = height < 0;
    if (h.topDown)
        height = -height;
    if (icon) {
        if (h.topDown || height % 2 != 0)
            return std::nullopt;
        height /= 2;
    }
    h.bits = static_cast<int>(Le16(dib, 14));
    const std::uint32_t compression = Le32(dib, 16);
    h.colours = Le32(dib, 32);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != 0)
        return std::nullopt;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32)
        return std::nullopt;
    h.width = width;
    h.height = height;
    return h;
}

// The colour table after the header: empty for 24 and 32 bits, nullopt when it is too long or cut short.
std::optional<std::vector<Pixel>> ReadColourTable(std::span<const BYTE> dib, const InfoHeader& h)
{
    std::vector<Pixel> palette;
    if (h.bits > 8)
        return palette;
    const std::uint32_t maxColours = 1u << h.bits;
    const std::uint32_t colours = h.colours == 0 ? maxColours : h.colours;
    if (colours > maxColours || !Has(dib, h.size, static_cast<size_t>(colours) * 4))
        return std::nullopt;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const size_t at = h.size + i * 4;
        palette.push_back((static_cast<Pixel>(dib[at + 2]) << 16) | (static_cast<Pixel>(dib[at + 1]) << 8) | dib[at]);
    }
    return palette;
}

// Where the colour rows and an icon's mask rows lie in the data, each row padded to four bytes.
struct RowLayout {
    size_t pixels = 0;
    size_t stride = 0;
    size_t mask = 0;
    size_t maskStride = 0;
    bool hasMask = false;
};

// `pixelOffset` counts from the info header, 0 for "after the colour table". A 32-bit icon may leave out its
// mask (its alpha says what shows); any other icon needs one.
std::optional<RowLayout> PlaceRows(std::span<const BYTE> dib, const InfoHeader& h, size_t paletteSize,
                                   size_t pixelOffset, bool icon)
{
    RowLayout rows;
    rows.pixels = pixelOffset != 0 ? pixelOffset : h.size + paletteSize * 4;
    rows.stride = RowBytes(h.width, h.bits);
    const size_t height = static_cast<size_t>(h.height);
    if (!Has(dib, rows.pixels, rows.stride * height))
        return std::nullopt;
    rows.mask = rows.pixels + rows.stride * height;
    rows.maskStride = RowBytes(h.width, 1);
    rows.hasMask = icon && Has(dib, rows.mask, rows.maskStride * height);
    if (icon && h.bits != 32 && !rows.hasMask)
        return std::nullopt;
    return rows;
}

// One stored row into image row `y`; `alphaShows` takes a 32-bit pixel's fourth byte as its opacity.
void ReadRow(const BYTE* line, int y, const InfoHeader& h, const std::vector<Pixel>& palette, bool alphaShows,
             DibImage& out)
{
    const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(h.width);
    for (int x = 0; x < h.width; ++x) {
        Pixel p = 0;
        if (h.bits <= 8) {
            const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(h.bits);
            const unsigned index = (line[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
            // An index past a short palette shows black rather than reading outside it.
            p = index < palette.size() ? palette[index] : 0;
        } else {
            const BYTE* px = line + static_cast<size_t>(x) * static_cast<size_t>(h.bits / 8);
            p = (static_cast<Pixel>(px[2]) << 16) | (static_cast<Pixel>(px[1]) << 8) | px[0];
            if (alphaShows)
                out.opaque[rowStart + static_cast<size_t>(x)] = px[3];
        }
        out.pixels.at(x, y) = p;
    }
}

// A set bit of the mask makes its pixel transparent.
void ApplyMaskRow(const BYTE* mask, int y, int width, DibImage& out)
{
    const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x)
        if ((mask[x / 8] >> (7 - x % 8)) & 1)
            out.opaque[rowStart + static_cast<size_t>(x)] = 0;
}

// `dib` starts at the info header.
std::optional<DibImage> Decode(std::span<const BYTE> dib, size_t pixelOffset, bool icon)
{
    const std::optional<InfoHeader> header = ReadInfoHeader(dib, icon);
    if (!header)
        return std::nullopt;
    const std::optional<std::vector<Pixel>> palette = ReadColourTable(dib, *header);
    if (!palette)
        return std::nullopt;
    const std::optional<RowLayout> rows = PlaceRows(dib, *header, palette->size(), pixelOffset, icon);
    if (!rows)
        return std::nullopt;

    const InfoHeader& h = *header;
    DibImage out;
    out.pixels = Surface(h.width, h.height);
    out.bitsPerPixel = h.bits;
    out.opaque.assign(static_cast<size_t>(h.width) * static_cast<size_t>(h.height), 255);
    const bool alphaShows = icon && h.bits == 32 && !rows->hasMask;
    for (int row = 0; row < h.height; ++row) {
        // Rows are stored bottom-up unless the header's height was negative.
        const int y = h.topDown ? row : h.height - 1 - row;
        ReadRow(dib.data() + rows->pixels + rows->stride * static_cast<size_t>(row), y, h, *palette, alphaShows, out);
        if (rows->hasMask)
            ApplyMaskRow(dib.data() + rows->mask + rows->maskStride * static_cast<size_t>(row), y, h.width, out);
    }
    return out;
}

}

std::optional<DibImage> DecodeBmpFile(std::span<const BYTE> file)
{
    if (!Has(file, 0, 14) || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = Le32(file, 10);
    // The pixels come after the file header and at least the 40-byte info header.
    if (pixelOffset < 14 + 40 || pixelOffset > file.size())
        return std::nullopt;
    // The DIB begins after the 14-byte file header, so the offset drops by 14: 54 becomes 40. The
    // check above keeps it from reaching 0, which Decode would take as "after the palette".
    return Decode(file.subspan(14), pixelOffset - 14, false);
}

std::optional<DibImage> DecodeIconDib(std::span<const BYTE> dib)
{
    return Decode(dib, 0, true);
}

}
