// SPDX-License-Identifier: MIT
// Moving one tile: its target, the board after the move, the matches it removes and their points.
#include "rules/direction.h"
#include "rules/game_rules.h"

using rules::kDirection;

bool CGameRules::TapCell(int cell)
{
    // A turn, the end of the game or the hint's blinking owns the board until it is over.
    if (m_bMoving || m_bMoveDone || m_bSettling || m_bGameOver || m_nHintBlinks != -1)
        return false;
    if (cell == -1)
        return false;
    m_nSel = cell;
    // An empty cell is selected but starts nothing: the hint button, if shown, stays.
    if (m_nCell[cell] == 0)
        return false;
    ResetMenuBar();
    StartMove();
    return true;
}

void CGameRules::StartMove()
{
    m_nDx = 0;
    m_nDy = 0;
    const CellValue v = m_nCell[m_nSel];
    if (!rules::IsTile(v)) {
        // Callers only move tiles; an empty cell goes nowhere and starts nothing.
        m_nTarget = -1;
        m_bTargetFree = true;
        return;
    }
    m_nTarget = m_nSel + kDirection[v].step;
    m_nDx = kDirection[v].dx;
    m_nDy = kDirection[v].dy;
    ApplyBorderRules();
    if (m_nTarget != -1)
        m_bTargetFree = m_nCell[m_nTarget] == 0;

    if (m_bSimulate)
        return;
    m_bMoving = true;
    m_nAnimStep = 0;
    SetGameTimer(kTimerMove, 40);
}

void CGameRules::ApplyBorderRules()
{
    if (rules::kLeaves.mask[m_nSel] & (1u << m_nCell[m_nSel])) {
        m_nTarget = -1;
        m_bTargetFree = true;
    }
}

void CGameRules::CommitMove()
{
    const int s = m_nSel;
    const int t = m_nTarget;
    const CellValue v = m_nCell[s];

    MoveCellBy(s, 32 * m_nDx, 32 * m_nDy);
    if (!m_bTargetFree) {
        m_nCell[s] = m_nCell[t];
        SetCellPicture(s, m_nCell[s]);
        MoveCellBy(t, -32 * m_nDx, -32 * m_nDy);
    } else {
        m_nCell[s] = 0;
        HideCell(s);
    }
    if (t != -1) {
        m_nCell[t] = v;
        SetCellPicture(t, v);
        if (m_bTargetFree)
            ShowCell(t);
    }
}

int CGameRules::CountGroup(int centre) const
{
    const CellValue v = m_nCell[centre];
    const int* n = rules::kNeighbours.cell[centre];
    const int equal = (m_nCell[n[0]] == v) + (m_nCell[n[1]] == v) + (m_nCell[n[2]] == v) + (m_nCell[n[3]] == v)
        - rules::kNeighbours.missing[centre];
    return equal ? equal + 1 : 0;
}

void CGameRules::RemoveGroup(int centre)
{
    const CellValue v = m_nCell[centre];
    // The centre goes last, so every comparison of the group uses its value.
    bool matched = false;
    if (centre >= 6 && m_nCell[centre - 6] == v) {
        RemoveTile(centre - 6);
        matched = true;
    }
    if (centre <= 29 && m_nCell[centre + 6] == v) {
        RemoveTile(centre + 6);
        matched = true;
    }
    if (centre % 6 != 0 && m_nCell[centre - 1] == v) {
        RemoveTile(centre - 1);
        matched = true;
    }
    if (centre % 6 != 5 && m_nCell[centre + 1] == v) {
        RemoveTile(centre + 1);
        matched = true;
    }
    if (matched)
        RemoveTile(centre);
}

void CGameRules::ResolveMatches()
{
    if (m_bSimulate) {
        // A trial empties nothing, so it counts both groups of a swap as the device did; on a board that keeps
        // the rules that is exactly what the move removes. It leaves the removal list alone: a hint may come
        // while removal pictures are up, and they must still be taken down.
        if (m_nTarget == -1)
            m_nChain = 1;
        else
            m_nChain = CountGroup(m_nTarget) + (!m_bTargetFree && m_nCell[m_nSel] != 0 ? CountGroup(m_nSel) : 0);
        return;
    }

    if (m_nTarget == -1) {
        // A tile lost off the board counts as one, with nothing shown.
        m_nChain = 1;
        m_nRemoved = CountUp(m_nRemoved, 1);
    } else {
        m_nChain = 0;
        for (int& slot : m_nRemovedCells)
            slot = -1;
        RemoveGroup(m_nTarget);
        // Two equal tiles swapped on a board that breaks the rules can empty the source through
        // the target's group; an empty source would then match its empty neighbours.
        if (!m_bTargetFree && m_nCell[m_nSel] != 0)
            RemoveGroup(m_nSel);
    }

    if (m_nChain == 0)
        return;
    m_nScore = CountUp(m_nScore, 5 << (m_nChain - 1));
    m_strRemoved = IntToString(m_nRemoved);
    m_strScore = IntToString(m_nScore);
    UpdateCounters();
}

void CGameRules::RemoveTile(int cell)
{
    if (m_bSimulate) {
        ++m_nChain;
        return;
    }
    if (m_nChain == 0)
        PlaySoundCue(kCueRemove);
    m_nCell[cell] = 0;
    if (m_nChain < 8) {
        m_nRemovedCells[m_nChain] = cell;
        SetCellFire(cell);
        HideCell(cell);
        ShowCell(cell);
    } else {
        // No slot is left to end its removal display later, so it shows none.
        HideCell(cell);
    }
    ++m_nChain;
    m_nRemoved = CountUp(m_nRemoved, 1);
}
