// SPDX-License-Identifier: MIT
// Starting a new game, and the resting turn state that a new or restored game begins with.
#include "rules/game_rules.h"

void CGameRules::ClearBoard()
{
    for (int c = 0; c < 36; ++c) {
        m_nCell[c] = 0;
        HideCell(c);
    }
    SetGameTimer(kTimerFill, 100);
}

void CGameRules::PutTurnAtRest()
{
    m_nHintBlinks = -1;
    m_bGameOver = false;
    m_bMoving = false;
    m_bMoveDone = false;
    m_bSettling = false;
    m_bSimulate = false;
    for (int& slot : m_nRemovedCells)
        slot = -1;
}

void CGameRules::OnNewGame()
{
    // A new game may come in the middle of a turn or a blinking: end them, or their next expiries
    // would step a stale move, refill the new board or blink on.
    StopTimer(kTimerMove);
    StopTimer(kTimerRefill);
    StopTimer(kTimerRemoval);
    StopTimer(kTimerBlink);
    if (m_bMoving || m_bMoveDone) {
        const CPoint home = CellHome(m_nSel);
        MoveCell(m_nSel, home.x, home.y);
        if (!m_bTargetFree) {
            const CPoint target = CellHome(m_nTarget);
            MoveCell(m_nTarget, target.x, target.y);
        }
    }
    HideHint();
    m_bHintHidden = true;

    // Every cell view is hidden here, removal pictures included.
    ClearBoard();
    m_bGameOver = false;
    m_bMoving = false;
    m_bMoveDone = false;
    m_bSettling = false;
    m_bSimulate = false;
    m_nScore = 0;
    m_nMoves = 0;
    m_nRemoved = 0;
    m_nHintBlinks = -1;
    m_strRemoved = u"0";
    m_strScore = IntToString(m_nScore);
    UpdateCounters();
    for (int& slot : m_nRemovedCells)
        slot = -1;
    ResetMenuBar();
}
