// SPDX-License-Identifier: MIT
// The turn sequencer: every timer expiry of the game screen, from the move animation to the refill.
#include "platform/base/crt_rand.h"

#include "rules/game_rules.h"

void CGameRules::OnTimer(UINT id)
{
    // The commit comes before the animation, so the last step stays on screen for one tick.
    // Any timer drives the move, not only timer 1.
    if (m_bMoveDone)
        CommitStep();
    if (m_bMoving)
        AnimationStep();
    if (id == kTimerRefill)
        RefillStep();
    if (id == kTimerRemoval)
        RemovalEndStep();
    if (id == kTimerFill)
        InitialFillStep();
    if (id == kTimerIdle)
        IdleHintStep();
    if (id == kTimerBlink)
        BlinkStep();
}

void CGameRules::CommitStep()
{
    // Cleared first: a box opened below keeps timers running, and the move must not commit twice.
    m_bMoveDone = false;
    CommitMove();
    ResolveMatches();
    // A tile lost off the board shows no removal picture, so the refill need not wait for one.
    SetGameTimer(kTimerRefill, m_nChain > 0 && m_nTarget != -1 ? 500 : 300);
    m_bSettling = true;
    SetGameTimer(kTimerRemoval, 200);
    StopTimer(kTimerMove);
}

void CGameRules::AnimationStep()
{
    if (m_nAnimStep == 0)
        PlaySoundCue(kCueMove);
    // Steps are counted, not timed, so extra expiries of other timers cannot overshoot the cell.
    const int old = m_nAnimStep++;
    if (old >= 4) {
        m_bMoveDone = true;
        m_bMoving = false;
    }
    const int step = m_bMoving ? 6 : 8;
    MoveCellBy(m_nSel, -m_nDx * step, -m_nDy * step);
    if (!m_bTargetFree)
        MoveCellBy(m_nTarget, m_nDx * step, m_nDy * step);
}

void CGameRules::RefillStep()
{
    StopTimer(kTimerIdle);
    m_nMoves = CountUp(m_nMoves, 1);
    // One draw for the count, before any spawn draws.
    const int count = crt::rand() % m_nMoves >= 25 ? 3 : 2;
    // Tested before the spawns, so the refill that ends the game still plays it.
    if (!m_bGameOver)
        PlaySoundCue(kCueRefill);
    for (int i = 0; i < count; ++i)
        SpawnTile();
    m_bSettling = false;
    SetGameTimer(kTimerIdle, 10000);
    StopTimer(kTimerRefill);
}

void CGameRules::SettleTurn()
{
    if (!m_bSettling)
        return;
    RemovalEndStep();
    RefillStep();
}

void CGameRules::RemovalEndStep()
{
    for (int& slot : m_nRemovedCells) {
        if (slot != -1) {
            HideCell(slot);
            slot = -1;
        }
    }
    StopTimer(kTimerRemoval);
}

void CGameRules::InitialFillStep()
{
    for (int i = 0; i < 25; ++i)
        SpawnTile();
    StopTimer(kTimerFill);
}

void CGameRules::IdleHintStep()
{
    if (!m_bGameOver) {
        ResetMenuBar();
        LoadHintToolbar();
    }
    StopTimer(kTimerIdle);
}

void CGameRules::BlinkStep()
{
    if (m_bHintHidden) {
        m_bHintHidden = false;
        ShowHint();
    } else {
        m_bHintHidden = true;
        HideHint();
        ++m_nHintBlinks;
    }
    if (m_nHintBlinks == 3) {
        m_nHintBlinks = -1;
        StopTimer(kTimerBlink);
    }
}
