// SPDX-License-Identifier: MIT
// GameState: one game as a plain value, the board, counters, turn flags, move, removal list and hint state.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

using CellValue = int;

namespace rules {

// The largest score, removed count and turn count: a saved game with more is damaged, so they stop here.
inline constexpr int kMaxCount = 1000000000;

// `value` + `by`, stopping at kMaxCount.
constexpr int CountUp(int value, int by)
{
    return value > kMaxCount - by ? kMaxCount : value + by;
}

struct GameState {
    // The board and the counters of the game.
    CellValue m_nCell[36] = {};
    int m_nSel = -1;
    int m_nMoves = 0;
    int m_nRemoved = 0;
    int m_nScore = 0;
    CString m_strRemoved;
    CString m_strScore;

    // The move under way: its target and step signs, set by StartMove and read until the turn ends.
    int m_nTarget = -1;
    int m_nDx = 0;
    int m_nDy = 0;
    bool m_bTargetFree = false;
    int m_nChain = 0;
    int m_nRemovedCells[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };

    // How far the moving tile's view stands from its home place; in a swap the other tile's view stands as far
    // from its own the other way. Every other view is at home.
    CPoint m_ptMove;

    // The turn's phase.
    bool m_bMoving = false;
    bool m_bMoveDone = false;
    bool m_bSettling = false;
    bool m_bGameOver = false;
    bool m_bSimulate = false;
    int m_nAnimStep = 0;

    // The hint.
    int m_nHintCell = -1;
    int m_nHintBlinks = -1;
    bool m_bHintHidden = false;
};

}
