// Encoding and checking the 156 bytes of the saved game.
#include "store/saved_game.h"

namespace savegame {

namespace {

void Put(BYTE* out, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    out[0] = BYTE(u);
    out[1] = BYTE(u >> 8);
    out[2] = BYTE(u >> 16);
    out[3] = BYTE(u >> 24);
}

std::int32_t Get(const BYTE* in)
{
    const std::uint32_t u = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16
        | std::uint32_t(in[3]) << 24;
    return static_cast<std::int32_t>(u);
}

bool IsCount(std::int32_t value)
{
    return value >= 0 && value <= kMaxCount;
}

}

std::array<BYTE, kFileSize> Encode(const SavedGame& game)
{
    std::array<BYTE, kFileSize> bytes {};
    for (int i = 0; i < kCellCount; ++i)
        Put(&bytes[size_t(4 * i)], game.cells[size_t(i)]);
    Put(&bytes[144], game.score);
    Put(&bytes[148], game.removed);
    Put(&bytes[152], game.moves);
    return bytes;
}

std::optional<SavedGame> Decode(std::span<const BYTE> bytes)
{
    if (bytes.size() < size_t(kFileSize))
        return std::nullopt;
    SavedGame game;
    for (int i = 0; i < kCellCount; ++i) {
        const std::int32_t v = Get(&bytes[size_t(4 * i)]);
        // A cell value picks a tile picture: anything else would index outside the eight.
        if (v < 0 || v > 8)
            return std::nullopt;
        game.cells[size_t(i)] = v;
    }
    game.score = Get(&bytes[144]);
    game.removed = Get(&bytes[148]);
    game.moves = Get(&bytes[152]);
    if (!IsCount(game.score) || !IsCount(game.removed) || !IsCount(game.moves))
        return std::nullopt;
    return game;
}

}
