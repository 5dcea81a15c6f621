// SPDX-License-Identifier: MIT
// Where the board lies on the game screen: the cells' home places and the cell under a point.
#pragma once

#include "platform/base/types.h"

namespace rules {

inline constexpr int kBoardLeft = 27;  // client x of cell 0's view
inline constexpr int kBoardTop = 18;   // client y of cell 0's view
inline constexpr int kCellPitch = 32;  // from one cell's view to the next
inline constexpr int kCellSize = 30;   // a cell view's width and height

// Top-left corner of a cell's view at its home place, in client coordinates.
constexpr CPoint CellHome(int cell)
{
    return { kBoardLeft + kCellPitch * (cell % 6), kBoardTop + kCellPitch * (cell / 6) };
}

// A cell view's rectangle at its home place, in client coordinates.
constexpr CRect CellRect(int cell)
{
    const CPoint home = CellHome(cell);
    return { home.x, home.y, home.x + kCellSize, home.y + kCellSize };
}

// The cell under a point in client coordinates, or -1: the 2-pixel gaps belong to the cell left of or above them.
constexpr int CellAtPoint(CPoint point)
{
    const int x = point.x - kBoardLeft;
    const int y = point.y - kBoardTop;
    if (x < 0 || x >= 6 * kCellPitch || y < 0 || y >= 6 * kCellPitch)
        return -1;
    return (y / kCellPitch) * 6 + x / kCellPitch;
}

}
