// SPDX-License-Identifier: MIT
// Header readers: PNG IHDR, the GIF screen descriptor and first image descriptor, JPEG start-of-frame.
#include "platform/imagedec/image_size.h"

#include "platform/base/little_endian.h"

#include <algorithm>
#include <cstring>

namespace platform::imagedec {
namespace {

// Finds a picture's format and claimed size by walking only as much of the data as that takes,
// decoding no pixels. ReadImageHeader offers the same bytes to three parsers in turn, and each
// answers nullopt for data that is not its own or ends too soon. The big-endian readers check no
// bounds, so a parser must compare the data's size with the furthest byte it wants before calling
// them.
std::uint32_t Be16(std::span<const BYTE> d, size_t at)
{
    return (d[at] << 8) | d[at + 1];
}
std::uint32_t Be32(std::span<const BYTE> d, size_t at)
{
    return (Be16(d, at) << 16) | Be16(d, at + 2);
}

std::optional<ImageHeader> Png(std::span<const BYTE> d)
{
    static constexpr BYTE kSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    // The 24 bytes are signature (8), chunk length (4), type (4), width (4) and height (4), so the
    // reads at 16 and 20 stay inside.
    if (d.size() < 24 || std::memcmp(d.data(), kSignature, 8) != 0 || std::memcmp(d.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t w = Be32(d, 16);
    std::uint32_t h = Be32(d, 20);
    // PNG sizes are at most 2^31 - 1; larger values are not sizes at all.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return std::nullopt;
    return ImageHeader { ImageFormat::Png, static_cast<int>(w), static_cast<int>(h) };
}

std::optional<ImageHeader> Gif(std::span<const BYTE> d)
{
    if (d.size() < 13 || (std::memcmp(d.data(), "GIF87a", 6) != 0 && std::memcmp(d.data(), "GIF89a", 6) != 0))
        return std::nullopt;
    int w = static_cast<int>(Le16(d, 6));
    int h = static_cast<int>(Le16(d, 8));
    size_t at = 13;
    // The low three bits n mean 2^(n+1) colours of three bytes: n = 7 gives 768 bytes, so the
    // blocks start at 781.
    if (d[10] & 0x80)
        at += 3u * (2u << (d[10] & 7));
    // The decoder sizes its picture by the frame, which may be larger than the screen: take both.
    while (at < d.size()) {
        BYTE block = d[at];
        if (block == 0x2C) {
            if (at + 10 > d.size())
                return std::nullopt;
            w = std::max(w, static_cast<int>(Le16(d, at + 5)));
            h = std::max(h, static_cast<int>(Le16(d, at + 7)));
            if (w == 0 || h == 0)
                return std::nullopt;
            return ImageHeader { ImageFormat::Gif, w, h };
        }
        if (block != 0x21 || at + 2 > d.size())
            return std::nullopt;
        at += 2;
        // Each sub-block starts with its length and a zero ends the chain; the final step of one
        // passes that zero.
        while (at < d.size() && d[at] != 0)
            at += 1u + d[at];
        at += 1;
    }
    return std::nullopt;
}

bool IsStartOfFrame(BYTE marker)
{
    // C4, C8 and CC lie inside the range but do not start a frame.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> Jpeg(std::span<const BYTE> d)
{
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= d.size()) {
        if (d[at] != 0xFF)
            return std::nullopt;
        BYTE marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            // Step one byte only: the second 0xFF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)  // end of image or start of scan before any frame header
            return std::nullopt;
        size_t length = Be16(d, at + 2);
        if (length < 2)
            return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Marker, length and precision fill the first five bytes; height then comes before
            // width.
            if (at + 9 > d.size())
                return std::nullopt;
            int h = static_cast<int>(Be16(d, at + 5));
            int w = static_cast<int>(Be16(d, at + 7));
            if (w == 0 || h == 0)
                return std::nullopt;
            return ImageHeader { ImageFormat::Jpeg, w, h };
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}

std::optional<ImageHeader> ReadImageHeader(std::span<const BYTE> data)
{
    if (auto h = Png(data))
        return h;
    if (auto h = Gif(data))
        return h;
    return Jpeg(data);
}

}
