// SDL2_image glue: decode from a memory stream, convert to ARGB8888, premultiply onto black.
#include "platform/backend/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <mutex>

namespace platform::image {

// Decodes an image held in memory into a surface whose transparency has been blended into black,
// leaving each pixel's top byte 0. Empty data, data longer than SDL's int size can express and
// failures to decode or convert all give nullopt.
std::optional<Surface> DecodeFlattened(std::span<const BYTE> data, Codec codec)
{
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    if (data.empty() || data.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!stream)
        return std::nullopt;
    const char* type = codec == Codec::Png ? "PNG" : "JPG";
    // The 1 hands the stream over: SDL_image closes it even when decoding fails.
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, type);
    if (!decoded)
        return std::nullopt;
    // Converting keeps a palette PNG's transparent colour as alpha 0.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb)
        return std::nullopt;
    Surface out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            // Adding 127 rounds to nearest: 200 at opacity 128 gives 25727 / 255 = 100.
            auto over = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out.at(x, y) = (over((p >> 16) & 0xFF) << 16) | (over((p >> 8) & 0xFF) << 8) | over(p & 0xFF);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}
