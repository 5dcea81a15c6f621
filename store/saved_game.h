// SPDX-License-Identifier: MIT
// The saved unfinished game "lastg.sav": 36 cells, score, removed count and turn count, int32 little-endian.
#pragma once

#include "platform/base/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace savegame {

constexpr int kCellCount = 36;
constexpr int kFileSize = (kCellCount + 3) * 4;  // 156
// Counts above this would overflow at the next move or refill.
constexpr std::int32_t kMaxCount = 1000000000;

struct SavedGame {
    std::array<std::int32_t, kCellCount> cells {};
    std::int32_t score = 0;
    std::int32_t removed = 0;
    std::int32_t moves = 0;
};

// The file's 156 bytes.
std::array<BYTE, kFileSize> Encode(const SavedGame& game);

// Whether a board may be saved: one without a tile would be a damaged save.
bool HasTile(const SavedGame& game);

// The game in a file's bytes, or nothing for a damaged file: fewer than 156 bytes, a cell outside 0 to 8,
// a board without a tile, or a score, removed count or turn count below 0 or above kMaxCount. Bytes after the 156th are
// ignored.
[[nodiscard]] std::optional<SavedGame> Decode(std::span<const BYTE> bytes);

}
