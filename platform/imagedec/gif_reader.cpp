// SPDX-License-Identifier: MIT
// GIF decoding: block walk, graphic control extension, interlaced rows and a bounds-checked LZW decoder.
#include "platform/imagedec/gif_reader.h"

#include "platform/base/little_endian.h"

#include <array>
#include <cstring>
#include <vector>

namespace platform::imagedec {
namespace {

// Turns GIF bytes into a picture in one forward pass. ReadGif moves a single Cursor through the
// header, the colour tables and the blocks, and returns at the first image descriptor, so later
// frames are not read. That frame's sub-blocks are joined into one buffer, Lzw expands them into
// colour indices in stored order, and a last loop places each index on the screen through the
// palette. The order matters: a transparent index set by an extension counts for the image that
// follows it, and both pixel limits are tested before the index buffer and the surface are
// allocated.
constexpr int kMaxCodes = 4096;

class Cursor {
public:
    explicit Cursor(std::span<const BYTE> data) : m_data(data) {}
    bool Has(size_t n) const { return n <= m_data.size() - m_at; }
    BYTE Byte() { return m_data[m_at++]; }
    unsigned U16()
    {
        unsigned v = Le16(m_data, m_at);
        m_at += 2;
        return v;
    }
    void Skip(size_t n) { m_at += n; }
    bool AtEnd() const { return m_at >= m_data.size(); }
    const BYTE* Here() const { return m_data.data() + m_at; }

    // The data sub-blocks up to the zero-length one; false when the data ends first.
    bool SubBlocks(std::vector<BYTE>* out)
    {
        while (Has(1)) {
            BYTE n = Byte();
            if (n == 0)
                return true;
            // A block cut short by the end of the data still hands over the bytes it has, so a
            // truncated picture keeps its upper part.
            size_t take = Has(n) ? n : m_data.size() - m_at;
            if (out)
                out->insert(out->end(), Here(), Here() + take);
            Skip(take);
            if (take < n)
                return false;
        }
        return false;
    }

private:
    std::span<const BYTE> m_data;
    size_t m_at = 0;
};

// An empty result means either that the flag bit is clear or that the table is cut off; callers
// test bit 0x80 again to tell the two apart.
std::vector<Pixel> ReadPalette(Cursor& c, BYTE flags)
{
    std::vector<Pixel> palette;
    if (!(flags & 0x80))
        return palette;
    // The low three bits give 2 to 256 entries: a value of 7 makes 2 << 7 = 256 colours, or 768
    // bytes.
    size_t entries = size_t(2) << (flags & 7);
    if (!c.Has(entries * 3))
        return palette;
    for (size_t i = 0; i < entries; ++i) {
        Pixel r = c.Byte(), g = c.Byte(), b = c.Byte();
        palette.push_back((r << 16) | (g << 8) | b);
    }
    return palette;
}

// Decodes up to `count` colour indices; returns how many it produced.
size_t Lzw(std::span<const BYTE> data, int minCodeSize, std::vector<BYTE>& out, size_t count)
{
    // Codes start one bit wider than this, so 11 is the largest value that keeps them within 12
    // bits and the 4096-entry tables.
    if (minCodeSize < 1 || minCodeSize > 11)
        return 0;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    // A code's string is its prefix code's string plus one suffix index; codes below `clear` stand
    // for themselves.
    std::array<std::uint16_t, kMaxCodes> prefix {};
    std::array<BYTE, kMaxCodes> suffix {};
    std::array<BYTE, kMaxCodes> first {};  // the first index of each code's string
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<size_t>(i)] = static_cast<BYTE>(i);
        first[static_cast<size_t>(i)] = static_cast<BYTE>(i);
    }
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    size_t bitPos = 0;
    std::array<BYTE, kMaxCodes> stack {};

    while (out.size() < count) {
        if (bitPos + static_cast<size_t>(codeSize) > data.size() * 8)
            break;
        int code = 0;
        // Codes are packed from the lowest bit up and may cross bytes. With 3-bit codes, byte 0x44
        // holds code 4, then code 0, and its top two bits begin the third code.
        for (int b = 0; b < codeSize; ++b, ++bitPos)
            code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << b;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        int emit = code;
        BYTE head;
        if (previous < 0) {
            if (code >= clear)
                break;  // the first code after a clear must be a plain index
            head = static_cast<BYTE>(code);
        } else if (code < next) {
            // The new entry is the previous string plus the first index of the current one, so
            // `head` must be known before the entry is stored.
            head = first[static_cast<size_t>(code)];
        } else if (code == next && next < kMaxCodes) {
            // The code being defined right now: its string is the previous one plus that string's
            // own first index. With minCodeSize 2, codes 4, 1, 6 clear the table, emit 1, then
            // create 6 as (1, 1) and emit 1, 1.
            head = first[static_cast<size_t>(previous)];
        } else {
            break;  // a code the table does not hold yet: damaged data
        }
        // Must run before the walk below, which may need this very entry. A full table stops
        // growing and stays in use until the next clear code.
        if (previous >= 0 && next < kMaxCodes) {
            prefix[static_cast<size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = head;
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(previous)];
            ++next;
            // The width grows as soon as the next free code no longer fits. With minCodeSize 2,
            // storing codes 6 and 7 brings next to 8, and codes go from 3 to 4 bits.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        // Every entry's prefix is an earlier entry, so this walk ends within the table's size.
        size_t depth = 0;
        // The chain runs from the last index back to the first, so suffixes are stacked here and
        // popped in reverse below.
        while (emit >= clear && depth < stack.size()) {
            stack[depth++] = suffix[static_cast<size_t>(emit)];
            emit = prefix[static_cast<size_t>(emit)];
        }
        if (emit >= clear)
            break;
        out.push_back(static_cast<BYTE>(emit));
        while (depth > 0 && out.size() < count)
            out.push_back(stack[--depth]);
        previous = code;
    }
    return out.size();
}

int InterlacedRow(size_t sequence, int height)
{
    // Passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    static constexpr int kStart[] = { 0, 4, 2, 1 };
    static constexpr int kStep[] = { 8, 8, 4, 2 };
    size_t remaining = sequence;
    for (int pass = 0; pass < 4; ++pass) {
        size_t rows
            = height > kStart[pass] ? static_cast<size_t>((height - kStart[pass] + kStep[pass] - 1) / kStep[pass]) : 0;
        if (remaining < rows)
            return kStart[pass] + static_cast<int>(remaining) * kStep[pass];
        remaining -= rows;
    }
    return -1;
}

// The logical screen descriptor: its size, which a frame may leave at 0, and the global colour table.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<Pixel> palette;
};

std::optional<Screen> ReadScreen(Cursor& c)
{
    if (!c.Has(13) || (std::memcmp(c.Here(), "GIF87a", 6) != 0 && std::memcmp(c.Here(), "GIF89a", 6) != 0))
        return std::nullopt;
    c.Skip(6);
    Screen screen;
    screen.width = static_cast<int>(c.U16());
    screen.height = static_cast<int>(c.U16());
    const BYTE flags = c.Byte();
    c.Skip(2);  // background index and aspect: the background shows as black like any transparency
    screen.palette = ReadPalette(c, flags);
    if ((flags & 0x80) && screen.palette.empty())
        return std::nullopt;
    return screen;
}

// An extension after its introducer: a graphic control extension sets the transparent index (-1: none) for
// the frame that follows. False when the data ends inside it.
bool SkipExtension(Cursor& c, int& transparent)
{
    if (!c.Has(1))
        return false;
    const BYTE label = c.Byte();
    if (label == 0xF9 && c.Has(6) && c.Here()[0] >= 4)
        transparent = (c.Here()[1] & 1) ? c.Here()[4] : -1;
    return c.SubBlocks(nullptr);
}

// An image descriptor after its separator, with its local colour table.
struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<Pixel> palette;
};

std::optional<Frame> ReadFrame(Cursor& c)
{
    if (!c.Has(9))
        return std::nullopt;
    Frame frame;
    frame.left = static_cast<int>(c.U16());
    frame.top = static_cast<int>(c.U16());
    frame.width = static_cast<int>(c.U16());
    frame.height = static_cast<int>(c.U16());
    const BYTE flags = c.Byte();
    frame.interlaced = (flags & 0x40) != 0;
    frame.palette = ReadPalette(c, flags);
    if ((flags & 0x80) && frame.palette.empty())
        return std::nullopt;
    return frame;
}

// The frame's colour indices onto a black screen; what lies outside the screen or is transparent stays black.
Surface Paint(const Frame& frame, const std::vector<BYTE>& indices, const std::vector<Pixel>& palette, int transparent,
              int width, int height)
{
    Surface out(width, height);
    for (size_t i = 0; i < indices.size(); ++i) {
        const size_t sequenceRow = i / static_cast<size_t>(frame.width);
        const int row = frame.interlaced ? InterlacedRow(sequenceRow, frame.height) : static_cast<int>(sequenceRow);
        const int x = frame.left + static_cast<int>(i % static_cast<size_t>(frame.width));
        const int y = frame.top + row;
        const BYTE index = indices[i];
        if (row < 0 || x >= width || y >= height || index == transparent)
            continue;
        out.at(x, y) = index < palette.size() ? palette[index] : 0;
    }
    return out;
}

// The first image after its separator, painted on the screen. Nullopt when it is damaged, has no colours, or
// it or the screen is larger than `maxPixels`.
std::optional<Surface> ReadFirstImage(Cursor& c, const Screen& screen, int transparent, long long maxPixels)
{
    const std::optional<Frame> frame = ReadFrame(c);
    if (!frame)
        return std::nullopt;
    const std::vector<Pixel>& palette = frame->palette.empty() ? screen.palette : frame->palette;
    if (palette.empty() || frame->width == 0 || frame->height == 0 || !c.Has(1))
        return std::nullopt;
    // A screen of no size takes the frame's.
    int width = screen.width;
    int height = screen.height;
    if (width == 0 || height == 0) {
        width = frame->left + frame->width;
        height = frame->top + frame->height;
    }
    const long long framePixels = static_cast<long long>(frame->width) * frame->height;
    if (static_cast<long long>(width) * height > maxPixels || framePixels > maxPixels)
        return std::nullopt;
    const int minCodeSize = c.Byte();
    std::vector<BYTE> compressed;
    c.SubBlocks(&compressed);
    std::vector<BYTE> indices;
    indices.reserve(static_cast<size_t>(framePixels));
    if (Lzw(compressed, minCodeSize, indices, static_cast<size_t>(framePixels)) == 0)
        return std::nullopt;
    return Paint(*frame, indices, palette, transparent, width, height);
}

}

std::optional<Surface> ReadGif(std::span<const BYTE> data, long long maxPixels)
{
    Cursor c(data);
    const std::optional<Screen> screen = ReadScreen(c);
    if (!screen)
        return std::nullopt;
    // Extensions may come before the image; only the first image is shown.
    int transparent = -1;
    while (c.Has(1)) {
        const BYTE block = c.Byte();
        if (block == 0x2C)
            return ReadFirstImage(c, *screen, transparent, maxPixels);
        if (block != 0x21 || !SkipExtension(c, transparent))
            return std::nullopt;
    }
    return std::nullopt;
}

}
