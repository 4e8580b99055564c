// The time to enter the main menu on the software renderer: the screen is
// built from its control table, the list of all solitaires is filled and
// the lower panel is made (the rules panel: the help text put together and
// its glossary laid out; the scores panel: the local table read and its
// rows filled, with their flags), then one frame is drawn and presented. The two
// costly parts are also timed alone: setting up the games list (every row's
// name as the list shows it) and rebuilding the rules panel.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/ScoresCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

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

// A window, the game started as the program starts it with a new player
// whose lower panel is the given type, then on the help screen (a screen to
// come from).
class MenuBench {
public:
    MenuBench(benchmark::State& state, int panel, int score_rows = 0) {
        char home[] = "/tmp/vellamy-bench-XXXXXX";
        if (!mkdtemp(home)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        setenv("HOME", home, 1);
        program = vbench::OpenWindow("Vellamy");
        if (!program || !vbench::SetUpAsTheProgram()) {
            state.SkipWithError("no window, device or texts (is DISPLAY set?)");
            return;
        }
        game.reset(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        if (!vtest::StartAsTheProgram(game.get(), true) || !vtest::ArriveAsNewPlayer(game.get(), "Bench", "France")) {
            state.SkipWithError("no player");
            return;
        }
        game->GetUser()->info.main_panel = (EngUInt8)panel;
        game->GetUser()->info.scores_table = 0;  // the local table
        FillScores(game.get(), score_rows);
        game->GetMWin()->GotoScreen(SCREEN_HELP);
        ok = game->GetMWin()->GetCurrentScreen() == SCREEN_HELP;
        if (!ok) state.SkipWithError("the help screen did not open");
    }
    ~MenuBench() {
        if (game) game->DestroyGraphics();
        game.reset();
        if (program) {
            EngLanguagesExit();
            vbench::CloseWindow(program);
        }
    }
    MainCC* Menu() { return SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN); }

    bool ok = false;
    EngProgram* program = nullptr;
    std::unique_ptr<Game> game;
};

void BM_EnterMainMenu(benchmark::State& state, int panel, int score_rows) {
    MenuBench bench(state, panel, score_rows);
    if (!bench.ok) return;
    MWin* mwin = bench.game->GetMWin();
    ScoresCC* scores = SolScreensOf(bench.game.get())->GetControllerAs<ScoresCC>(SCREEN_SCORES);
    int rows = 0;
    for (auto _ : state) {
        // From another screen into the menu, as after a game.
        mwin->GotoScreen(SCREEN_MAIN);
        bench.game->Render();
        eng_main_device->SwapBuffers();
        state.PauseTiming();
        if (scores) rows = scores->GetRowCount();
        mwin->GotoScreen(SCREEN_HELP);
        state.ResumeTiming();
    }
    if (panel == MAIN_PANEL_SCORES) state.counters["rows"] = rows;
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

BENCHMARK_CAPTURE(BM_EnterMainMenu, RulesPanel, MAIN_PANEL_HELP, 0)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, ScoresPanelNoRows, MAIN_PANEL_SCORES, 0)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_EnterMainMenu, ScoresPanel100Rows, MAIN_PANEL_SCORES, 100)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_MainMenuGamesList)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_MainMenuHelpPanel)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
