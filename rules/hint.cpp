// SPDX-License-Identifier: MIT
// The hint: trial moves of every tile, the cell whose move removes the most, and the marker over it.
#include "rules/game_rules.h"

#include <cstring>

void CGameRules::FindHintCell()
{
    // A hint may come while a move is under way; its animation and commit read these afterwards.
    const int sel = m_nSel;
    const int target = m_nTarget;
    const int dx = m_nDx;
    const int dy = m_nDy;
    const bool targetFree = m_bTargetFree;
    const int chain = m_nChain;

    m_nHintCell = -1;
    int best = 0;
    bool preferred = false;  // the choice is a swap of a tile valued 4 or more
    CellValue saved[36];
    for (int i = 0; i < 36; ++i) {
        if (m_nCell[i] == 0)
            continue;
        m_bSimulate = true;
        std::memcpy(saved, m_nCell, sizeof saved);
        m_nSel = i;
        StartMove();

        const CellValue v = m_nCell[i];
        m_nCell[i] = m_bTargetFree ? 0 : m_nCell[m_nTarget];
        if (m_nTarget != -1)
            m_nCell[m_nTarget] = v;
        ResolveMatches();

        const int c = m_nChain;
        if (c > best) {
            best = c;
            preferred = false;
            m_nHintCell = i;
        }
        if (c == best && m_nCell[i] != 0) {
            if (!preferred)
                m_nHintCell = i;
            if (m_nCell[m_nTarget] >= 4) {
                m_nHintCell = i;
                preferred = true;
            }
        }
        std::memcpy(m_nCell, saved, sizeof saved);
        m_bSimulate = false;
    }

    m_nSel = sel;
    m_nTarget = target;
    m_nDx = dx;
    m_nDy = dy;
    m_bTargetFree = targetFree;
    m_nChain = chain;
}

void CGameRules::OnHint()
{
    FindHintCell();
    if (m_nHintCell == -1)
        return;
    const CPoint home = CellHome(m_nHintCell);
    MoveHint(home.x, home.y);
    SetHintPicture(m_nCell[m_nHintCell]);
    // The marker stays hidden until the first blink shows it.
    m_bHintHidden = true;
    m_nHintBlinks = 0;
    SetGameTimer(kTimerBlink, 250);
}
