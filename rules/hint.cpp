// SPDX-License-Identifier: MIT
// The hint: trial moves of every tile, the cell whose move removes the most, and the marker over it.
#include "rules/game_rules.h"

namespace rules {

TrialMove TryMove(const GameState& s, int cell)
{
    // The move code run on a copy in simulation, against a screen that shows nothing, so a hint that comes
    // during a move leaves the move, its animation and the removal list as they are.
    NullScreen unseen;
    GameState trial = s;
    trial.m_bSimulate = true;
    StartMove(trial, unseen, cell);

    // The board after the move, as CommitMove leaves it.
    const int t = trial.m_nTarget;
    const bool swap = t != -1 && !trial.m_bTargetFree;
    const CellValue v = trial.m_nCell[cell];
    trial.m_nCell[cell] = swap ? trial.m_nCell[t] : 0;
    if (t != -1)
        trial.m_nCell[t] = v;
    ResolveMatches(trial, unseen);
    return { trial.m_nChain, swap };
}

int FindHintCell(const GameState& s)
{
    int hintCell = -1;
    int best = 0;
    bool preferred = false;  // the choice is a swap of a tile valued 4 or more
    for (int i = 0; i < 36; ++i) {
        if (s.m_nCell[i] == 0)
            continue;
        const TrialMove trial = TryMove(s, i);
        const int c = trial.count;
        if (c > best) {
            best = c;
            preferred = false;
            hintCell = i;
        }
        if (c == best && trial.swap) {
            if (!preferred)
                hintCell = i;
            if (s.m_nCell[i] >= 4) {
                hintCell = i;
                preferred = true;
            }
        }
    }
    return hintCell;
}

void OnHint(GameState& s, GameScreen& screen)
{
    s.m_nHintCell = FindHintCell(s);
    if (s.m_nHintCell == -1)
        return;
    const CPoint home = CellHome(s.m_nHintCell);
    screen.MoveHint(home.x, home.y);
    screen.SetHintPicture(s.m_nCell[s.m_nHintCell]);
    // The marker stays hidden until the first blink shows it.
    s.m_bHintHidden = true;
    s.m_nHintBlinks = 0;
    SetGameTimer(screen, kTimerBlink, 250);
}

}
