// Entering the players' screens on a real window and device: the start
// screen (the player list read and the last player's profile checked), the
// new-player screen, the load screen with ten saved players and their flags,
// and the country screen with its 222 rows; then one drawn frame of the
// country screen with a flag beside every visible row. Needs $DISPLAY.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Program.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/CountryFlags.h"
#include "Game/ScreenIds.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

// A temporary HOME with ten saved players, a window, and a hub showing the
// players' screen.
class Hub {
public:
    Hub() {
        char home_template[] = "/tmp/vellamy-bench-home-XXXXXX";
        home = mkdtemp(home_template);
        old_home = getenv("HOME") ? getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        program = vbench::OpenWindow("Vellamy");
        if (!program || !vbench::SetUpAsTheProgram()) return;
        // Ten players made as the new player's screen makes them.
        for (int i = 0; i < 10; i++) {
            char name[32];
            snprintf(name, sizeof(name), "Player %d", i + 1);
            if (!vtest::SavePlayerOfAnEarlierRun(name, CountryGetCountryName(i * 20), [](UserInfo&) {})) return;
        }
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ok = vtest::StartAsTheProgram(game.get(), true) && game->GetMWin()->GetCurrentScreen() == SCREEN_USERS;
    }
    ~Hub() {
        if (game) game->DestroyGraphics();
        game.reset();
        EngLanguagesExit();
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

Hub* TheHub() {
    static Hub* hub = new Hub();
    return hub;
}

// Each round goes from the start screen to the screen measured (only that
// change is timed) and back.
void BM_EnterScreen(benchmark::State& state) {
    Hub* hub = TheHub();
    if (!hub->ok) {
        state.SkipWithError("no window, device or hub (is DISPLAY set?)");
        return;
    }
    MWin* mwin = hub->game->GetMWin();
    const euint screens[] = {SCREEN_USERS, SCREEN_USER_NEW, SCREEN_USER_LOAD, SCREEN_COUNTRY};
    const char* names[] = {"players' start screen", "new player", "load player (10 players)",
                           "country (222 rows)"};
    const euint id = screens[state.range(0)];
    const euint from = id == SCREEN_USERS ? SCREEN_COUNTRY : SCREEN_USERS;
    for (auto _ : state) {
        state.PauseTiming();
        mwin->GotoScreen(from);
        if (mwin->PopupIsOn()) mwin->PopupTurnOff();
        state.ResumeTiming();
        mwin->GotoScreen(id);
    }
    if (mwin->GetCurrentScreen() != id) state.SkipWithError("the screen did not open");
    if (id == SCREEN_COUNTRY && !(CountryGetFlagsTexture() && CountryGetFlagsTexture()->IsOk()))
        state.SkipWithError("the country screen's flags did not load");
    if (mwin->PopupIsOn()) mwin->PopupTurnOff();
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_EnterScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_CountryScreenFrame(benchmark::State& state) {
    Hub* hub = TheHub();
    if (!hub->ok) {
        state.SkipWithError("no window, device or hub (is DISPLAY set?)");
        return;
    }
    hub->game->GetMWin()->GotoScreen(SCREEN_COUNTRY);
    hub->game->Render();
    for (auto _ : state) {
        hub->game->Render();
        eng_main_device->SwapBuffers();
    }
    state.SetLabel("country screen with flags, 1024 x 768");
}
BENCHMARK(BM_CountryScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
