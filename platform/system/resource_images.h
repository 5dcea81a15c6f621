// SPDX-License-Identifier: MIT
// Bitmap pixels and icons decoded from the executable's resources.
#pragma once

#include "platform/system/dib.h"
#include "platform/system/resources.h"

#include <optional>
#include <vector>

namespace platform::system {

struct IconData {
    std::vector<DibImage> images;
};

}

// Icons are shared and live for the whole run, as the device's loaded icons do; there is nothing to free.
using HICON = const platform::system::IconData*;

// The icon group resource `id`, or null when it is missing or unreadable.
HICON LoadIcon(UINT id);

namespace platform::system {

// A BITMAP resource's pixels and the file's bit depth, or nothing when it is missing or unreadable.
std::optional<DibImage> LoadBitmapResourceImage(LPCTSTR name);

// The icon's image of that width and height with the most colours, or null.
const DibImage* IconImageOfSize(HICON icon, int size);

}
