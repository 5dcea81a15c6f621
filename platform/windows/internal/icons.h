// SPDX-License-Identifier: MIT
// Drawing the executable's icons over what a control has painted.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/system/resource_images.h"

// Draws the icon's size-by-size image at (x, y) of the DC, leaving its transparent pixels as they are.
void DrawLayerIcon(HDC dc, HICON icon, int x, int y, int size);
