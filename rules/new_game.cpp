// SPDX-License-Identifier: MIT
// Starting a new game, and the resting turn state that a new or restored game begins with.
#include "rules/game_rules.h"

namespace rules {

void ClearBoard(GameState& s, GameScreen& screen)
{
    for (int c = 0; c < 36; ++c) {
        s.m_nCell[c] = 0;
        screen.HideCell(c);
    }
    SetGameTimer(screen, kTimerFill, 100);
}

void PutTurnAtRest(GameState& s)
{
    s.m_nHintBlinks = -1;
    s.m_bGameOver = false;
    s.m_bMoving = false;
    s.m_bMoveDone = false;
    s.m_bSettling = false;
    s.m_bSimulate = false;
    for (int& slot : s.m_nRemovedCells)
        slot = -1;
}

void OnNewGame(GameState& s, GameScreen& screen)
{
    // A new game may come in the middle of a turn or a blinking: end them, or their next expiries
    // would step a stale move, refill the new board or blink on.
    screen.StopTimer(kTimerMove);
    screen.StopTimer(kTimerRefill);
    screen.StopTimer(kTimerRemoval);
    screen.StopTimer(kTimerBlink);
    if (s.m_bMoving || s.m_bMoveDone) {
        s.m_ptMove = CPoint();
        MoveSourceBy(s, screen, 0, 0);
        if (!s.m_bTargetFree)
            PlaceTargetView(s, screen);
    }
    screen.HideHint();
    s.m_bHintHidden = true;

    // Every cell view is hidden here, removal pictures included.
    ClearBoard(s, screen);
    s.m_bGameOver = false;
    s.m_bMoving = false;
    s.m_bMoveDone = false;
    s.m_bSettling = false;
    s.m_bSimulate = false;
    s.m_nScore = 0;
    s.m_nMoves = 0;
    s.m_nRemoved = 0;
    s.m_nHintBlinks = -1;
    s.m_strRemoved = u"0";
    s.m_strScore = IntToString(s.m_nScore);
    screen.UpdateCounters();
    for (int& slot : s.m_nRemovedCells)
        slot = -1;
    screen.ResetMenuBar();
}

}
