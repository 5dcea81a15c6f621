// SPDX-License-Identifier: MIT
// The image decoder: JPEG, PNG and GIF data pulled through a callback and decoded into a bitmap.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/gdi.h"

#include <cstddef>
#include <cstdint>

using HRESULT = std::int32_t;
using LPARAM = std::intptr_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);

// Places up to `capacity` bytes into `buffer` and returns how many; 0 means there is no more data.
using ImageDataCallback = DWORD (*)(BYTE* buffer, DWORD capacity, LPARAM user);
// Told when decoding has finished; the render object is always null here.
using ImageProgressCallback = void (*)(void* render, BOOL complete, LPARAM user);

// The decoder's parameter record: fifteen fields in this order (60 bytes on the 32-bit device).
struct DecompressImageInfo {
    DWORD size = 0;          // sizeof(DecompressImageInfo)
    BYTE* buffer = nullptr;  // staging buffer that the data callback fills
    DWORD bufferCapacity = 0;
    DWORD bufferUsed = 0;          // bytes already in the staging buffer before the first callback
    HBITMAP* outBitmap = nullptr;  // receives the new bitmap on success; untouched on failure
    void** outRender = nullptr;    // receives a render object: none is ever made, so null is written
    int bitDepth = 0;              // bits per pixel recorded by the output bitmap
    LPARAM user = 0;               // passed to both callbacks
    HDC dc;                        // the caller's work DC (nothing is drawn into it)
    int scalePercent = 0;          // only 100 is supported: the picture's own size
    int maxWidth = 0;              // larger pictures are refused
    int maxHeight = 0;
    ImageDataCallback getData = nullptr;
    ImageProgressCallback progress = nullptr;
    COLORREF transparentOverride = 0;  // 0xFFFFFFFF: none; transparency is always flattened onto black
};

static_assert(sizeof(DWORD) == 4 && sizeof(int) == 4 && sizeof(COLORREF) == 4 && sizeof(HDC) == 4);
static_assert(sizeof(void*) != 4 || sizeof(DecompressImageInfo) == 60, "the device's record is 60 bytes");
static_assert(offsetof(DecompressImageInfo, size) == 0);
static_assert(offsetof(DecompressImageInfo, buffer) < offsetof(DecompressImageInfo, bufferCapacity)
              && offsetof(DecompressImageInfo, bufferUsed) < offsetof(DecompressImageInfo, outBitmap)
              && offsetof(DecompressImageInfo, outRender) < offsetof(DecompressImageInfo, bitDepth)
              && offsetof(DecompressImageInfo, user) < offsetof(DecompressImageInfo, dc)
              && offsetof(DecompressImageInfo, scalePercent) < offsetof(DecompressImageInfo, maxWidth)
              && offsetof(DecompressImageInfo, maxHeight) < offsetof(DecompressImageInfo, getData)
              && offsetof(DecompressImageInfo, progress) < offsetof(DecompressImageInfo, transparentOverride));

// Pulls all data through the callback, decodes it and writes a new bitmap of the picture's size and the
// requested depth. Anything that is not a JPEG, PNG or GIF, is damaged, or is larger than the record's
// limits writes no bitmap.
HRESULT DecompressImageIndirect(DecompressImageInfo* info);
