// SPDX-License-Identifier: MIT
// Turns a BITMAP resource's decoded pixels into a bitmap handle.
#include "platform/windows/bitmap_resource.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/system/resource_images.h"

HBITMAP LoadBitmapResource(LPCTSTR name)
{
    auto image = platform::system::LoadBitmapResourceImage(name);
    if (!image)
        return nullptr;
    return platform::gdi::CreateBitmapFromSurface(std::move(image->pixels), image->bitsPerPixel);
}

HBITMAP LoadBitmapResource(UINT id)
{
    return LoadBitmapResource(MAKEINTRESOURCE(id));
}
