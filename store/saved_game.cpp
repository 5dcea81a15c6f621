// SPDX-License-Identifier: MIT
// Encoding and checking the 156 bytes of the saved game.
#include "store/saved_game.h"

#include "platform/base/little_endian.h"

namespace savegame {

namespace {

void Put(std::span<BYTE> bytes, size_t at, std::int32_t value)
{
    platform::PutLe32(bytes, at, static_cast<std::uint32_t>(value));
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
        Put(bytes, size_t(4 * i), game.cells[size_t(i)]);
    Put(bytes, 144, game.score);
    Put(bytes, 148, game.removed);
    Put(bytes, 152, game.moves);
    return bytes;
}

bool HasTile(const SavedGame& game)
{
    for (std::int32_t v : game.cells) {
        if (v != 0)
            return true;
    }
    return false;
}

std::optional<SavedGame> Decode(std::span<const BYTE> bytes)
{
    if (bytes.size() < size_t(kFileSize))
        return std::nullopt;
    SavedGame game;
    for (int i = 0; i < kCellCount; ++i) {
        const std::int32_t v = platform::LeS32(bytes, size_t(4 * i));
        // A cell value picks a tile picture: anything else would index outside the eight.
        if (v < 0 || v > 8)
            return std::nullopt;
        game.cells[size_t(i)] = v;
    }
    // A board without a tile can never change again: taps and the hint find nothing to move.
    if (!HasTile(game))
        return std::nullopt;
    game.score = platform::LeS32(bytes, 144);
    game.removed = platform::LeS32(bytes, 148);
    game.moves = platform::LeS32(bytes, 152);
    if (!IsCount(game.score) || !IsCount(game.removed) || !IsCount(game.moves))
        return std::nullopt;
    return game;
}

}
