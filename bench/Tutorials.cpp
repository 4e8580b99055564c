// Assisted play and replays. Move advice on a full Gaps deal (52 slots,
// every card a candidate against every gap); events per second of a
// recording played while jumping through it (a jump to its last event
// replays it from the deal at the highest speed, without drawing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/TutPlay.h"
#include "Game/UserClass.h"
#include "bench/BenchFolders.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"
#include "bench/BenchTable.h"

namespace fs = std::filesystem;

namespace {

using vbench::ResourcesFolder;

void BM_GapsAdvice(benchmark::State& state)
{
    // The working directory belongs to the whole process, so it is put back at the end for the
    // benchmarks that run after this one.
    const std::string old = fs::current_path().string();
    if (chdir(ResourcesFolder().c_str()) != 0) state.SkipWithError("no resources");
    std::unique_ptr<vbench::Engine> engine(new vbench::Engine);
    engine->Deal("GAPS", 3);
    // The advice holds a pointer into the engine. Being declared later, it is destroyed first, so
    // the pointer stays valid throughout its life.
    TutPlay advice(&engine->gen);
    advice.Setup();
    long arrows = 0;
    for (auto _ : state) {
        advice.CalcAvailMoves();
        arrows += advice.GetNumArrows();
    }
    // The sum is divided by the iterations to give arrows per calculation: 120 arrows over 10
    // iterations show as 12.
    state.counters["arrows"] = benchmark::Counter((double)arrows / (double)state.iterations());
    state.counters["advice/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    if (chdir(old.c_str()) != 0) state.SkipWithError("chdir");
}

// Both strings come from the BENCHMARK_CAPTURE lines below: the recording's name and its game
// code.
void BM_ReplayJump(benchmark::State& state, const char* stem, const char* code)
{
    char home[32];
    const char* error = nullptr;
    const std::string old = fs::current_path().string();
    EngProgram* program = vbench::OpenGameWindow(home, &error);
    if (!program) {
        state.SkipWithError(error);
        return;
    }
    {
        // The game started on its window as the program starts it, with a
        // new player.
        Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        AnimPlayer* player = game.GetAnimPlayer();
        VideoFileInfo info = {};
        snprintf(info.name, sizeof(info.name), "%s", stem);
        info.dir_type = APL_DIR_SAMPLES;
        snprintf(info.game_code, sizeof(info.game_code), "%s", code);
        // From here on a failure only marks the run as skipped and falls through, because the
        // game, window and temporary home still have to be cleaned up below.
        if (!vtest::StartAsTheProgram(&game, true) || !vtest::ArriveAsNewPlayer(&game, "Bench", "France")) {
            state.SkipWithError("the game did not start");
        } else if (!player->PlaybackVideoFromFile(&info, APL_FROM_OTHER, nullptr, nullptr)) {
            state.SkipWithError("no recording (build the recordings first)");
        } else {
            // States are numbered from 0, so a recording of 400 states is jumped to at 399.
            const long last = player->GetNumStates() - 1;
            long events = 0;
            for (auto _ : state) {
                player->RestartPlaybackAtAnimNumber(last);
                // The position reached is an index, hence the added one: landing on 399 counts 400
                // events.
                events += player->GetCurAnimNum() + 1;
            }
            state.counters["events/s"] = benchmark::Counter((double)events, benchmark::Counter::kIsRate);
            player->EndVideoPlayback();
        }
        // The graphics are released while the window is still open. The closing brace then
        // destroys the game itself, before the languages and the window go.
        game.DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
    if (chdir(old.c_str()) != 0) state.SkipWithError("chdir");
    // The home folder goes last, after the game that ran in it has been destroyed and the old
    // working directory restored.
    fs::remove_all(home);
}

}  // namespace

BENCHMARK(BM_GapsAdvice)->Unit(benchmark::kMicrosecond);
// The count is fixed at five jumps, so the library does not search for an iteration count by
// repeating long replays.
BENCHMARK_CAPTURE(BM_ReplayJump, Klondike, "Klondike", "KLON")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReplayJump, FreeCell, "FreeCell", "FRCE")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return vbench::RunAndReport(
        argc, argv, "Move advice on a dealt Gaps table; a sample recording replayed to its last event per iteration");
}
