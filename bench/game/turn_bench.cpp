// SPDX-License-Identifier: MIT
// CPU cost of the game screen in-process: start-up with every picture decoded, and each further turn played.
#include "screen/game_dlg.h"

#include "platform/system/module_path.h"
#include "platform/windows/window_system.h"
#include "res/game_resources.h"
#include "store/saved_game.h"
#include "tests/support/scripted_backend.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A program folder with the delivered files, standing in for the executable's own.
class ProgramFolder {
public:
    ProgramFolder()
    {
        m_dir = fs::temp_directory_path() / ("zellik-bench-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        for (const auto& entry : fs::directory_iterator(ZELLIK_ASSETS_DIR))
            fs::copy_file(entry.path(), m_dir / entry.path().filename());
        SetModulePathOverride(CString::FromUtf8((m_dir / "zellik").string()));
    }
    ~ProgramFolder()
    {
        SetModulePathOverride(CString());
        fs::remove_all(m_dir);
    }

    // A sparse board, so that many turns fit before the board fills.
    void SaveSparseBoard() const
    {
        savegame::SavedGame game;
        game.cells[0] = 1;
        game.cells[14] = 2;
        game.cells[21] = 3;
        const auto bytes = savegame::Encode(game);
        std::ofstream(m_dir / "lastg.sav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    fs::path m_dir;
};

CPoint FirstTile(const CGameDlg& dlg)
{
    for (int c = 0; c < 36; ++c) {
        if (dlg.m_state.m_nCell[c] != 0) {
            const CPoint home = rules::CellHome(c);
            return { home.x + 15, platform::kCaptionBottom + home.y + 15 };
        }
    }
    return { 0, 0 };
}

// One run of the game screen from start-up to the OK command, with `turns` turns played in between.
int PlaySession(int turns)
{
    testsupport::ScriptedBackend backend;
    CGameDlg dlg;
    for (int t = 0; t < turns; ++t) {
        backend.ThenTapAt([&] { return FirstTile(dlg); });
        // Six animation ticks, the commit, the removal end and the refill: each a timer deadline.
        for (int i = 0; i < 12; ++i)
            backend.ThenLook([] {});
    }
    backend.ThenCommand(IDOK);
    dlg.DoModal();
    return dlg.m_state.m_nMoves;
}

void BM_GameSession(benchmark::State& state)
{
    const int turns = static_cast<int>(state.range(0));
    ProgramFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.SaveSparseBoard();
        state.ResumeTiming();
        if (PlaySession(turns) != turns) {
            state.SkipWithError("not every tap started a turn");
            return;
        }
    }
    state.SetLabel(std::to_string(turns) + " turns; the cost of a turn is the slope between the two");
}
BENCHMARK(BM_GameSession)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    res::RegisterGameResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
