// SPDX-License-Identifier: MIT
// libFuzzer entry: feeds arbitrary bytes to DecompressImageIndirect through a memory data callback.
#include "platform/graphics/gdi_objects.h"
#include "platform/imagedec/image_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Memory {
    const std::uint8_t* data;
    size_t size;
    size_t position;
};

DWORD Pull(BYTE* buffer, DWORD capacity, LPARAM user)
{
    auto* m = reinterpret_cast<Memory*>(user);
    size_t n = std::min<size_t>(capacity, m->size - m->position);
    std::memcpy(buffer, m->data + m->position, n);
    m->position += n;
    return static_cast<DWORD>(n);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // ZELLIK_FUZZ_LAST=FILE keeps the input being run in FILE, for faults that show only after earlier inputs.
    if (const char* last = std::getenv("ZELLIK_FUZZ_LAST")) {
        if (std::FILE* f = std::fopen(last, "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }
    Memory memory { data, size, 0 };
    BYTE staging[1024] = {};
    HBITMAP bitmap;
    DecompressImageInfo info {};
    info.size = sizeof(DecompressImageInfo);
    info.buffer = staging;
    info.bufferCapacity = sizeof staging;
    info.outBitmap = &bitmap;
    info.bitDepth = 32;
    info.user = reinterpret_cast<LPARAM>(&memory);
    info.scalePercent = 100;
    info.maxWidth = 10000;
    info.maxHeight = 10000;
    info.getData = Pull;
    info.transparentOverride = 0xFFFFFFFF;
    HRESULT hr = DecompressImageIndirect(&info);
    // A bitmap exactly when the call succeeds, never larger than the limits allow.
    if ((hr == S_OK) != static_cast<bool>(bitmap))
        __builtin_trap();
    if (bitmap) {
        const platform::Surface* pixels = platform::gdi::BitmapPixels(bitmap);
        if (!pixels || pixels->width > 10000 || pixels->height > 10000
            || static_cast<long long>(pixels->width) * pixels->height > 4096LL * 4096)
            __builtin_trap();
        DeleteObject(bitmap);
    }
    if (platform::gdi::LiveObjects(platform::gdi::ObjectKind::Bitmap) != 0)
        __builtin_trap();
    return 0;
}
