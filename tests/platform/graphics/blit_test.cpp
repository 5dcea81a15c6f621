// SPDX-License-Identifier: MIT
// Block and stretch copies, solid and pattern fills, on pixels.
#include "canvas.h"
#include "tests/support/live_objects.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiBlit, ColorRefsLandAsRgbPixels)
{
    Canvas c(1, 1);
    c.Set(0, 0, RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(c.at(0, 0), 0x123456u);
}

TEST(GdiBlit, CopyIsIndependentOfTheSource)
{
    Canvas dst(3, 3);
    {
        Canvas src(3, 3, RGB(0, 255, 0));
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, 0, 0, SRCCOPY));
        src.Set(1, 1, RGB(255, 0, 0));
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst.at(x, y), 0x00FF00u) << x << "," << y;
}

TEST(GdiBlit, ClipsToDestinationAndSource)
{
    Canvas src(2, 2, RGB(255, 255, 255));
    Canvas dst(4, 4);
    // Half the block falls off the source (left of it) and half off the destination (below it).
    EXPECT_TRUE(BitBlt(dst.dc, 1, 3, 3, 3, src.dc, -1, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool copied = y == 3 && (x == 2 || x == 3);
            EXPECT_EQ(dst.at(x, y), copied ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 0x00EE0086));  // only the plain copy
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmapReadsTheOriginal)
{
    Canvas c(4, 1);
    for (int x = 0; x < 4; ++x)
        c.Set(x, 0, RGB(x * 10, 0, 0));
    EXPECT_TRUE(BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(c.at(1, 0), 0x000000u);
    EXPECT_EQ(c.at(2, 0), 0x0A0000u);
    EXPECT_EQ(c.at(3, 0), 0x140000u);
}

TEST(GdiBlit, StretchFillsExactlyTheDestinationRectangle)
{
    // A 2x2 source of four colours scaled to 5x3 at (1, 1) of a 7x5 canvas.
    Canvas src(2, 2);
    src.Set(0, 0, RGB(255, 0, 0));
    src.Set(1, 0, RGB(0, 255, 0));
    src.Set(0, 1, RGB(0, 0, 255));
    src.Set(1, 1, RGB(255, 255, 255));
    Canvas dst(7, 5, RGB(9, 9, 9));
    ASSERT_TRUE(StretchBlt(dst.dc, 1, 1, 5, 3, src.dc, 0, 0, 2, 2, SRCCOPY));
    const char* expected[] = {
        ".......", ".RRGGG.", ".BBWWW.", ".BBWWW.", ".......",
    };
    auto code = [](platform::Pixel p) {
        switch (p) {
        case 0xFF0000: return 'R';
        case 0x00FF00: return 'G';
        case 0x0000FF: return 'B';
        case 0xFFFFFF: return 'W';
        case 0x090909: return '.';
        default: return '?';
        }
    };
    for (int y = 0; y < 5; ++y) {
        std::string row;
        for (int x = 0; x < 7; ++x)
            row += code(dst.at(x, y));
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

TEST(GdiBlit, StretchShrinksAndClips)
{
    Canvas src(8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            src.Set(x, y, RGB(x * 16, y * 16, 0));
    Canvas dst(3, 3);
    // Four destination pixels over eight source pixels, started one pixel left of the canvas.
    ASSERT_TRUE(StretchBlt(dst.dc, -1, 0, 4, 4, src.dc, 0, 0, 8, 8, SRCCOPY));
    // Destination column i samples source column 2i+1, so the visible columns are i = 1..3.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(dst.at(x, y), platform::PixelFromColorRef(RGB((2 * (x + 1) + 1) * 16, (2 * y + 1) * 16, 0)))
                << x << "," << y;
}

TEST(GdiBlit, PatternBrushKeepsItsOwnCopyAndTilesFromTheDcOrigin)
{
    // A 2x1 pattern: black then white.
    HBRUSH brush;
    {
        Canvas pattern(2, 1);
        pattern.Set(1, 0, RGB(255, 255, 255));
        brush = CreatePatternBrush(pattern.bitmap);
        pattern.Set(0, 0, RGB(255, 0, 0));  // changes after the brush was made do not reach it
    }
    ASSERT_TRUE(brush);

    // Two controls of one screen, at x 0 and at x 3: each starts the pattern at its own left edge.
    platform::Surface screen(8, 1, 0x123456);
    HDC first = platform::gdi::CreateSurfaceDC(screen, { 0, 0 }, CRect(0, 0, 3, 1));
    HDC second = platform::gdi::CreateSurfaceDC(screen, { 3, 0 }, CRect(3, 0, 8, 1));
    CRect wide(0, 0, 10, 1);
    EXPECT_TRUE(FillRect(first, &wide, brush));
    EXPECT_TRUE(FillRect(second, &wide, brush));
    const platform::Pixel k = 0, w = 0xFFFFFF;
    std::vector<platform::Pixel> expected { k, w, k, k, w, k, w, k };
    EXPECT_EQ(screen.pixels, expected);

    DeleteObject(brush);
    DeleteDC(first);
    DeleteDC(second);
}

TEST(GdiBlit, SurfaceDcDrawsAtItsOriginAndOnlyInsideItsClip)
{
    platform::Surface screen(6, 6, 0);
    HDC dc = platform::gdi::CreateSurfaceDC(screen, { 2, 2 }, CRect(2, 2, 4, 4));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    CRect r(-5, -5, 10, 10);
    FillRect(dc, &r, red);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(screen.at(x, y), (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0xFF0000u : 0u) << x << "," << y;

    // Copying out of a surface DC reads from its origin.
    Canvas out(1, 1);
    BitBlt(out.dc, 0, 0, 1, 1, dc, 1, 1, SRCCOPY);
    EXPECT_EQ(out.at(0, 0), 0xFF0000u);
    DeleteObject(red);
    DeleteDC(dc);
}

TEST(GdiBlit, SolidFillKeepsToTheOriginAndClipAndMakesNoObject)
{
    platform::Surface screen(6, 6, 0);
    HDC dc = platform::gdi::CreateSurfaceDC(screen, { 1, 2 }, CRect(1, 2, 5, 4));
    {
        testsupport::LiveObjectsGuard makesNothing;
        // Client (1, -1)-(3, 5) is surface (2, 1)-(4, 7); the clip leaves rows 2 and 3.
        platform::gdi::FillSolid(dc, CRect(1, -1, 3, 5), RGB(0x12, 0x34, 0x56));
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(screen.at(x, y), (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0x123456u : 0u) << x << "," << y;
    platform::gdi::FillSolid(HDC(), CRect(0, 0, 6, 6), RGB(255, 255, 255));  // no DC: nothing happens
    DeleteDC(dc);
}

}
