// The time to enter the main menu on the software renderer: the screen is
// built from its control table, the list of all solitaires is filled and
// the lower panel is made (the rules panel: the help text put together and
// its glossary laid out), then one frame is drawn and presented.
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
#include "Screens/MainCC.h"
#include "Screens/ScreenIds.h"
#include "bench/BenchWindow.h"

namespace {

void BM_EnterMainMenu(benchmark::State& state, int panel) {
    char home[] = "/tmp/vellamy-bench-XXXXXX";
    if (!mkdtemp(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("HOME", home, 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    EngEncryptionInit("bench-only-key-0");
    EngProgram* program = vbench::OpenWindow("Vellamy");
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    EngLanguagesInit("./languages", "English");
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0));
        game->InitVars();
        game->CreateGraphics();
        if (!game->GetUser()->New("Bench", "France")) {
            state.SkipWithError("no player");
        } else {
            game->GetUser()->info.main_panel = (EngUInt8)panel;
            MWin* mwin = game->GetMWin();
            mwin->StartScreensAtScreen(SCREEN_HELP, 1);
            for (auto _ : state) {
                // From another screen into the menu, as after a game.
                mwin->GotoScreen(SCREEN_MAIN);
                game->Render();
                eng_main_device->SwapBuffers();
                state.PauseTiming();
                mwin->GotoScreen(SCREEN_HELP);
                state.ResumeTiming();
            }
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

BENCHMARK_CAPTURE(BM_EnterMainMenu, RulesPanel, MAIN_PANEL_HELP)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, EmptyPanel, MAIN_PANEL_SCORES)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
