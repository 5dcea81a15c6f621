// SPDX-License-Identifier: MIT
// The cost of the save that every rest writes: the 156 bytes in place with their flush, over a file and anew.
#include "store/saved_game.h"
#include "store/write_in_place.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder to measure in: $ZELLIK_BENCH_DIR (the disk the game's data folder is on), else the temporary folder.
fs::path BenchFolder()
{
    const char* dir = std::getenv("ZELLIK_BENCH_DIR");
    std::string pattern = ((dir ? fs::path(dir) : fs::temp_directory_path()) / "zellik-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

savegame::SavedGame Game()
{
    savegame::SavedGame game;
    for (int i = 0; i < savegame::kCellCount; ++i)
        game.cells[size_t(i)] = i % 9;
    game.score = 12345;
    game.removed = 77;
    game.moves = 30;
    return game;
}

void BM_SaveAtRest(benchmark::State& state)
{
    const fs::path folder = BenchFolder();
    const CString path = CString::FromUtf8((folder / "lastg.sav").string());
    const auto bytes = savegame::Encode(Game());
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            fs::remove(folder / "lastg.sav");
            state.ResumeTiming();
        }
        if (!datafiles::WriteWholeFile(path, bytes))
            state.SkipWithError("the save could not be written");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveAtRest)->ArgName("new")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
