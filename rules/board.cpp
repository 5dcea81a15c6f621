// SPDX-License-Identifier: MIT
// Spawning new tiles on random empty cells, and the end of the game when none is left.
#include "platform/base/crt_rand.h"

#include "rules/direction.h"
#include "rules/game_rules.h"

bool CGameRules::NoEqualNeighbour()
{
    const int s = m_nSel;
    const CellValue v = m_nCell[s];
    if (s % 6 != 0 && m_nCell[s - 1] == v)
        return false;
    if (s % 6 != 5 && m_nCell[s + 1] == v)
        return false;
    if (s >= 6 && m_nCell[s - 6] == v)
        return false;
    if (s <= 29 && m_nCell[s + 6] == v)
        return false;
    return true;
}

int CGameRules::PlaceRandomTile()
{
    // Checking first keeps both drawing loops finite.
    bool anyEmpty = false;
    for (CellValue v : m_nCell) {
        if (v == 0) {
            anyEmpty = true;
            break;
        }
    }
    if (!anyEmpty)
        return -1;

    int c;
    do {
        c = crt::rand() % 36;
        m_nSel = c;
    } while (m_nCell[c] != 0);

    // Only the value is drawn again; at most four of the eight are excluded.
    do {
        m_nCell[c] = (crt::rand() & 7) + 1;
    } while (!NoEqualNeighbour());

    SetCellPicture(c, m_nCell[c]);
    return c;
}

void CGameRules::SpawnTile()
{
    const int c = PlaceRandomTile();
    m_nSel = c;
    if (c != -1) {
        ShowCell(c);
        return;
    }
    if (m_bGameOver)
        return;
    m_bGameOver = true;
    // The idle countdown may have offered the hint during the final turn; a finished game offers none.
    ResetMenuBar();
    if (InsertRecord())
        OnRecords();
    else
        ShowGameOver(m_strScore);
}

void CGameRules::MoveCellBy(int cell, int dx, int dy)
{
    const CRect r = GetCellRect(cell);
    MoveCell(cell, r.left + dx, r.top + dy);
}

void CGameRules::SetGameTimer(UINT id, UINT ms)
{
    // The game goes on without the timer; nothing is retried.
    if (!StartTimer(id, ms))
        ShowErrorBox(u"Cannot install timer", u"Error message", kStopIcon);
}
