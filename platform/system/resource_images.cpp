// SPDX-License-Identifier: MIT
// Decodes BITMAP resources into pixels and icon groups (whole ICO files) into their images, once each.
#include "platform/system/resource_images.h"

#include "platform/base/little_endian.h"

#include <map>
#include <memory>

namespace {

// Finds embedded resources by name and type and hands their bytes to the decoders. Bitmaps are
// decoded afresh on each call, while icons stay in a cache keyed by id until the process ends. A
// caller then picks one of an icon's images by exact size.
std::span<const BYTE> ResourceBytes(LPCTSTR name, LPCTSTR type)
{
    HRSRC found = FindResource(AfxGetResourceHandle(), name, type);
    if (!found)
        return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(AfxGetResourceHandle(), found)));
    return { data, SizeofResource(AfxGetResourceHandle(), found) };
}

std::unique_ptr<platform::system::IconData> DecodeIcon(std::span<const BYTE> ico)
{
    if (ico.size() < 6 || platform::Le16(ico, 0) != 0 || platform::Le16(ico, 2) != 1)
        return nullptr;
    const size_t count = platform::Le16(ico, 4);
    // A 6-byte header and 16 bytes per entry: two images need at least 38 bytes.
    if (ico.size() < 6 + 16 * count)
        return nullptr;
    auto icon = std::make_unique<platform::system::IconData>();
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        const std::uint32_t size = platform::Le32(ico, entry + 8);
        const std::uint32_t offset = platform::Le32(ico, entry + 12);
        // Subtracting avoids the 32-bit wrap of offset + size. A bad entry is skipped, so the
        // others still load.
        if (offset > ico.size() || size > ico.size() - offset)
            continue;
        if (auto image = platform::system::DecodeIconDib(ico.subspan(offset, size)))
            icon->images.push_back(std::move(*image));
    }
    if (icon->images.empty())
        return nullptr;
    return icon;
}

}

HICON LoadIcon(UINT id)
{
    // Decoded once per id and kept, so every window can hold the same icon without owning it.
    static std::map<UINT, std::unique_ptr<platform::system::IconData>> icons;
    auto it = icons.find(id);
    // A failed decode is cached as null too, so that id is not tried again.
    if (it == icons.end())
        it = icons.emplace(id, DecodeIcon(ResourceBytes(MAKEINTRESOURCE(id), RT_GROUP_ICON))).first;
    return it->second.get();
}

namespace platform::system {

std::optional<DibImage> LoadBitmapResourceImage(LPCTSTR name)
{
    return DecodeBmpFile(ResourceBytes(name, RT_BITMAP));
}

const DibImage* IconImageOfSize(HICON icon, int size)
{
    if (!icon)
        return nullptr;
    const DibImage* best = nullptr;
    // On equal depth the first stays: of 4, 32 and 32 bits, the second image wins.
    for (const auto& image : icon->images)
        if (image.pixels.width == size && image.pixels.height == size
            && (!best || image.bitsPerPixel > best->bitsPerPixel))
            best = &image;
    return best;
}

}
