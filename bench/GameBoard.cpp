// The hub on the software renderer: a loaded player's graphics made (the
// seventy-six load steps: deck, cards, table) for each card quality; a
// board's table tiles and background built for each texture quality; and one
// frame of a dealt Klondike table on a textured board at 1024 x 768, drawn and
// presented. Runs in a temporary HOME with a new player.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Program.h"
#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

// A temporary HOME, a window and a hub started as the program starts, with
// a player saved on board 8 loaded, for one benchmark.
class Hub {
public:
    Hub(int card_quality, int table_quality) {
        char home_template[] = "/tmp/vellamy-bench-home-XXXXXX";
        home = mkdtemp(home_template);
        old_home = getenv("HOME") ? getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        program = vbench::OpenWindow("Vellamy");
        if (!program) return;
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        MainSetupDataFileKey();
        ResolutionSetDefaultResolution();
        resolution.card_quality = (EngUInt8)card_quality;
        resolution.table_quality = (EngUInt8)table_quality;
        if (!vtest::SavePlayerOfAnEarlierRun("Bench", "France", [](UserInfo& info) { info.sets.board = 8; })) return;
        game = std::make_unique<Game>(nullptr, "Game", 0);
        ok = vtest::StartAsTheProgram(game.get(), true) && vtest::ArriveAsSavedPlayer(game.get(), "Bench");
    }
    ~Hub() {
        if (game) game->DestroyGraphics();
        game.reset();
        vbench::CloseWindow(program);
        if (!old_home.empty()) setenv("HOME", old_home.c_str(), 1);
        std::filesystem::remove_all(home);
    }

    std::unique_ptr<Game> game;
    EngProgram* program = nullptr;
    bool ok = false;

private:
    std::string home, old_home;
};

void BM_PlayerGraphicsLoad(benchmark::State& state) {
    Hub hub((int)state.range(0), 1);
    if (!hub.ok) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    for (auto _ : state) {
        hub.game->DestroyGraphics();
        hub.game->CreateGraphics();
    }
    state.SetLabel(state.range(0) == 0 ? "card quality low" : state.range(0) == 1 ? "medium" : "high");
}
BENCHMARK(BM_PlayerGraphicsLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Board 8 (glass tiled 4 x 4 with a gradient and an outline) on a cement
// background with a diagonal gradient: every step of the building runs.
void BM_BoardBuild(benchmark::State& state) {
    Hub hub(0, (int)state.range(0));
    if (!hub.ok) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    Sets* sets = hub.game->GetSets();
    Set* board = sets->GetCurrentSet();
    board->bg_type = 1;
    snprintf(board->bg_std_tex, sizeof(board->bg_std_tex), "%s", "Cement");
    board->bg_gradient = 5;
    board->bg_tiling[0] = board->bg_tiling[1] = 2;
    for (auto _ : state) {
        sets->BoardLoadTable();
        sets->BoardLoadBackgroundTexture();
    }
    const SetsPictureSizes sizes = SetsGetPictureSizes((int)state.range(0));
    state.SetLabel("table " + std::to_string(sizes.table) + ", background " + std::to_string(sizes.background));
}
BENCHMARK(BM_BoardBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DealtTableFrame(benchmark::State& state) {
    Hub hub(1, 1);
    if (!hub.ok || !vtest::NewGameFromMainMenu(hub.game.get())) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    for (int i = 0; i < 2000; i++) {
        eng_main_frames_per_second = 0.05f;
        hub.game->Tick();
    }
    hub.game->Render();
    for (auto _ : state) {
        hub.game->Render();
        eng_main_device->SwapBuffers();
    }
    state.SetLabel("Klondike on board 8, 1024 x 768");
}
BENCHMARK(BM_DealtTableFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
