// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a BMP file and as an icon's DIB; a decoded image is whole and within limits.
#include "platform/system/dib.h"

#include <cstddef>
#include <cstdint>

namespace {

void Check(const std::optional<platform::system::DibImage>& image)
{
    if (!image)
        return;
    const auto& p = image->pixels;
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096)
        __builtin_trap();
    if (p.pixels.size() != size_t(p.width) * size_t(p.height) || image->opaque.size() != p.pixels.size())
        __builtin_trap();
    std::uint64_t sum = 0;
    for (auto px : p.pixels)
        sum += px;
    // Only a 32-bit icon without a mask carries degrees of opacity (its alpha bytes); the rest show or do not.
    if (image->bitsPerPixel != 32) {
        for (auto o : image->opaque) {
            if (o != 0 && o != 255)
                __builtin_trap();
        }
    }
    // Touch every pixel so that a read past the decoded rows shows.
    if (sum == 1)
        __asm__ volatile("");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::span<const BYTE> bytes(data, size);
#ifdef ZELLIK_FUZZ_ICON
    Check(platform::system::DecodeIconDib(bytes));
#else
    Check(platform::system::DecodeBmpFile(bytes));
#endif
    return 0;
}
