// SPDX-License-Identifier: MIT
// The turn sequencer: every timer expiry of the game screen, from the move animation to the refill.
#include "rules/game_rules.h"

namespace rules {

namespace {

void CommitStep(GameState& s, GameScreen& screen)
{
    // Cleared first: a box opened below keeps timers running, and the move must not commit twice.
    s.m_bMoveDone = false;
    CommitMove(s, screen);
    ResolveMatches(s, screen);
    // A tile lost off the board shows no removal picture, so the refill need not wait for one.
    SetGameTimer(screen, kTimerRefill, s.m_nChain > 0 && s.m_nTarget != -1 ? 500 : 300);
    s.m_bSettling = true;
    SetGameTimer(screen, kTimerRemoval, 200);
    screen.StopTimer(kTimerMove);
}

void AnimationStep(GameState& s, GameScreen& screen)
{
    if (s.m_nAnimStep == 0)
        screen.PlaySoundCue(kCueMove);
    // Steps are counted, not timed, so extra expiries of other timers cannot overshoot the cell.
    const int old = s.m_nAnimStep++;
    if (old >= 4) {
        s.m_bMoveDone = true;
        s.m_bMoving = false;
    }
    const int step = s.m_bMoving ? 6 : 8;
    MoveSourceBy(s, screen, -s.m_nDx * step, -s.m_nDy * step);
    if (!s.m_bTargetFree)
        PlaceTargetView(s, screen);
}

void RefillStep(GameState& s, GameScreen& screen, Random rand)
{
    screen.StopTimer(kTimerIdle);
    s.m_nMoves = CountUp(s.m_nMoves, 1);
    // One draw for the count, before any spawn draws.
    const int count = rand() % s.m_nMoves >= 25 ? 3 : 2;
    // Tested before the spawns, so the refill that ends the game still plays it.
    if (!s.m_bGameOver)
        screen.PlaySoundCue(kCueRefill);
    for (int i = 0; i < count; ++i)
        SpawnTile(s, screen, rand);
    s.m_bSettling = false;
    SetGameTimer(screen, kTimerIdle, 10000);
    screen.StopTimer(kTimerRefill);
    if (!s.m_bGameOver)
        screen.TurnAtRest();
}

void RemovalEndStep(GameState& s, GameScreen& screen)
{
    for (int& slot : s.m_nRemovedCells) {
        if (slot != -1) {
            screen.HideCell(slot);
            slot = -1;
        }
    }
    screen.StopTimer(kTimerRemoval);
}

void InitialFillStep(GameState& s, GameScreen& screen, Random rand)
{
    for (int i = 0; i < 25; ++i)
        SpawnTile(s, screen, rand);
    screen.StopTimer(kTimerFill);
    screen.TurnAtRest();
}

void IdleHintStep(const GameState& s, GameScreen& screen)
{
    if (!s.m_bGameOver) {
        screen.ResetMenuBar();
        screen.LoadHintToolbar();
    }
    screen.StopTimer(kTimerIdle);
}

void BlinkStep(GameState& s, GameScreen& screen)
{
    if (s.m_bHintHidden) {
        s.m_bHintHidden = false;
        screen.ShowHint();
    } else {
        s.m_bHintHidden = true;
        screen.HideHint();
        ++s.m_nHintBlinks;
    }
    if (s.m_nHintBlinks == 3) {
        s.m_nHintBlinks = -1;
        screen.StopTimer(kTimerBlink);
    }
}

}

void OnTimer(GameState& s, GameScreen& screen, Random rand, UINT id)
{
    // The commit comes before the animation, so the last step stays on screen for one tick.
    // Any timer drives the move, not only timer 1.
    if (s.m_bMoveDone)
        CommitStep(s, screen);
    if (s.m_bMoving)
        AnimationStep(s, screen);
    if (id == kTimerRefill)
        RefillStep(s, screen, rand);
    if (id == kTimerRemoval)
        RemovalEndStep(s, screen);
    if (id == kTimerFill)
        InitialFillStep(s, screen, rand);
    if (id == kTimerIdle)
        IdleHintStep(s, screen);
    if (id == kTimerBlink)
        BlinkStep(s, screen);
}

void SettleTurn(GameState& s, GameScreen& screen, Random rand)
{
    if (!s.m_bSettling)
        return;
    RemovalEndStep(s, screen);
    RefillStep(s, screen, rand);
}

}
