// SPDX-License-Identifier: MIT
// The device screen's pixels as the tests compare them.
#pragma once

#include "platform/windows/window_system.h"

namespace testsupport {

// The device screen's pixel at (x, y) as a COLORREF.
inline COLORREF ScreenAt(int x, int y)
{
    return platform::ColorRefFromPixel(platform::DeviceScreen().at(x, y));
}

}
