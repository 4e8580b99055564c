// The time to enter the main menu on the software renderer: the screen is
// built from its control table, the list of all solitaires is filled and
// the lower panel is made (the rules panel: the help text put together and
// its glossary laid out; the scores panel: the local table read and its
// rows filled, with their flags), then one frame is drawn and presented.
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
#include "Screens/MainCC.h"
#include "Screens/ScoresCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "bench/BenchWindow.h"

namespace {

// Files scores of the current solitaire under as many names.
void FillScores(Game* game, int rows) {
    UserInfo& info = game->GetUser()->info;
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    char name[sizeof(info.name)];
    snprintf(name, sizeof(name), "%s", info.name);
    for (int i = 0; i < rows; i++) {
        snprintf(info.name, sizeof(info.name), "Player %03d", i);
        options->running_score = 1000 + i;
        options->play_time = 600 + (EngUInt32)i;
        game->GetScore()->AddGameScore(1);
    }
    snprintf(info.name, sizeof(info.name), "%s", name);
}

void BM_EnterMainMenu(benchmark::State& state, int panel, int score_rows) {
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
            game->GetUser()->info.scores_table = 0;  // the local table
            FillScores(game.get(), score_rows);
            MWin* mwin = game->GetMWin();
            mwin->StartScreensAtScreen(SCREEN_HELP, 1);
            ScoresCC* scores = game->GetSolScreens()->GetControllerAs<ScoresCC>(SCREEN_SCORES);
            int rows = 0;
            for (auto _ : state) {
                // From another screen into the menu, as after a game.
                mwin->GotoScreen(SCREEN_MAIN);
                game->Render();
                eng_main_device->SwapBuffers();
                state.PauseTiming();
                if (scores) rows = scores->GetRowCount();
                mwin->GotoScreen(SCREEN_HELP);
                state.ResumeTiming();
            }
            if (panel == MAIN_PANEL_SCORES) state.counters["rows"] = rows;
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

BENCHMARK_CAPTURE(BM_EnterMainMenu, RulesPanel, MAIN_PANEL_HELP, 0)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, ScoresPanelNoRows, MAIN_PANEL_SCORES, 0)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, ScoresPanel100Rows, MAIN_PANEL_SCORES, 100)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
