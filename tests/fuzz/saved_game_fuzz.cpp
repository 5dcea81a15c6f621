// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as "lastg.sav"; a decoded game is within range and writes back the bytes it came from.
#include "store/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto game = savegame::Decode(std::span<const BYTE>(data, size));
    if (!game)
        return 0;
    bool anyTile = false;
    for (std::int32_t v : game->cells) {
        if (v < 0 || v > 8)
            __builtin_trap();
        anyTile = anyTile || v != 0;
    }
    if (!anyTile)
        __builtin_trap();
    for (std::int32_t count : { game->score, game->removed, game->moves }) {
        if (count < 0 || count > savegame::kMaxCount)
            __builtin_trap();
    }
    // Reader and writer agree: what was read is written back byte for byte, and read again the same.
    const auto bytes = savegame::Encode(*game);
    if (std::memcmp(bytes.data(), data, bytes.size()) != 0)
        __builtin_trap();
    const auto again = savegame::Decode(bytes);
    if (!again || again->cells != game->cells || again->score != game->score || again->moves != game->moves)
        __builtin_trap();
    return 0;
}
