// What the overlay adds to a frame on the software renderer: the game's own
// hub draws a dealt Klondike table with every panel of the overlay (play
// time, score, wall clock, the menu button and a flashing battery
// indicator), then the same with a notice popup over it, and the bare table
// for comparison; each at 1024 x 768, drawn and presented. At 70 frames per
// second a frame has 14.3 ms.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Engine/EngFolders.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Game/Battery.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/TableRedraw.h"
#include "Game/UserClass.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/GLCalls.h"
#include "tests/support/ProgramStart.h"

namespace {

enum OverlayKind { BARE_TABLE, FULL_OVERLAY, WITH_NOTICE };

// A power-supply folder with a battery at 10 % on battery power, so that
// the indicator flashes.
std::string MakeLowBattery(const std::string& home) {
    const std::string root = home + "/power", bat = root + "/BAT0";
    mkdir(root.c_str(), 0755);
    mkdir(bat.c_str(), 0755);
    const char* files[][2] = {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "10"}};
    for (auto& f : files) {
        FILE* out = fopen((bat + "/" + f[0]).c_str(), "w");
        if (!out) continue;
        fprintf(out, "%s\n", f[1]);
        fclose(out);
    }
    return root;
}

void BM_OverlayFrame(benchmark::State& state, OverlayKind kind) {
    vbench::SteppedTime time;
    char home[32];
    const char* error = nullptr;
    EngProgram* program = vbench::OpenGameWindow(home, &error);
    if (!program) {
        state.SkipWithError(error);
        return;
    }
    if (BatterySetTextureFilename("Battery.tga")) BatteryCreateGraphics();
    BatterySetPosition(0, 80);
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        UserClass* user = game->GetUser();
        if (!vtest::StartNewPlayersGame(game.get(), true, "Bench", "France")) {
            state.SkipWithError("no game dealt");
        } else {
            UserInfo& info = user->info;
            const char on = kind != BARE_TABLE;
            info.show_time = info.show_score = info.show_clock = (EngUInt8)on;
            info.battery_display = on ? BATTERY_SHOW_ALWAYS : BATTERY_SHOW_NEVER;
            info.menu_auto_hide = 0;
            if (on) game->GetMisc()->TurnOnMenuButton(1);
            // Let the deal land first: a notice over the table holds the
            // deal where it is.
            for (int i = 0; i < 300; i++) {
                time.Step(1.0 / 70.0);
                eng_main_frames_per_second = 1.0f / 70.0f;
                game->Tick();
            }
            if (kind == WITH_NOTICE) {
                game->GetMWin()->Startup();
                game->GetMWin()->PopupNotice(nullptr, "The mouse buttons are swapped.");
            }
            // The battery as the power sources of a low one give it: the
            // indicator flashes.
            BatteryGetDetails_LNX(MakeLowBattery(home).c_str(), &battery_details);
            // Each frame is drawn whole, as a camera move or a new window
            // size draws it: a still table otherwise draws only its panels'
            // changes, or nothing.
            const long draws0 = vtest::GLDrawCalls();
            for (auto _ : state) {
                time.Step(1.0 / 70.0);
                game->GetTableRedraw()->Release();
                game->Render();
                eng_main_device->SwapBuffers();
            }
            const double draws = (double)(vtest::GLDrawCalls() - draws0) / (double)state.iterations();
            state.counters["draws"] = draws;
            if (game->GetTableRedraw()->LastFrame() != TableRedraw::FRAME_WHOLE || draws < 10)
                state.SkipWithError("the table was not drawn whole");
        }
        game->DestroyGraphics();
    }
    BatteryDestroyGraphics();
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

BENCHMARK_CAPTURE(BM_OverlayFrame, BareTable, BARE_TABLE)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OverlayFrame, FullOverlay, FULL_OVERLAY)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OverlayFrame, FullOverlayWithNotice, WITH_NOTICE)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
