// PNG and JPEG decoding for the web build through stb_image, from memory, flattened onto black.
#include "platform/backend/image/image_codec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace platform::image {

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
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(stbi_load_from_memory(bytes, length, &w, &h, &channels, 4), &stbi_image_free);
    if (!rgba || w <= 0 || h <= 0)
        return std::nullopt;
    Surface out(w, h);
    const stbi_uc* p = rgba.get();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            const std::uint32_t a = p[3];
            auto over = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out.at(x, y) = (over(p[0]) << 16) | (over(p[1]) << 8) | over(p[2]);
        }
    }
    return out;
}

}
