// SPDX-License-Identifier: MIT
// DecompressImageIndirect: collect the data through the callback, check the header's size, decode, make the bitmap.
#include "platform/imagedec/image_decoder.h"

#include "platform/imagedec/codecs.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/imagedec/gif_reader.h"
#include "platform/imagedec/image_size.h"

#include <algorithm>
#include <vector>

namespace {

// The game's largest pictures are a few hundred kilobytes; this leaves ample room and bounds a runaway source.
constexpr size_t kMaxDataBytes = 64u * 1024 * 1024;
// Width and height limits alone would allow 10000 x 10000; no picture of this program comes near this.
constexpr long long kMaxPixels = 4096LL * 4096;

std::optional<platform::Surface> DecodePixels(std::span<const BYTE> data, platform::imagedec::ImageFormat format)
{
    using platform::imagedec::ImageFormat;
    switch (format) {
    case ImageFormat::Png: return platform::image::DecodeFlattened(data, platform::image::Codec::Png);
    case ImageFormat::Jpeg: return platform::image::DecodeFlattened(data, platform::image::Codec::Jpeg);
    // Our own reader: it checks every read, so damaged files stop cleanly.
    case ImageFormat::Gif: return platform::imagedec::ReadGif(data, kMaxPixels);
    }
    return std::nullopt;
}

// Everything the source gives, through the caller's staging buffer, until it answers 0.
HRESULT Collect(const DecompressImageInfo& info, std::vector<BYTE>& data)
{
    if (info.bufferUsed > 0)
        data.assign(info.buffer, info.buffer + std::min(info.bufferUsed, info.bufferCapacity));
    while (true) {
        DWORD n = info.getData(info.buffer, info.bufferCapacity, info.user);
        if (n == 0)
            return S_OK;
        // A count past the buffer would make us read memory the source never wrote.
        if (n > info.bufferCapacity)
            return E_FAIL;
        if (data.size() + n > kMaxDataBytes)
            return E_OUTOFMEMORY;
        data.insert(data.end(), info.buffer, info.buffer + n);
    }
}

}

HRESULT DecompressImageIndirect(DecompressImageInfo* info)
{
    if (!info || info->size != sizeof(DecompressImageInfo) || !info->buffer || info->bufferCapacity == 0
        || !info->getData || !info->outBitmap || info->scalePercent != 100 || info->bitDepth <= 0
        || info->bitDepth > 32)
        return E_INVALIDARG;
    if (info->outRender)
        *info->outRender = nullptr;

    std::vector<BYTE> data;
    if (HRESULT hr = Collect(*info, data); hr != S_OK)
        return hr;

    auto header = platform::imagedec::ReadImageHeader(data);
    if (!header)
        return E_FAIL;
    if (header->width > info->maxWidth || header->height > info->maxHeight
        || static_cast<long long>(header->width) * header->height > kMaxPixels)
        return E_FAIL;

    auto pixels = DecodePixels(data, header->format);
    if (!pixels || pixels->width > info->maxWidth || pixels->height > info->maxHeight)
        return E_FAIL;
    HBITMAP bitmap = platform::gdi::CreateBitmapFromSurface(std::move(*pixels), info->bitDepth);
    if (!bitmap)
        return E_OUTOFMEMORY;
    *info->outBitmap = bitmap;
    if (info->progress)
        info->progress(nullptr, TRUE, info->user);
    return S_OK;
}
