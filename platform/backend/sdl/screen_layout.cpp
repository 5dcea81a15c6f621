// SPDX-License-Identifier: MIT
// Scale choice, letterboxing and the window-to-device point mapping of the desktop window.
#include "platform/backend/sdl/screen_layout.h"

#include <algorithm>
#include <cstdio>

namespace platform::sdl {

namespace {

// Rounds towards minus infinity, so points left of or above the framebuffer never land on pixel 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool Valid(PixelRatio r)
{
    return r.pixels > 0 && r.points > 0;
}

// Device coordinate of a window coordinate along one axis, unclamped.
std::int64_t ToDevice(int windowCoord, int offset, int scale, PixelRatio ratio)
{
    // Output pixel of the point: coord * pixels / points, then the framebuffer pixel it falls in.
    std::int64_t outputScaled = std::int64_t(windowCoord) * ratio.pixels;
    std::int64_t rel = outputScaled - std::int64_t(offset) * ratio.points;
    return FloorDiv(rel, std::int64_t(scale) * ratio.points);
}

}

int FitScale(int largest, int usableWidth, int usableHeight, FrameExtents frame, PixelRatio ratioX, PixelRatio ratioY)
{
    if (!Valid(ratioX) || !Valid(ratioY) || usableWidth <= 0 || usableHeight <= 0)
        return std::max(1, largest);
    // Points of a window at scale s: ceil(device * s * points / pixels); it fits while that and the frame are
    // within the area.
    auto fits = [](int device, int scale, PixelRatio r, std::int64_t usable) {
        std::int64_t scaled = std::int64_t(device) * scale * r.points;
        return (scaled + r.pixels - 1) / r.pixels <= usable;
    };
    const std::int64_t roomX = std::int64_t(usableWidth) - std::max(0, frame.left) - std::max(0, frame.right);
    const std::int64_t roomY = std::int64_t(usableHeight) - std::max(0, frame.top) - std::max(0, frame.bottom);
    int scale = std::max(1, largest);
    while (scale > 1 && !(fits(kDeviceWidth, scale, ratioX, roomX) && fits(kDeviceHeight, scale, ratioY, roomY)))
        --scale;
    return scale;
}

ScreenLayout FitLayout(int outputWidth, int outputHeight)
{
    ScreenLayout layout;
    layout.scale = std::max(1, std::min(outputWidth / kDeviceWidth, outputHeight / kDeviceHeight));
    // A window smaller than the device screen keeps scale 1 and shows the centre, cut at both sides.
    layout.offsetX = static_cast<int>(FloorDiv(outputWidth - kDeviceWidth * layout.scale, 2));
    layout.offsetY = static_cast<int>(FloorDiv(outputHeight - kDeviceHeight * layout.scale, 2));
    return layout;
}

std::optional<DevicePoint> WindowToDevice(int x, int y, const ScreenLayout& layout, PixelRatio ratioX,
                                          PixelRatio ratioY)
{
    if (!Valid(ratioX) || !Valid(ratioY) || layout.scale <= 0)
        return std::nullopt;
    std::int64_t dx = ToDevice(x, layout.offsetX, layout.scale, ratioX);
    std::int64_t dy = ToDevice(y, layout.offsetY, layout.scale, ratioY);
    if (dx < 0 || dy < 0 || dx >= kDeviceWidth || dy >= kDeviceHeight)
        return std::nullopt;
    return DevicePoint { static_cast<int>(dx), static_cast<int>(dy) };
}

DevicePoint WindowToDeviceClamped(int x, int y, const ScreenLayout& layout, PixelRatio ratioX, PixelRatio ratioY)
{
    if (!Valid(ratioX) || !Valid(ratioY) || layout.scale <= 0)
        return {};
    std::int64_t dx = ToDevice(x, layout.offsetX, layout.scale, ratioX);
    std::int64_t dy = ToDevice(y, layout.offsetY, layout.scale, ratioY);
    return DevicePoint { static_cast<int>(std::clamp<std::int64_t>(dx, 0, kDeviceWidth - 1)),
                         static_cast<int>(std::clamp<std::int64_t>(dy, 0, kDeviceHeight - 1)) };
}

int WindowScale(std::optional<int> asked, std::optional<UsableArea> usable, FrameExtents frame, PixelRatio ratioX,
                PixelRatio ratioY)
{
    if (!asked)
        return usable ? FitScale(kMaxScale, usable->width, usable->height, frame, ratioX, ratioY) : 1;
    const int wanted = std::max(1, *asked);
    if (!usable)
        return wanted;
    // A window taller than the display would hide its own caption and menus off-screen.
    const int fitting = FitScale(wanted, usable->width, usable->height, frame, ratioX, ratioY);
    if (fitting < wanted)
        std::fprintf(stderr, "zellik: --scale %d does not fit the display (%dx%d usable), using --scale %d\n", wanted,
                     usable->width, usable->height, fitting);
    return fitting;
}

}
