// SPDX-License-Identifier: MIT
// PNG and JPEG decoding for the web build, from memory, flattened onto black: PNG through stb_image, JPEG through
// the browser's own decoder, which gives the same pixels as the desktop's libjpeg-turbo.
#include "platform/imagedec/codecs.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

extern "C" {
// Decodes a JPEG in the browser (the program waits meanwhile); malloc'd RGBA and its size, or null.
std::uint8_t* zellik_web_decode_jpeg(const std::uint8_t* data, int length, int* size);
}

namespace platform::image {

namespace {

Surface Flatten(const std::uint8_t* p, int w, int h)
{
    Surface out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            const std::uint32_t a = p[3];
            auto over = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out.at(x, y) = (over(p[0]) << 16) | (over(p[1]) << 8) | over(p[2]);
        }
    }
    return out;
}

std::optional<Surface> DecodeJpeg(std::span<const BYTE> data)
{
    int size[2] = {};
    std::unique_ptr<std::uint8_t, decltype(&std::free)> rgba(
        zellik_web_decode_jpeg(reinterpret_cast<const std::uint8_t*>(data.data()), static_cast<int>(data.size()), size),
        &std::free);
    if (!rgba || size[0] <= 0 || size[1] <= 0)
        return std::nullopt;
    return Flatten(rgba.get(), size[0], size[1]);
}

}

std::optional<Surface> DecodeFlattened(std::span<const BYTE> data, Codec codec)
{
    if (data.empty() || data.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int length = static_cast<int>(data.size());
    // The codec the caller chose is the one used: data of the other format is refused as damaged.
    static constexpr unsigned char kPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    const bool isPng = data.size() >= 8 && std::equal(kPng, kPng + 8, bytes);
    const bool isJpeg = data.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (codec == Codec::Png ? !isPng : !isJpeg)
        return std::nullopt;
    if (codec == Codec::Jpeg)
        return DecodeJpeg(data);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(bytes, length, &w, &h, &channels, 4), &stbi_image_free);
    if (!rgba || w <= 0 || h <= 0)
        return std::nullopt;
    return Flatten(rgba.get(), w, h);
}

}
