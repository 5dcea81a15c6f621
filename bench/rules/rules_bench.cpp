// SPDX-License-Identifier: MIT
// Benchmarks of the hint search and of a whole rules-only game that always takes the hinted move.
#include "platform/base/crt_rand.h"

#include "rules/game_rules.h"

#include <benchmark/benchmark.h>

namespace {

int TileCount(const rules::GameState& g)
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
    // The same seed gives each tile count the same random sequence to start from.
    rules::NullScreen screen;
    rules::GameState g;
    rules::OnNewGame(g, screen);
    rules::OnTimer(g, screen, crt::rand, rules::kTimerFill);
    // If the fill already reaches the requested count, no tile is added.
    while (TileCount(g) < state.range(0))
        rules::SpawnTile(g, screen, crt::rand);
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::FindHintCell(g));
}
BENCHMARK(BM_HintSearch)->Arg(25)->Arg(28)->Arg(30);

void BM_WholeGame(benchmark::State& state)
{
    rules::NullScreen screen;
    rules::GameState g;
    int turns = 0;
    for (auto _ : state) {
        // Reseeding inside the loop gives each game the same random sequence, so the iterations
        // time comparable work.
        crt::srand(1);
        rules::OnNewGame(g, screen);
        rules::OnTimer(g, screen, crt::rand, rules::kTimerFill);
        turns = 0;
        // The turn cap ends the loop even if the game never reports its end.
        while (!g.m_bGameOver && turns < 100000) {
            rules::OnHint(g, screen);
            int cell = g.m_nHintCell;
            // Without a hint (-1) the first occupied cell is played: with cells 0 to 3 empty and a
            // tile in 4, cell becomes 4. A hinted cell skips the loop.
            for (int c = 0; cell == -1 && c < 36; ++c) {
                if (g.m_nCell[c] != 0)
                    cell = c;
            }
            rules::StartMove(g, screen, cell);
            // Calling the handler directly plays out the move, then the removal, then the refill,
            // without waiting for real timers.
            for (int tick = 0; tick < 6; ++tick)
                rules::OnTimer(g, screen, crt::rand, rules::kTimerMove);
            rules::OnTimer(g, screen, crt::rand, rules::kTimerRemoval);
            rules::OnTimer(g, screen, crt::rand, rules::kTimerRefill);
            ++turns;
        }
        benchmark::DoNotOptimize(g.m_nScore);
    }
    // Both counters describe the last game played, since turns restarts with each one.
    state.counters["turns"] = turns;
    state.counters["score"] = g.m_nScore;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
