// SPDX-License-Identifier: MIT
// libpng's simplified reader and TurboJPEG: decode into 8-bit channels, then premultiply onto black.
#include "platform/imagedec/codecs.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::image {

namespace {

std::uint32_t Over(std::uint32_t c, std::uint32_t a)
{
    return (c * a + 127) / 255;
}

Pixel Flattened(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    return (Over(r, a) << 16) | (Over(g, a) << 8) | Over(b, a);
}

std::optional<Surface> DecodePng(std::span<const BYTE> data)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return std::nullopt;
    // 8-bit channels as stored: 16-bit samples are taken as sRGB like the 8-bit ones, not as linear light.
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (image.width == 0 || image.height == 0 || image.width > INT_MAX / 4 || image.height > INT_MAX) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return std::nullopt;  // the reader frees its own state on failure
    Surface out(static_cast<int>(image.width), static_cast<int>(image.height));
    const std::uint8_t* p = rgba.data();
    for (Pixel& pixel : out.pixels) {
        pixel = Flattened(p[0], p[1], p[2], p[3]);
        p += 4;
    }
    return out;
}

struct TjFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

std::optional<Surface> DecodeJpeg(std::span<const BYTE> data)
{
    if (data.size() > ULONG_MAX)
        return std::nullopt;
    std::unique_ptr<void, TjFree> tj(tjInitDecompress());
    if (!tj)
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data.data(), static_cast<unsigned long>(data.size()), &width, &height,
                            &subsampling, &colorspace)
            != 0
        || width <= 0 || height <= 0)
        return std::nullopt;
    // Four-component pictures come out as their raw C, M, Y, K samples, read as blue, green, red and alpha.
    const bool fourComponents = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int format = fourComponents ? TJPF_CMYK : TJPF_RGB;
    const std::size_t channels = fourComponents ? 4 : 3;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
    // Accurate DCT and smooth upsampling (the library's defaults). Damage the decoder can step over is a
    // warning and the picture is kept, as a viewer would show it; a fault that stops decoding refuses it.
    if (tjDecompress2(tj.get(), data.data(), static_cast<unsigned long>(data.size()), samples.data(), width, 0, height,
                      format, 0)
            != 0
        && tjGetErrorCode(tj.get()) != TJERR_WARNING)
        return std::nullopt;
    Surface out(width, height);
    const std::uint8_t* p = samples.data();
    for (Pixel& pixel : out.pixels) {
        pixel = fourComponents ? Flattened(p[2], p[1], p[0], p[3]) : Flattened(p[0], p[1], p[2], 255);
        p += channels;
    }
    return out;
}

}

std::optional<Surface> DecodeFlattened(std::span<const BYTE> data, Codec codec)
{
    if (data.empty())
        return std::nullopt;
    return codec == Codec::Png ? DecodePng(data) : DecodeJpeg(data);
}

}
