// Bitmaps and icons decoded from the executable's resources.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/system/dib.h"
#include "platform/system/resources.h"

#include <vector>

namespace platform::system {

struct IconData {
    std::vector<DibImage> images;
};

}

// Icons are shared and live for the whole run, as the device's loaded icons do; there is nothing to free.
using HICON = const platform::system::IconData*;

// A BITMAP resource decoded into a new bitmap (owned by the caller) that records the file's bit depth, or null.
HBITMAP LoadBitmapResource(LPCTSTR name);
HBITMAP LoadBitmapResource(UINT id);

// The icon group resource `id`, or null when it is missing or unreadable.
HICON LoadIcon(UINT id);

namespace platform::system {

// The icon's image of that width and height with the most colours, or null.
const DibImage* IconImageOfSize(HICON icon, int size);

}
