// SPDX-License-Identifier: MIT
// Where the device screen sits in the desktop window, and how window points map back to device pixels.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::sdl {

constexpr int kDeviceWidth = 240;
constexpr int kDeviceHeight = 320;

// Output pixels per window point, as a fraction (HiDPI screens have more than one pixel per point).
struct PixelRatio {
    int pixels = 1;
    int points = 1;
};

// A bigger window than this is no use on any display and only risks a failed window.
constexpr int kMaxScale = 16;

// The window manager's frame around a window (caption, borders), in points.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The largest whole-number scale, at most `largest`, whose window (in points, rounded up) with its frame fits
// the usable display area; at least 1. A new window without --scale asks it for kMaxScale. With no usable
// area known, `largest` itself.
int FitScale(int largest, int usableWidth, int usableHeight, FrameExtents frame, PixelRatio ratioX, PixelRatio ratioY);

struct UsableArea {
    int width = 0;
    int height = 0;
};

// The scale a new window opens at: without `asked`, the largest that fits (1 when the usable area is unknown);
// an asked scale lowered to the largest that fits, which is said on standard error, or kept as it is when the
// area is unknown.
int WindowScale(std::optional<int> asked, std::optional<UsableArea> usable, FrameExtents frame, PixelRatio ratioX,
                PixelRatio ratioY);

// The largest whole-number scale that fits the output area (at least 1), with the framebuffer centred.
struct ScreenLayout {
    int scale = 1;
    int offsetX = 0;  // output pixels from the left of the output area to the framebuffer
    int offsetY = 0;
};
ScreenLayout FitLayout(int outputWidth, int outputHeight);

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// A window point in device pixels; nullopt when it falls outside the framebuffer.
std::optional<DevicePoint> WindowToDevice(int x, int y, const ScreenLayout& layout, PixelRatio ratioX,
                                          PixelRatio ratioY);

// The same mapping, but a point outside is moved to the nearest edge pixel of the framebuffer.
DevicePoint WindowToDeviceClamped(int x, int y, const ScreenLayout& layout, PixelRatio ratioX, PixelRatio ratioY);

}
