// SPDX-License-Identifier: MIT
// Spawning new tiles on random empty cells, and the end of the game when none is left.
#include "platform/base/program_text.h"
#include "rules/direction.h"
#include "rules/game_rules.h"

namespace rules {

bool NoEqualNeighbour(const GameState& s, int cell)
{
    const CellValue v = s.m_nCell[cell];
    for (int n : kNeighbours.cell[cell]) {
        if (n != cell && s.m_nCell[n] == v)
            return false;
    }
    return true;
}

int PlaceRandomTile(GameState& s, GameScreen& screen, Random rand)
{
    // Checking first keeps both drawing loops finite.
    bool anyEmpty = false;
    for (CellValue v : s.m_nCell) {
        if (v == 0) {
            anyEmpty = true;
            break;
        }
    }
    if (!anyEmpty)
        return -1;

    int c;
    do {
        c = rand() % 36;
    } while (s.m_nCell[c] != 0);

    // Only the value is drawn again; at most four of the eight are excluded.
    do {
        s.m_nCell[c] = (rand() & 7) + 1;
    } while (!NoEqualNeighbour(s, c));

    screen.SetCellPicture(c, s.m_nCell[c]);
    return c;
}

void SpawnTile(GameState& s, GameScreen& screen, Random rand)
{
    const int c = PlaceRandomTile(s, screen, rand);
    s.m_nSel = c;
    if (c != -1) {
        screen.ShowCell(c);
        return;
    }
    if (s.m_bGameOver)
        return;
    s.m_bGameOver = true;
    screen.GameEnded();
    // The idle countdown may have offered the hint during the final turn; a finished game offers none.
    screen.ResetMenuBar();
    if (screen.InsertRecord(s.m_nScore))
        screen.OnRecords();
    else
        screen.ShowGameOver(s.m_strScore);
}

void SetGameTimer(GameScreen& screen, UINT id, UINT ms)
{
    // The game goes on without the timer; nothing is retried.
    if (!screen.StartTimer(id, ms))
        screen.ShowErrorBox(N_(u"Cannot install timer"), N_(u"Error message"), kStopIcon);
}

}
