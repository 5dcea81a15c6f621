// SPDX-License-Identifier: MIT
// Bitmaps made from the executable's BITMAP resources.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/system/resources.h"

// A BITMAP resource decoded into a new bitmap (owned by the caller) that records the file's bit depth, or null.
HBITMAP LoadBitmapResource(LPCTSTR name);
HBITMAP LoadBitmapResource(UINT id);
