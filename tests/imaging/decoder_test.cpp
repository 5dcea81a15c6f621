// SPDX-License-Identifier: MIT
// DecompressImageIndirect: how it pulls data, which records it refuses, limits, and the header readers.
#include "fixtures.h"
#include "platform/imagedec/codecs.h"
#include "platform/imagedec/gif_reader.h"
#include "platform/imagedec/image_decoder.h"
#include "platform/imagedec/image_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A data source over bytes that counts its calls and can misbehave.
struct Source {
    std::vector<BYTE> bytes;
    size_t position = 0;
    int calls = 0;
    int callsAfterEnd = 0;
    DWORD overReport = 0;  // added to every count it returns
    int progressCalls = 0;

    static DWORD Get(BYTE* buffer, DWORD capacity, LPARAM user)
    {
        auto* s = reinterpret_cast<Source*>(user);
        ++s->calls;
        DWORD n = static_cast<DWORD>(std::min<size_t>(capacity, s->bytes.size() - s->position));
        if (n == 0)
            ++s->callsAfterEnd;
        std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
        return n ? n + s->overReport : 0;
    }
    static void Progress(void*, BOOL complete, LPARAM user)
    {
        if (complete)
            ++reinterpret_cast<Source*>(user)->progressCalls;
    }
};

struct Decode {
    BYTE buffer[64] = {};
    HBITMAP bitmap;
    DecompressImageInfo info {};

    explicit Decode(Source& source)
    {
        info.size = sizeof(DecompressImageInfo);
        info.buffer = buffer;
        info.bufferCapacity = sizeof buffer;
        info.outBitmap = &bitmap;
        info.bitDepth = 16;
        info.user = reinterpret_cast<LPARAM>(&source);
        info.scalePercent = 100;
        info.maxWidth = 10000;
        info.maxHeight = 10000;
        info.getData = Source::Get;
        info.progress = Source::Progress;
        info.transparentOverride = 0xFFFFFFFF;
    }
    ~Decode() { DeleteObject(bitmap); }
};

TEST(Decoder, PullsEverythingThroughTheSmallBufferUntilZero)
{
    Source source { DataBytes("rgb3x2.png") };
    Decode d(source);
    EXPECT_EQ(DecompressImageIndirect(&d.info), S_OK);
    ASSERT_TRUE(d.bitmap);
    BITMAP bm;
    GetObject(d.bitmap, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    EXPECT_EQ(source.position, source.bytes.size());
    EXPECT_EQ(source.calls, static_cast<int>((source.bytes.size() + 63) / 64) + 1);
    EXPECT_EQ(source.callsAfterEnd, 1) << "asks once more and stops at the 0";
    EXPECT_EQ(source.progressCalls, 1);
}

TEST(Decoder, BytesAlreadyInTheBufferComeFirst)
{
    std::vector<BYTE> png = DataBytes("rgb3x2.png");
    Source source { std::vector<BYTE>(png.begin() + 10, png.end()) };
    Decode d(source);
    std::memcpy(d.buffer, png.data(), 10);
    d.info.bufferUsed = 10;
    EXPECT_EQ(DecompressImageIndirect(&d.info), S_OK);
    EXPECT_TRUE(d.bitmap);
}

TEST(Decoder, RefusesBadRecordsAndBadSources)
{
    struct Case {
        const char* what;
        void (*spoil)(Decode&, Source&);
    } cases[] = {
        { "wrong record size", [](Decode& d, Source&) { d.info.size = 60 - 1; } },
        { "no buffer", [](Decode& d, Source&) { d.info.buffer = nullptr; } },
        { "no callback", [](Decode& d, Source&) { d.info.getData = nullptr; } },
        { "no output", [](Decode& d, Source&) { d.info.outBitmap = nullptr; } },
        { "another scale", [](Decode& d, Source&) { d.info.scalePercent = 50; } },
        { "wider than the limit", [](Decode& d, Source&) { d.info.maxWidth = 2; } },
        { "taller than the limit", [](Decode& d, Source&) { d.info.maxHeight = 1; } },
        { "a count past the buffer", [](Decode&, Source& s) { s.overReport = 1; } },
    };
    for (const auto& c : cases) {
        Source source { DataBytes("rgb3x2.png") };
        Decode d(source);
        c.spoil(d, source);
        EXPECT_NE(DecompressImageIndirect(&d.info), S_OK) << c.what;
        EXPECT_FALSE(d.bitmap) << c.what;
        EXPECT_EQ(source.progressCalls, 0) << c.what;
    }
    EXPECT_EQ(DecompressImageIndirect(nullptr), E_INVALIDARG);
}

TEST(Decoder, HeadersGiveFormatAndSize)
{
    using platform::imagedec::ImageFormat;
    using platform::imagedec::ReadImageHeader;
    struct Case {
        const char* file;
        ImageFormat format;
        int width, height;
    } cases[] = {
        { "rgb3x2.png", ImageFormat::Png, 3, 2 },
        { "transparent2x1.gif", ImageFormat::Gif, 2, 1 },
        { "grey16x8.jpg", ImageFormat::Jpeg, 16, 8 },
        { "many4100x4100.png", ImageFormat::Png, 4100, 4100 },
    };
    for (const auto& c : cases) {
        auto h = ReadImageHeader(DataBytes(c.file));
        ASSERT_TRUE(h) << c.file;
        EXPECT_EQ(h->format, c.format) << c.file;
        EXPECT_EQ(h->width, c.width) << c.file;
        EXPECT_EQ(h->height, c.height) << c.file;
    }

    // A GIF frame larger than its screen counts with the frame's size.
    std::vector<BYTE> gif = DataBytes("transparent2x1.gif");
    // The palette holds only 0 and 255, so the first 0x2C after the screen descriptor is the frame's.
    auto frame = std::find(gif.begin() + 13, gif.end(), BYTE(0x2C));
    ASSERT_NE(frame, gif.end());
    frame[5] = 0x30;
    frame[6] = 0x75;  // 30000 wide
    auto h = ReadImageHeader(gif);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, 30000);

    // Cut short anywhere before the size, every header is unreadable.
    for (const char* file : { "rgb3x2.png", "transparent2x1.gif", "grey16x8.jpg" }) {
        std::vector<BYTE> bytes = DataBytes(file);
        auto full = ReadImageHeader(bytes);
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            auto part = ReadImageHeader(std::span(bytes).first(cut));
            if (part) {
                EXPECT_EQ(part->width, full->width) << file << " cut at " << cut;
                break;
            }
        }
    }
}

TEST(GifReader, FramePlacedOnItsScreenAndDamageStopsCleanly)
{
    // The 2 x 1 frame (transparent, red) moved to (1, 2) of a 4 x 3 screen.
    std::vector<BYTE> gif = DataBytes("transparent2x1.gif");
    gif[6] = 4;
    gif[8] = 3;
    auto frame = std::find(gif.begin() + 13, gif.end(), BYTE(0x2C));
    ASSERT_NE(frame, gif.end());
    frame[1] = 1;
    frame[3] = 2;
    auto image = platform::imagedec::ReadGif(gif, 1 << 20);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 4);
    ASSERT_EQ(image->height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image->at(x, y), (x == 2 && y == 2) ? 0xFF0000u : 0u) << x << "," << y;

    EXPECT_FALSE(platform::imagedec::ReadGif(gif, 11)) << "more pixels than allowed";

    // Cut anywhere: nothing before the frame's first data, then the whole screen with what there was.
    std::vector<BYTE> noise = DataBytes("noise64-interlaced.gif");
    const size_t frameData = 13 + 768 + 10 + 1;
    for (size_t cut = 0; cut < noise.size(); cut += 97) {
        auto image = platform::imagedec::ReadGif(std::span(noise).first(cut), 1 << 20);
        EXPECT_EQ(static_cast<bool>(image), cut > frameData + 1) << "cut at " << cut;
        if (image) {
            EXPECT_EQ(image->width, 64);
        }
    }
    // Codes the table does not yet hold end the frame early, leaving black behind.
    std::vector<BYTE> damaged = noise;
    for (size_t i = 900; i < damaged.size(); i += 50)
        damaged[i] ^= 0xFF;
    auto partial = platform::imagedec::ReadGif(damaged, 1 << 20);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->width, 64);
}

}

namespace {

using platform::image::Codec;
using platform::image::DecodeFlattened;

TEST(Codecs, DamagedPngIsRefusedWhileACutJpegKeepsItsPicture)
{
    std::vector<BYTE> png = DataBytes("rgb3x2.png");
    auto whole = DecodeFlattened(png, Codec::Png);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 3);
    EXPECT_EQ(whole->height, 2);
    // Cut anywhere before its end, or with a byte of its compressed data changed, a PNG does not decode.
    auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, png.end());
    std::vector<BYTE> flipped = png;
    flipped[static_cast<size_t>(idat - png.begin()) + 6] ^= 0x5A;
    EXPECT_FALSE(DecodeFlattened(flipped, Codec::Png));
    for (size_t cut = 0; cut + 12 < png.size(); ++cut)
        EXPECT_FALSE(DecodeFlattened(std::span(png).first(cut), Codec::Png)) << "cut at " << cut;

    // A JPEG cut inside its scan keeps its size, the missing part filled in, as a viewer shows it; one cut in
    // its tables, or whose start marker is gone, is refused.
    std::vector<BYTE> jpeg = DataBytes("grey16x8.jpg");
    auto cut = DecodeFlattened(std::span(jpeg).first(jpeg.size() - 4), Codec::Jpeg);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 16);
    EXPECT_EQ(cut->height, 8);
    std::vector<BYTE> noStart = jpeg;
    noStart[1] = 0x00;
    EXPECT_FALSE(DecodeFlattened(noStart, Codec::Jpeg));
    EXPECT_FALSE(DecodeFlattened(std::span(jpeg).first(20), Codec::Jpeg));
}

}
