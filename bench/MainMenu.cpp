// The time to enter the main menu on the software renderer: the screen is
// built from its control table, the list of all solitaires is filled and
// the lower panel is made (the rules panel: the help text put together and
// its glossary laid out), then one frame is drawn and presented. The two
// costly parts are also timed alone: setting up the games list (every row's
// name as the list shows it) and rebuilding the rules panel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "bench/BenchWindow.h"

namespace {

// A window, a hub with a player whose lower panel is the given type, and
// the screens started on the help screen (a screen to come from).
class MenuBench {
public:
    MenuBench(benchmark::State& state, int panel) {
        char home[] = "/tmp/vellamy-bench-XXXXXX";
        if (!mkdtemp(home)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        setenv("HOME", home, 1);
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        EngEncryptionInit("bench-only-key-0");
        program = vbench::OpenWindow("Vellamy");
        if (!program) {
            state.SkipWithError("no window or device (is DISPLAY set?)");
            return;
        }
        EngLanguagesInit("./languages", "English");
        game.reset(new Game(nullptr, "Game", 0));
        game->InitVars();
        game->CreateGraphics();
        if (!game->GetUser()->New("Bench", "France")) {
            state.SkipWithError("no player");
            return;
        }
        game->GetUser()->info.main_panel = (EngUInt8)panel;
        game->GetMWin()->StartScreensAtScreen(SCREEN_HELP, 1);
        ok = true;
    }
    ~MenuBench() {
        if (game) game->DestroyGraphics();
        game.reset();
        if (program) {
            EngLanguagesExit();
            vbench::CloseWindow(program);
        }
    }
    MainCC* Menu() { return game->GetSolScreens()->GetControllerAs<MainCC>(SCREEN_MAIN); }

    bool ok = false;
    EngProgram* program = nullptr;
    std::unique_ptr<Game> game;
};

void BM_EnterMainMenu(benchmark::State& state, int panel) {
    MenuBench bench(state, panel);
    if (!bench.ok) return;
    MWin* mwin = bench.game->GetMWin();
    for (auto _ : state) {
        // From another screen into the menu, as after a game.
        mwin->GotoScreen(SCREEN_MAIN);
        bench.game->Render();
        eng_main_device->SwapBuffers();
        state.PauseTiming();
        mwin->GotoScreen(SCREEN_HELP);
        state.ResumeTiming();
    }
}

void BM_MainMenuGamesList(benchmark::State& state) {
    MenuBench bench(state, MAIN_PANEL_GAME);
    if (!bench.ok) return;
    bench.game->GetMWin()->GotoScreen(SCREEN_MAIN);
    MainCC* menu = bench.Menu();
    const int rows = bench.game->GetGen()->GetNumCurrentGames();
    for (auto _ : state) {
        menu->SetupPanels();
        for (int row = 0; row < rows; row++) benchmark::DoNotOptimize(menu->FillGamesPanel(row));
    }
    state.counters["rows"] = rows;
}

void BM_MainMenuHelpPanel(benchmark::State& state) {
    MenuBench bench(state, MAIN_PANEL_HELP);
    if (!bench.ok) return;
    bench.game->GetMWin()->GotoScreen(SCREEN_MAIN);
    MainCC* menu = bench.Menu();
    for (auto _ : state) menu->SelectTab(MAIN_PANEL_HELP);
}

BENCHMARK_CAPTURE(BM_EnterMainMenu, RulesPanel, MAIN_PANEL_HELP)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, GameOptionsPanel, MAIN_PANEL_GAME)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MainMenuGamesList)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MainMenuHelpPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
