// SPDX-License-Identifier: MIT
// Scale choice, letterboxing, frame enlargement and the mapping of window points to device pixels.
#include "platform/backend/sdl/frame_scale.h"
#include "platform/backend/sdl/screen_layout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::sdl;

TEST(FitScale, WithoutAskingTheLargestWindowThatFitsWithItsFrame)
{
    struct Case {
        int w = 0, h = 0;
        FrameExtents frame;
        PixelRatio ratio;
        int scale = 0;
    } cases[] = {
        { 1280, 1024, {}, { 1, 1 }, 3 },               // 960 fits 1024: nothing kept in reserve
        { 1280, 1024, { 1, 1, 37, 1 }, { 1, 1 }, 3 },  // 960 + 38 of frame is still within
        { 1280, 1024, { 1, 1, 64, 1 }, { 1, 1 }, 2 },  // 960 + 65 is not
        { 1024, 768, {}, { 1, 1 }, 2 },
        { 1920, 1050, {}, { 1, 1 }, 3 },
        { 1920, 1050, { 0, 0, 90, 0 }, { 1, 1 }, 3 },  // 960 + 90 is exactly the height
        { 1920, 1050, { 0, 0, 91, 0 }, { 1, 1 }, 2 },  // a pixel more of caption is too much
        { 727, 2000, { 4, 4, 0, 0 }, { 1, 1 }, 2 },    // width decides: 720 + 8 > 727
        { 1440, 875, {}, { 2, 1 }, 5 },                // HiDPI: scale 5 is 800 points high
        { 1280, 720, {}, { 3, 2 }, 3 },                // fractional ratio: 640 points (960 px) high
        { 3840, 5200, {}, { 1, 1 }, kMaxScale },       // as large as a window is ever made
        { 200, 200, {}, { 1, 1 }, 1 },                 // smaller than the device screen: still 1
        { 0, 0, {}, { 1, 1 }, kMaxScale },             // no usable area known
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitScale(kMaxScale, c.w, c.h, c.frame, c.ratio, c.ratio), c.scale)
            << c.w << "x" << c.h << " frame " << c.frame.left << "," << c.frame.right << "," << c.frame.top << ","
            << c.frame.bottom << " ratio " << c.ratio.pixels << "/" << c.ratio.points;
}

TEST(FitLayout, WholeScaleCentredInTheOutput)
{
    struct Case {
        int w, h;
        int scale, x, y;
    } cases[] = {
        { 720, 960, 3, 0, 0 },      { 1000, 960, 3, 140, 0 },
        { 719, 960, 2, 119, 160 },                          // one pixel short of 3 drops to 2
        { 1921, 1080, 3, 600, 60 }, { 241, 321, 1, 0, 0 },  // odd leftover: the extra pixel goes right and down
        { 200, 300, 1, -20, -10 },                          // smaller than the device: scale 1, the centre shown
    };
    for (const Case& c : cases) {
        ScreenLayout l = FitLayout(c.w, c.h);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.offsetX, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.offsetY, c.y) << c.w << "x" << c.h;
    }
}

TEST(WindowToDevice, MapsThroughScaleLetterboxAndPixelRatio)
{
    ScreenLayout box { 3, 140, 0 };  // 1000x960 output
    PixelRatio one { 1, 1 };
    PixelRatio two { 2, 1 };
    PixelRatio threeHalves { 3, 2 };
    struct Case {
        int x = 0, y = 0;
        ScreenLayout layout;
        PixelRatio ratio;
        std::optional<DevicePoint> expected;
    } cases[] = {
        { 140, 0, box, one, DevicePoint { 0, 0 } },
        { 142, 2, box, one, DevicePoint { 0, 0 } },  // all of a scaled pixel is that pixel
        { 143, 3, box, one, DevicePoint { 1, 1 } },
        { 859, 959, box, one, DevicePoint { 239, 319 } },
        { 500, 480, box, one, DevicePoint { 120, 160 } },
        { 139, 100, box, one, std::nullopt },  // left border
        { 860, 100, box, one, std::nullopt },  // right border
        { 500, 960, box, one, std::nullopt },  // below
        { -1, -1, box, one, std::nullopt },    // captured drag outside the window
        // HiDPI: window 500x480 points over the 1000x960 output
        { 70, 0, box, two, DevicePoint { 0, 0 } },
        { 69, 0, box, two, std::nullopt },
        { 429, 479, box, two, DevicePoint { 239, 319 } },
        { 430, 479, box, two, std::nullopt },
        // 1.5 pixels per point: point 100 is output pixel 150
        { 100, 30, box, threeHalves, DevicePoint { 3, 15 } },
    };
    for (const Case& c : cases) {
        auto got = WindowToDevice(c.x, c.y, c.layout, c.ratio, c.ratio);
        EXPECT_EQ(got, c.expected) << "point " << c.x << "," << c.y << " ratio " << c.ratio.pixels << "/"
                                   << c.ratio.points;
    }
}

TEST(WindowToDevice, ClampedMappingMovesOutsidePointsToTheNearestEdge)
{
    ScreenLayout box { 3, 140, 0 };
    PixelRatio one { 1, 1 };
    EXPECT_EQ(WindowToDeviceClamped(500, 480, box, one, one), (DevicePoint { 120, 160 }));
    EXPECT_EQ(WindowToDeviceClamped(0, 480, box, one, one), (DevicePoint { 0, 160 }));
    EXPECT_EQ(WindowToDeviceClamped(-4000, 5000, box, one, one), (DevicePoint { 0, 319 }));
    EXPECT_EQ(WindowToDeviceClamped(999, -3, box, one, one), (DevicePoint { 239, 0 }));
}

TEST(ScaleFrame, EachDevicePixelBecomesASquareAndRowPaddingIsLeftAlone)
{
    platform::Surface frame(240, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            frame.at(x, y) = static_cast<platform::Pixel>(y * 1000 + x);
    for (int scale : { 1, 2, 3 }) {
        std::size_t pitch = 240 * static_cast<std::size_t>(scale) + 7;  // textures may pad their rows
        const platform::Pixel kPad = 0xDEADBEEF;
        std::vector<platform::Pixel> out(pitch * 320 * static_cast<std::size_t>(scale), kPad);
        ScaleFrame(frame, scale, out.data(), pitch);
        for (int oy = 0; oy < 320 * scale; ++oy) {
            for (int ox = 0; ox < 240 * scale; ++ox)
                ASSERT_EQ(out[oy * pitch + ox], frame.at(ox / scale, oy / scale))
                    << "scale " << scale << " at " << ox << "," << oy;
            for (std::size_t ox = 240 * scale; ox < pitch; ++ox)
                ASSERT_EQ(out[oy * pitch + ox], kPad) << "scale " << scale << " wrote padding on row " << oy;
        }
    }
}
