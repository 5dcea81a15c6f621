// SPDX-License-Identifier: MIT
// The BMP and icon readers on small hand-built images: orientation, row padding, palettes and masks.
#include "platform/system/dib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void Put16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<BYTE>& v, unsigned x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// An info header and palette for a bits-per-pixel image; `height` as stored (doubled for icons).
std::vector<BYTE> InfoHeader(int width, int height, int bits, const std::vector<unsigned>& palette)
{
    std::vector<BYTE> v;
    Put32(v, 40);
    Put32(v, static_cast<unsigned>(width));
    Put32(v, static_cast<unsigned>(height));
    Put16(v, 1);
    Put16(v, static_cast<unsigned>(bits));
    for (int i = 0; i < 6; ++i)
        Put32(v, i == 4 ? static_cast<unsigned>(palette.size()) : 0);
    for (unsigned rgb : palette)
        Put32(v, rgb);  // bytes B, G, R, 0
    return v;
}

std::vector<BYTE> BmpFile(const std::vector<BYTE>& info, const std::vector<BYTE>& pixels)
{
    std::vector<BYTE> v { 'B', 'M' };
    Put32(v, static_cast<unsigned>(14 + info.size() + pixels.size()));
    Put32(v, 0);
    Put32(v, static_cast<unsigned>(14 + info.size()));
    v.insert(v.end(), info.begin(), info.end());
    v.insert(v.end(), pixels.begin(), pixels.end());
    return v;
}

TEST(Dib, FourBitBottomUpWithPadding)
{
    // 3 x 2, palette red, green, blue. Rows are stored bottom first, each padded to 4 bytes.
    auto info = InfoHeader(3, 2, 4, { 0xFF0000, 0x00FF00, 0x0000FF });
    std::vector<BYTE> pixels { 0x21, 0x00, 0, 0,    // bottom row: blue, green, red
                               0x01, 0x20, 0, 0 };  // top row: red, green, blue
    auto image = platform::system::DecodeBmpFile(BmpFile(info, pixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitsPerPixel, 4);
    std::vector<platform::Pixel> expected { 0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000 };
    EXPECT_EQ(image->pixels.pixels, expected);
}

TEST(Dib, DamagedFilesAreRefused)
{
    auto info = InfoHeader(3, 2, 8, { 0, 0xFFFFFF });
    std::vector<BYTE> pixels(8, 1);
    auto good = BmpFile(info, pixels);
    ASSERT_TRUE(platform::system::DecodeBmpFile(good));

    struct Case {
        const char* what;
        size_t at;
        BYTE value;
    } cases[] = {
        { "not BM", 0, 'X' },           { "pixel offset past the end", 12, 0x10 },
        { "compressed", 14 + 16, 1 },   { "12 bits per pixel", 14 + 14, 12 },
        { "huge width", 14 + 6, 0x7F },
    };
    for (auto c : cases) {
        auto bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(platform::system::DecodeBmpFile(bad)) << c.what;
    }
    for (size_t cut : { size_t(10), size_t(40), good.size() - 1 })
        EXPECT_FALSE(platform::system::DecodeBmpFile(std::span(good).first(cut))) << "cut at " << cut;
}

TEST(Dib, IconMaskMakesPixelsTransparent)
{
    // 2 x 2 at 8 bits, header height doubled; the mask hides the top-left pixel.
    auto dib = InfoHeader(2, 4, 8, { 0x000000, 0xFFFF00 });
    std::vector<BYTE> colour { 1, 1, 0, 0, 1, 1, 0, 0 };
    std::vector<BYTE> mask { 0x00, 0, 0, 0, 0x80, 0, 0, 0 };  // bottom row first
    dib.insert(dib.end(), colour.begin(), colour.end());
    dib.insert(dib.end(), mask.begin(), mask.end());
    auto image = platform::system::DecodeIconDib(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels.width, 2);
    EXPECT_EQ(image->pixels.height, 2);
    EXPECT_EQ(image->opaque, (std::vector<std::uint8_t> { 0, 255, 255, 255 }));
    EXPECT_EQ(image->pixels.at(1, 1), 0xFFFF00u);

    dib.resize(dib.size() - 4);  // the mask cut short
    EXPECT_FALSE(platform::system::DecodeIconDib(dib));
}

}
