// SPDX-License-Identifier: MIT
// The direction table: where each tile value moves, and from it the board's edges and orthogonal neighbours.
#pragma once

namespace rules {

struct Direction {
    int dx;                                              // +1 towards column 0, -1 towards column 5
    int dy;                                              // +1 towards row 0, -1 towards row 5
    constexpr int step() const { return -dx - 6 * dy; }  // change of the board index
};

// By tile value; slot 0 (an empty cell) does not move.
inline constexpr Direction kDirection[9] = {
    { 0, 0 },   { +1, 0 },  // 1 left
    { -1, 0 },              // 2 right
    { 0, +1 },              // 3 up
    { 0, -1 },              // 4 down
    { +1, +1 },             // 5 up-left
    { -1, +1 },             // 6 up-right
    { -1, -1 },             // 7 down-right
    { +1, -1 },             // 8 down-left
};

// The cell one step from `cell` by the signs (dx, dy), or -1 past the board's edge: moves never wrap round.
constexpr int CellAfterStep(int cell, int dx, int dy)
{
    const int row = cell / 6 - dy;
    const int col = cell % 6 - dx;
    return row < 0 || row > 5 || col < 0 || col > 5 ? -1 : row * 6 + col;
}

// By cell: the values that leave the board from it, as a bit mask by value.
struct LeaveMasks {
    unsigned mask[36];
    constexpr LeaveMasks() : mask()
    {
        for (int c = 0; c < 36; ++c) {
            for (int v = 1; v <= 8; ++v) {
                if (CellAfterStep(c, kDirection[v].dx, kDirection[v].dy) == -1)
                    mask[c] |= 1u << v;
            }
        }
    }
};
inline constexpr LeaveMasks kLeaves;

// Orthogonal neighbours by cell, in the order up, down, left, right (the order matches are removed in); a
// missing one is the cell itself, counted in `missing`, so a trial can count matches without a branch per
// neighbour.
struct NeighbourTable {
    int cell[36][4];
    int missing[36];
    constexpr NeighbourTable() : cell(), missing()
    {
        constexpr int kOrder[4] = { 3, 4, 1, 2 };  // the values that point up, down, left, right
        for (int c = 0; c < 36; ++c) {
            for (int k = 0; k < 4; ++k) {
                const int n = CellAfterStep(c, kDirection[kOrder[k]].dx, kDirection[kOrder[k]].dy);
                cell[c][k] = n == -1 ? c : n;
                missing[c] += n == -1;
            }
        }
    }
};
inline constexpr NeighbourTable kNeighbours;

constexpr bool IsTile(int value)
{
    return value >= 1 && value <= 8;
}

}
