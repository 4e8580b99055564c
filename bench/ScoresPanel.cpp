// The time to enter the main menu on its scores panel with 100 rows in the
// local table, on the software renderer: the menu and the panel are built,
// the table is read and filled, and one frame with its texts and flags is
// drawn and presented.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/ScoresCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "bench/BenchWindow.h"

namespace {

// Files 100 scores of the current solitaire under 100 names.
void FillTable(Game* game) {
    UserInfo& info = game->GetUser()->info;
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    // The loop below writes each row's name over the player's own, so that name is kept here and
    // put back once the rows are filed.
    char name[sizeof(info.name)];
    snprintf(name, sizeof(name), "%s", info.name);
    for (int i = 0; i < 100; i++) {
        snprintf(info.name, sizeof(info.name), "Player %03d", i);
        // Row i gets a score of 1000 + i and a time of 600 + i, up to 1099 and 699 for the last,
        // so no two rows are alike.
        options->running_score = 1000 + i;
        options->play_time = 600 + (EngUInt32)i;
        game->GetScore()->AddGameScore(1);
    }
    snprintf(info.name, sizeof(info.name), "%s", name);
}

// Google Benchmark may call this several times while it looks for a round count that fills the
// minimum time. Each call starts from a new home folder of its own, so its 100 rows do not pile up
// on those of an earlier call.
void BM_EnterScoresPanel(benchmark::State& state) {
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
        // The game lives in a block of its own so that it is destroyed before the languages and
        // the window it was built on are closed.
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0));
        game->InitVars();
        game->CreateGraphics();
        if (!game->GetUser()->New("Bench", "France")) {
            state.SkipWithError("no player");
        } else {
            UserInfo& info = game->GetUser()->info;
            info.main_panel = MAIN_PANEL_SCORES;
            info.scores_table = 0;
            FillTable(game.get());
            MWin* mwin = game->GetMWin();
            // Starting on another screen makes the first GotoScreen(SCREEN_MAIN) a real change, as
            // the return to help does for each later round.
            mwin->StartScreensAtScreen(SCREEN_HELP, 1);
            int rows = 0;
            for (auto _ : state) {
                mwin->GotoScreen(SCREEN_MAIN);
                game->Render();
                eng_main_device->SwapBuffers();
                // Reading the row count and leaving the menu are no part of entering it, so the
                // clock stands still for both.
                state.PauseTiming();
                if (auto* scores = game->GetSolScreens()->GetControllerAs<ScoresCC>(SCREEN_SCORES))
                    rows = scores->GetRowCount();
                mwin->GotoScreen(SCREEN_HELP);
                state.ResumeTiming();
            }
            state.counters["rows"] = rows;
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

BENCHMARK(BM_EnterScoresPanel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
