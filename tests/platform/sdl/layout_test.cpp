// SPDX-License-Identifier: MIT
// Scale choice, letterboxing, frame enlargement and the mapping of window points to device pixels.
#include "platform/backend/sdl/frame_scale.h"
#include "platform/backend/sdl/screen_layout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::sdl;

TEST(DefaultScale, LargestWholeScaleInNinetyPercentOfTheUsableArea)
{
    struct Case {
        int w = 0, h = 0;
        PixelRatio ratio;
        int scale = 0;
    } cases[] = {
        { 1920, 1050, { 1, 1 }, 2 },  // 945 px of height: 2 x 320 fits, 3 x 320 does not
        { 3840, 2100, { 1, 1 }, 5 },
        { 1440, 875, { 2, 1 }, 4 },   // HiDPI: 1750 output pixels high
        { 1280, 720, { 3, 2 }, 3 },   // fractional ratio: 1080 pixels high
        { 1000, 1067, { 1, 1 }, 3 },  // 960.3 pixels: just enough for 3
        { 1000, 1066, { 1, 1 }, 2 },  // 959.4 pixels: just short
        { 500, 2000, { 1, 1 }, 1 },   // width decides: 450 pixels
        { 320, 240, { 1, 1 }, 1 },    // smaller than the device screen: still 1
        { 0, 0, { 1, 1 }, 1 },
        { 1920, 1080, { 0, 1 }, 1 },  // no ratio known
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultScale(c.w, c.h, c.ratio), c.scale) << c.w << "x" << c.h << " ratio " << c.ratio.pixels << "/" << c.ratio.points;
}

TEST(FitScale, AskedScaleLoweredToTheLargestWindowThatFitsTheUsableArea)
{
    struct Case {
        int requested = 0, w = 0, h = 0;
        PixelRatio ratio;
        int scale = 0;
    } cases[] = {
        { 3, 1920, 1050, { 1, 1 }, 3 },   // 960 points high fits 1050
        { 4, 1920, 1050, { 1, 1 }, 3 },   // 1280 does not: lowered to 3
        { 16, 1920, 1050, { 1, 1 }, 3 },
        { 4, 1280, 1024, { 1, 1 }, 3 },   // exactly 960 <= 1024
        { 4, 1280, 960, { 1, 1 }, 3 },    // exactly the height
        { 4, 1280, 959, { 1, 1 }, 2 },
        { 5, 1440, 875, { 2, 1 }, 5 },    // HiDPI: scale 5 is 800 points high
        { 6, 1440, 875, { 2, 1 }, 5 },
        { 3, 1280, 720, { 3, 2 }, 3 },    // 640 points (960 px) high
        { 3, 700, 2000, { 1, 1 }, 2 },    // width decides: 720 > 700
        { 2, 200, 200, { 1, 1 }, 1 },     // nothing fits: 1 at least
        { 4, 0, 0, { 1, 1 }, 4 },         // no usable area known: as asked
        { 4, 1920, 1080, { 0, 1 }, 4 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitScale(c.requested, c.w, c.h, c.ratio, c.ratio), c.scale)
            << c.requested << " on " << c.w << "x" << c.h << " ratio " << c.ratio.pixels << "/" << c.ratio.points;
}

TEST(FitLayout, WholeScaleCentredInTheOutput)
{
    struct Case {
        int w, h;
        int scale, x, y;
    } cases[] = {
        { 720, 960, 3, 0, 0 },
        { 1000, 960, 3, 140, 0 },
        { 719, 960, 2, 119, 160 },  // one pixel short of 3 drops to 2
        { 1921, 1080, 3, 600, 60 },
        { 241, 321, 1, 0, 0 },      // odd leftover: the extra pixel goes right and down
        { 200, 300, 1, -20, -10 },  // smaller than the device: scale 1, the centre shown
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
        EXPECT_EQ(got, c.expected) << "point " << c.x << "," << c.y << " ratio " << c.ratio.pixels << "/" << c.ratio.points;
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
                ASSERT_EQ(out[oy * pitch + ox], frame.at(ox / scale, oy / scale)) << "scale " << scale << " at " << ox << "," << oy;
            for (std::size_t ox = 240 * scale; ox < pitch; ++ox)
                ASSERT_EQ(out[oy * pitch + ox], kPad) << "scale " << scale << " wrote padding on row " << oy;
        }
    }
}
