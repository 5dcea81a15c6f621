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

// The whole-number scale of the device screen for a new window: the largest whose window fits 90% of the
// usable display area (given in points), counted in output pixels; at least 1.
int DefaultScale(int usableWidth, int usableHeight, PixelRatio ratio);

// `requested` lowered to the largest whole-number scale whose window (in points, rounded up) fits the usable
// display area; at least 1.
int FitScale(int requested, int usableWidth, int usableHeight, PixelRatio ratioX, PixelRatio ratioY);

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
std::optional<DevicePoint> WindowToDevice(int x, int y, const ScreenLayout& layout, PixelRatio ratioX, PixelRatio ratioY);

// The same mapping, but a point outside is moved to the nearest edge pixel of the framebuffer.
DevicePoint WindowToDeviceClamped(int x, int y, const ScreenLayout& layout, PixelRatio ratioX, PixelRatio ratioY);

}
