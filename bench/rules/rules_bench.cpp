// SPDX-License-Identifier: MIT
// Benchmarks of the hint search and of a whole rules-only game that always takes the hinted move.
#include "platform/base/crt_rand.h"

#include "rules/game_rules.h"

#include <benchmark/benchmark.h>

namespace {

// The screen's requests doing nothing; views stay at home.
class NullScreen : public CGameRules {
protected:
    void SetCellPicture(int, CellValue) override {}
    void SetCellFire(int) override {}
    void ShowCell(int) override {}
    void HideCell(int) override {}
    CRect GetCellRect(int cell) override
    {
        const CPoint p = CellHome(cell);
        return { p.x, p.y, p.x + 30, p.y + 30 };
    }
    void MoveCell(int, int, int) override {}
    void MoveHint(int, int) override {}
    void SetHintPicture(CellValue) override {}
    void ShowHint() override {}
    void HideHint() override {}
    // Reports success without starting anything; the benchmarks deliver each tick themselves
    // through OnTimer.
    bool StartTimer(UINT, UINT) override { return true; }
    void StopTimer(UINT) override {}
    void PlaySoundCue(UINT) override {}
    void UpdateCounters() override {}
    void ResetMenuBar() override {}
    void LoadHintToolbar() override {}
    void ShowErrorBox(const CString&, const CString&, UINT) override {}
    bool InsertRecord() override { return false; }
    void OnRecords() override {}
    void ShowGameOver(const CString&) override {}
};

int TileCount(const CGameRules& g)
{
    int n = 0;
    for (CellValue v : g.m_nCell)
        n += v != 0;
    return n;
}

void BM_HintSearch(benchmark::State& state)
{
    // The opening board of a fresh start, topped up to the requested number of tiles.
    crt::srand(1);
    NullScreen g;
    g.OnNewGame();
    g.OnTimer(CGameRules::kTimerFill);
    // The requested number is a minimum: a board that already holds more tiles is left as it is.
    while (TileCount(g) < state.range(0))
        g.SpawnTile();
    // The board is built outside the timed loop, so only the search is measured, over the same
    // tiles each time.
    for (auto _ : state) {
        g.FindHintCell();
        benchmark::DoNotOptimize(g.m_nHintCell);
    }
}
BENCHMARK(BM_HintSearch)->Arg(25)->Arg(28)->Arg(30);

// Plays a game to its end in each iteration. Reseeding with 1 inside the loop starts each game
// from the same random sequence, so the timings compare like with like.
void BM_WholeGame(benchmark::State& state)
{
    NullScreen g;
    int turns = 0;
    for (auto _ : state) {
        crt::srand(1);
        g.OnNewGame();
        g.OnTimer(CGameRules::kTimerFill);
        turns = 0;
        // The turn limit ends the loop even if the game never reports its end.
        while (!g.m_bGameOver && turns < 100000) {
            g.OnHint();
            int cell = g.m_nHintCell;
            // Without a hint, the first occupied cell is played instead; the test on `cell` stops
            // the scan once one is found.
            for (int c = 0; cell == -1 && c < 36; ++c) {
                if (g.m_nCell[c] != 0)
                    cell = c;
            }
            g.m_nSel = cell;
            g.StartMove();
            // Stands in for the timers, in the order of a turn: six move ticks, then the removal,
            // then the refill. The next turn starts only after all of them.
            for (int tick = 0; tick < 6; ++tick)
                g.OnTimer(CGameRules::kTimerMove);
            g.OnTimer(CGameRules::kTimerRemoval);
            g.OnTimer(CGameRules::kTimerRefill);
            ++turns;
        }
        benchmark::DoNotOptimize(g.m_nScore);
    }
    // Both figures come from the last game played, which is why `turns` is declared outside the
    // loop.
    state.counters["turns"] = turns;
    state.counters["score"] = g.m_nScore;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
