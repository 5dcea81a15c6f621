// SPDX-License-Identifier: MIT
// Moving one tile: its target, the board after the move, the matches it removes and their points.
#include "rules/direction.h"
#include "rules/game_rules.h"

namespace rules {

namespace {

// The size of the group a tile of its value would make in `centre`: 0 without an equal neighbour.
int CountGroup(const GameState& s, int centre)
{
    const CellValue v = s.m_nCell[centre];
    const int* n = kNeighbours.cell[centre];
    const int equal = (s.m_nCell[n[0]] == v) + (s.m_nCell[n[1]] == v) + (s.m_nCell[n[2]] == v) + (s.m_nCell[n[3]] == v)
        - kNeighbours.missing[centre];
    return equal ? equal + 1 : 0;
}

void RemoveGroup(GameState& s, GameScreen& screen, int centre)
{
    const CellValue v = s.m_nCell[centre];
    // The centre goes last, so every comparison of the group uses its value.
    bool matched = false;
    for (int n : kNeighbours.cell[centre]) {
        if (n != centre && s.m_nCell[n] == v) {
            RemoveTile(s, screen, n);
            matched = true;
        }
    }
    if (matched)
        RemoveTile(s, screen, centre);
}

}

bool TapCell(GameState& s, GameScreen& screen, int cell)
{
    // A turn, the end of the game or the hint's blinking owns the board until it is over.
    if (s.m_bMoving || s.m_bMoveDone || s.m_bSettling || s.m_bGameOver || s.m_nHintBlinks != -1)
        return false;
    if (cell == -1)
        return false;
    s.m_nSel = cell;
    // An empty cell is selected but starts nothing: the hint button, if shown, stays.
    if (s.m_nCell[cell] == 0)
        return false;
    screen.ResetMenuBar();
    StartMove(s, screen, cell);
    return true;
}

void StartMove(GameState& s, GameScreen& screen, int cell)
{
    s.m_nSel = cell;
    s.m_nDx = 0;
    s.m_nDy = 0;
    const CellValue v = s.m_nCell[s.m_nSel];
    if (!IsTile(v)) {
        // Callers only move tiles; an empty cell goes nowhere and starts nothing.
        s.m_nTarget = -1;
        s.m_bTargetFree = true;
        return;
    }
    s.m_nTarget = s.m_nSel + kDirection[v].step();
    s.m_nDx = kDirection[v].dx;
    s.m_nDy = kDirection[v].dy;
    ApplyBorderRules(s);
    if (s.m_nTarget != -1)
        s.m_bTargetFree = s.m_nCell[s.m_nTarget] == 0;

    if (s.m_bSimulate)
        return;
    s.m_bMoving = true;
    s.m_nAnimStep = 0;
    s.m_ptMove = CPoint();
    SetGameTimer(screen, kTimerMove, 40);
}

void ApplyBorderRules(GameState& s)
{
    if (kLeaves.mask[s.m_nSel] & (1u << s.m_nCell[s.m_nSel])) {
        s.m_nTarget = -1;
        s.m_bTargetFree = true;
    }
}

void CommitMove(GameState& s, GameScreen& screen)
{
    const int src = s.m_nSel;
    const int t = s.m_nTarget;
    const CellValue v = s.m_nCell[src];

    // Both views go back home: the animation took them one cell pitch away.
    MoveSourceBy(s, screen, 32 * s.m_nDx, 32 * s.m_nDy);
    if (!s.m_bTargetFree) {
        s.m_nCell[src] = s.m_nCell[t];
        screen.SetCellPicture(src, s.m_nCell[src]);
        PlaceTargetView(s, screen);
    } else {
        s.m_nCell[src] = 0;
        screen.HideCell(src);
    }
    if (t != -1) {
        s.m_nCell[t] = v;
        screen.SetCellPicture(t, v);
        if (s.m_bTargetFree)
            screen.ShowCell(t);
    }
}

void MoveSourceBy(GameState& s, GameScreen& screen, int dx, int dy)
{
    s.m_ptMove.x += dx;
    s.m_ptMove.y += dy;
    const CPoint home = CellHome(s.m_nSel);
    screen.MoveCell(s.m_nSel, home.x + s.m_ptMove.x, home.y + s.m_ptMove.y);
}

void PlaceTargetView(const GameState& s, GameScreen& screen)
{
    const CPoint home = CellHome(s.m_nTarget);
    screen.MoveCell(s.m_nTarget, home.x - s.m_ptMove.x, home.y - s.m_ptMove.y);
}

void ResolveMatches(GameState& s, GameScreen& screen)
{
    if (s.m_bSimulate) {
        // A trial empties nothing, so it counts both groups of a swap as the device did; on a board that keeps
        // the rules that is exactly what the move removes.
        if (s.m_nTarget == -1)
            s.m_nChain = 1;
        else
            s.m_nChain = CountGroup(s, s.m_nTarget)
                + (!s.m_bTargetFree && s.m_nCell[s.m_nSel] != 0 ? CountGroup(s, s.m_nSel) : 0);
        return;
    }

    if (s.m_nTarget == -1) {
        // A tile lost off the board counts as one, with nothing shown.
        s.m_nChain = 1;
        s.m_nRemoved = CountUp(s.m_nRemoved, 1);
    } else {
        s.m_nChain = 0;
        for (int& slot : s.m_nRemovedCells)
            slot = -1;
        RemoveGroup(s, screen, s.m_nTarget);
        // Two equal tiles swapped on a board that breaks the rules can empty the source through
        // the target's group; an empty source would then match its empty neighbours.
        if (!s.m_bTargetFree && s.m_nCell[s.m_nSel] != 0)
            RemoveGroup(s, screen, s.m_nSel);
    }

    if (s.m_nChain == 0)
        return;
    s.m_nScore = CountUp(s.m_nScore, 5 << (s.m_nChain - 1));
    s.m_strRemoved = IntToString(s.m_nRemoved);
    s.m_strScore = IntToString(s.m_nScore);
    screen.UpdateCounters();
}

void RemoveTile(GameState& s, GameScreen& screen, int cell)
{
    if (s.m_bSimulate) {
        ++s.m_nChain;
        return;
    }
    if (s.m_nChain == 0)
        screen.PlaySoundCue(kCueRemove);
    s.m_nCell[cell] = 0;
    if (s.m_nChain < 8) {
        s.m_nRemovedCells[s.m_nChain] = cell;
        screen.SetCellFire(cell);
        screen.HideCell(cell);
        screen.ShowCell(cell);
    } else {
        // No slot is left to end its removal display later, so it shows none.
        screen.HideCell(cell);
    }
    ++s.m_nChain;
    s.m_nRemoved = CountUp(s.m_nRemoved, 1);
}

}
