// SPDX-License-Identifier: MIT
// The direction table: where each tile value moves and which board edges it cannot cross.
#pragma once

namespace rules {

struct Direction {
    int step;  // change of the board index
    int dx;    // +1 towards column 0, -1 towards column 5
    int dy;    // +1 towards row 0, -1 towards row 5
};

// By tile value; slot 0 (an empty cell) does not move.
inline constexpr Direction kDirection[9] = {
    { 0, 0, 0 },
    { -1, +1, 0 },   // 1 left
    { +1, -1, 0 },   // 2 right
    { -6, 0, +1 },   // 3 up
    { +6, 0, -1 },   // 4 down
    { -7, +1, +1 },  // 5 up-left
    { -5, -1, +1 },  // 6 up-right
    { +7, -1, -1 },  // 7 down-right
    { +5, +1, -1 },  // 8 down-left
};

// Values that leave the board from a cell on each edge, as bit masks by value.
inline constexpr unsigned kLeavesTop = (1u << 3) | (1u << 5) | (1u << 6);
inline constexpr unsigned kLeavesBottom = (1u << 4) | (1u << 7) | (1u << 8);
inline constexpr unsigned kLeavesLeft = (1u << 1) | (1u << 5) | (1u << 8);
inline constexpr unsigned kLeavesRight = (1u << 2) | (1u << 6) | (1u << 7);

// The same by cell: the values that leave the board from it.
struct LeaveMasks {
    unsigned mask[36];
    constexpr LeaveMasks() : mask()
    {
        for (int c = 0; c < 36; ++c) {
            mask[c] = (c / 6 == 0 ? kLeavesTop : 0) | (c / 6 == 5 ? kLeavesBottom : 0)
                | (c % 6 == 0 ? kLeavesLeft : 0) | (c % 6 == 5 ? kLeavesRight : 0);
        }
    }
};
inline constexpr LeaveMasks kLeaves;

// Orthogonal neighbours by cell (up, down, left, right); a missing one is the cell itself,
// counted in `missing`, so a trial can count matches without a branch per neighbour.
struct NeighbourTable {
    int cell[36][4];
    int missing[36];
    constexpr NeighbourTable() : cell(), missing()
    {
        for (int c = 0; c < 36; ++c) {
            cell[c][0] = c >= 6 ? c - 6 : c;
            cell[c][1] = c <= 29 ? c + 6 : c;
            cell[c][2] = c % 6 != 0 ? c - 1 : c;
            cell[c][3] = c % 6 != 5 ? c + 1 : c;
            missing[c] = (c < 6) + (c > 29) + (c % 6 == 0) + (c % 6 == 5);
        }
    }
};
inline constexpr NeighbourTable kNeighbours;

constexpr bool IsTile(int value) { return value >= 1 && value <= 8; }

}
