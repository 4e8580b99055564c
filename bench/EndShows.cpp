// What a frame of the end-of-game shows and of the splash costs on the
// software renderer at 1024 x 768, ticked, drawn and presented: each of the
// eight card shows over its backdrop with the caption (once both fades are
// done), and the players' splash picture at full level. At 70 frames per
// second a frame has 14.3 ms. Whole frames of shows 3, 5 and 6 at
// 1920 x 1080 are bench_GameBoard's, printed with the game's other goals.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Game/AnimGameOver.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/Splash.h"
#include "Game/UserClass.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

const float kFrame = 1.0f / 70.0f;

// A window of the size and a settings folder of its own; null when there
// is none (no display, no temporary folder).
EngProgram* OpenBenchWindow(int w, int h) {
    char home[] = "/tmp/vellamy-bench-XXXXXX";
    if (!mkdtemp(home)) return nullptr;
    setenv("HOME", home, 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    EngEncryptionInit("bench-only-key-0");
    return vbench::OpenWindow("Vellamy", w, h);
}

EngProgram* OpenBenchWindow(benchmark::State& state) {
    EngProgram* program = OpenBenchWindow(1024, 768);
    if (!program) state.SkipWithError("no window or device (is DISPLAY set?)");
    return program;
}

// The texts and the modules a game's screens use, set up as the program's
// start sets them up.
void SetUpAsTheProgram() {
    EngLanguagesInit("./languages", "English");
    ProgramSetupModules();
    CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
}

void Step(Game* game) {
    eng_main_current_time += kFrame;
    eng_main_frames_per_second = kFrame;
    game->Tick();
}

void BM_ShowFrame(benchmark::State& state) {
    EngProgram* program = OpenBenchWindow(state);
    if (!program) return;
    SetUpAsTheProgram();
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        if (!vtest::StartNewPlayersGame(game.get(), true, "Bench", "France")) {
            state.SkipWithError("no game dealt");
        } else {
            game->GetUser()->info.game_over_caption = 1;
            for (int i = 0; i < 300; i++) Step(game.get());
            AnimGameOver* show = game->GetAnimGameOver();
            show->SetupKind((int)state.range(0), 0.5f);
            // Past both fades, to the first caption.
            for (int i = 0; i < 420 && show->GetPhase() < 2; i++) Step(game.get());
            for (auto _ : state) {
                Step(game.get());
                game->Render();
                eng_main_device->SwapBuffers();
            }
            show->Stop(0);
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}
BENCHMARK(BM_ShowFrame)
    ->DenseRange(0, 7)
    ->ArgName("show")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_SplashFrame(benchmark::State& state) {
    EngProgram* program = OpenBenchWindow(state);
    if (!program) return;
    ModulesSetup(nullptr, [](ModulesItem) { return ""; });
    ModulesSetEngPictureTextureFileOverwriteCB(ProgramSetEngPictureTextureFileOverwriteCB);
    if (!SplashSetupPicture(".", "Splash.ttx", nullptr, nullptr, 0, 0, nullptr, [](double, void*) { return (char)0; },
                            nullptr, nullptr)) {
        state.SkipWithError("no splash picture");
    } else {
        SplashSetPictureDimension(210, 110, 220, 240);
        if (SplashStart()) {
            SplashShowNow();
            for (auto _ : state) {
                eng_main_current_time += kFrame;
                eng_main_frames_per_second = kFrame;
                SplashTick();
                SplashRender(2);
                eng_main_device->SwapBuffers();
            }
            SplashExit();
        } else {
            state.SkipWithError("the splash did not start");
        }
    }
    vbench::CloseWindow(program);
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
