// The time to make each solitaire's layout snapshot, the picture the main
// menu's game panel shows until the player has a table of their own: deal 1
// on a scratch table, its deal animations played out, written to a file.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Game.h"
#include "Game/Program.h"
#include "Rules/GenGames.h"
#include "Screens/GameLayoutSnapshot.h"
#include "bench/BenchFolders.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

void BM_LayoutSnapshot(benchmark::State& state, Game* game, const std::string& code, const std::string& path) {
    const GameLayoutSnapshotOptions options;
    for (auto _ : state) {
        if (!GameLayoutSnapshotBuild(game, code.c_str(), path.c_str(), options)) {
            state.SkipWithError("no snapshot written");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The solitaires' layout numbers are read from the working folder.
    if (chdir(vbench::ResourcesFolder().c_str()) != 0) return 1;
    char home[32];
    if (!vbench::UseTemporaryHome(home) || !MainSetupDataFileKey()) return 1;
    const std::string path = std::string(home) + "/Layout.vym";
    std::unique_ptr<Game> game(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
    for (int row = 0; row < gen_games_table.count; row++) {
        const std::string code = gen_games_table.rows[row].code;
        benchmark::RegisterBenchmark(("LayoutSnapshot/" + code).c_str(), BM_LayoutSnapshot, game.get(), code, path)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
    }
    const int status = vbench::RunAndReport(argc, argv);
    game.reset();
    std::filesystem::remove_all(home);
    return status;
}
