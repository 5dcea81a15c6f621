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

// `dib` starts at the info header; `pixelOffset` (from the start of `dib`) or 0 for "after the palette".
// An icon's header counts the colour image and the mask together, so its height is halved.
std::optional<DibImage> Decode(std::span<const BYTE> dib, size_t pixelOffset, bool icon)
{
    // These 40 bytes cover every header field read below. A longer header is accepted too, because
    // the palette is looked for at headerSize.
    if (!Has(dib, 0, 40))
        return std::nullopt;
    const std::uint32_t headerSize = Le32(dib, 0);
    if (headerSize < 40 || !Has(dib, 0, headerSize))
        return std::nullopt;
    const std::int32_t width = LeS32(dib, 4);
    std::int32_t height = LeS32(dib, 8);
    const int bits = static_cast<int>(Le16(dib, 14));
    const std::uint32_t compression = Le32(dib, 16);
    std::uint32_t colours = Le32(dib, 32);
    const bool topDown = height < 0;
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if (height == INT32_MIN)
        return std::nullopt;
    if (topDown)
        height = -height;
    if (icon) {
        if (topDown || height % 2 != 0)
            return std::nullopt;
        height /= 2;
    }
    // The limit on the sides also bounds the size products: 4096 by 4096 at 32 bits is 64 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;

    std::vector<Pixel> palette;
    if (bits <= 8) {
        const std::uint32_t maxColours = 1u << bits;
        // A stored count of 0 means the full palette, 256 entries at 8 bits. A smaller count is
        // allowed, a larger one is refused.
        if (colours == 0)
            colours = maxColours;
        if (colours > maxColours)
            return std::nullopt;
        if (!Has(dib, headerSize, static_cast<size_t>(colours) * 4))
            return std::nullopt;
        for (std::uint32_t i = 0; i < colours; ++i) {
            size_t at = headerSize + i * 4;
            // Entries are stored blue, green, red, then a byte that is skipped. Bytes 10 20 30 in
            // hex become the pixel 0x302010.
            palette.push_back((static_cast<Pixel>(dib[at + 2]) << 16) | (static_cast<Pixel>(dib[at + 1]) << 8) | dib[at]);
        }
    }
    if (pixelOffset == 0)
        pixelOffset = headerSize + palette.size() * 4;
    const size_t stride = RowBytes(width, bits);
    if (!Has(dib, pixelOffset, stride * static_cast<size_t>(height)))
        return std::nullopt;
    const size_t maskOffset = pixelOffset + stride * static_cast<size_t>(height);
    const size_t maskStride = RowBytes(width, 1);
    // A 32-bit icon may come without a mask, as its fourth byte can give the opacity; at other
    // depths a missing mask refuses the image.
    const bool hasMask = icon && Has(dib, maskOffset, maskStride * static_cast<size_t>(height));
    if (icon && bits != 32 && !hasMask)
        return std::nullopt;

    DibImage out;
    out.pixels = Surface(width, height);
    out.bitsPerPixel = bits;
    out.opaque.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom up unless the height was negative. With height 32, stored row 0
        // fills y = 31.
        const int y = topDown ? row : height - 1 - row;
        const BYTE* line = dib.data() + pixelOffset + stride * static_cast<size_t>(row);
        for (int x = 0; x < width; ++x) {
            Pixel p = 0;
            if (bits <= 8) {
                size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 gives
                // bit 12, so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
                unsigned index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past a short palette shows black rather than reading outside it.
                p = index < palette.size() ? palette[index] : 0;
            } else {
                const BYTE* px = line + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
                p = (static_cast<Pixel>(px[2]) << 16) | (static_cast<Pixel>(px[1]) << 8) | px[0];
                // When there is a mask it alone decides, and the fourth byte is ignored.
                if (icon && bits == 32 && !hasMask)
                    out.opaque[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = px[3];
            }
            out.pixels.at(x, y) = p;
        }
        if (hasMask) {
            const BYTE* mask = dib.data() + maskOffset + maskStride * static_cast<size_t>(row);
            // A set mask bit means transparent. The mask is stored in the same row order as the
            // colours, so the same y serves both.
            for (int x = 0; x < width; ++x)
                if ((mask[x / 8] >> (7 - x % 8)) & 1)
                    out.opaque[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 0;
        }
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
