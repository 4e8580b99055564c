// Cards in flight at 1920 x 1080 on the software renderer, with power saving
// on (its two drawing threads): a new deal of Klondike made as Ctrl+N makes
// it, and a held card let go over the felt to fly back, each ticked at 60
// frames a second and drawn as the loop draws it (a frame while the picture
// moves, and the 0.5 s of frames that follow input), to rest; the processor
// time of the whole process (its renderer threads too), the frames drawn,
// the pixels they drew, and the processor time of each kind of frame. A new
// player's options. Runs in a temporary HOME.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngProgram.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/GameTime.h"
#include "Game/Score.h"
#include "Game/Stats.h"
#include "Game/Tutorials.h"
#include "Rules/Anim.h"
#include "Game/TableRedraw.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "bench/BenchReport.h"
#include "bench/BenchTableInWindow.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

const int kWidth = 1920, kHeight = 1080;
const float kFrame = 1.0f / 60.0f;
// The loop draws frames for this long after input.
const double kFramesAfterInput = 0.5;

// What a run of frames drew.
struct Drawn {
    long frames = 0;
    double pixels = 0;
    long kinds[4] = {0, 0, 0, 0};
    double cpu[4] = {0, 0, 0, 0};  // the process's CPU in the frames of each kind
};

// One tick and, when the picture moves or input came less than
// kFramesAfterInput before, one frame drawn and shown.
void Pass(Game* game, double input_until, Drawn* drawn) {
    eng_main_current_time += kFrame;
    eng_main_frames_per_second = kFrame;
    game->Tick();
    if (!game->PictureMoves() && eng_main_current_time >= input_until) return;
    const double cpu0 = vbench::ProcessCpuSeconds();
    game->Render();
    eng_main_device->SwapBuffers();
    drawn->frames++;
    const TableRedraw* redraw = game->GetTableRedraw();
    drawn->kinds[redraw->LastFrame()]++;
    drawn->cpu[redraw->LastFrame()] += vbench::ProcessCpuSeconds() - cpu0;
    for (const EngPixelRect& r : redraw->LastRects()) drawn->pixels += (double)r.w * (double)r.h;
}

// Passes until the cards rest and the frames after input are done.
void ToRest(Game* game, double input_until, Drawn* drawn) {
    for (int i = 0; i < 1200; i++) {
        Pass(game, input_until, drawn);
        if (eng_main_current_time >= input_until && !game->PictureMoves() && !game->GetCards()->AnimAreAnyAnimsOn())
            return;
    }
}

double Now() { return eng_main_current_time; }

// A new deal as Ctrl+N makes it, but of a known number: every run deals
// the same cards.
void NewDeal(Game* game, unsigned int number) {
    game->GetStats()->AddCurrentGame(0, 1, 0);
    game->GetGen()->NewGameFromSeed(number, 1);
    game->SetState(GAME_STATE_PLAYING);
    game->GetGameTime()->ResetForNewGame();
    game->GetScore()->ResetForNewGame();
    game->GetTutorials()->NewGame();
    game->GetAnim()->WaitABitBeforeStarting();
}

void ReportFlight(benchmark::State& state, const char* what, double cpu, const Drawn& d, long count) {
    const std::string name = std::string("BM_Flights ") + what;
    vbench::ReportFigure(name, "process CPU each", cpu * 1000.0 / (double)count, "ms");
    vbench::ReportFigure(name, "frames each", (double)d.frames / (double)count, "");
    vbench::ReportFigure(name, "pixels a frame", d.frames ? d.pixels / (double)d.frames : 0.0, "");
    state.counters["whole"] = (double)d.kinds[0] / count;
    state.counters["kept"] = (double)d.kinds[1] / count;
    state.counters["part"] = (double)d.kinds[2] / count;
    state.counters["nothing"] = (double)d.kinds[3] / count;
    static const char* const kKinds[4] = {"whole", "kept", "part", "nothing"};
    for (int k = 0; k < 4; k++) state.counters[std::string(kKinds[k]) + "_ms"] = d.cpu[k] * 1000.0 / (double)count;
    state.counters["cpu_ms_each"] = cpu * 1000.0 / (double)count;
    state.counters["frames_each"] = (double)d.frames / (double)count;
}

// A new player's Klondike, at rest after its first deal.
struct Table {
    Table() {
        program = vbench::OpenGameWindow(home, &error, kWidth, kHeight);
        if (!program) return;
        game.reset(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        ok = vtest::StartAsTheProgram(game.get(), true) && vtest::ArriveAsNewPlayer(game.get(), "Bench", "France");
        if (!ok) return;
        // Every solitaire played before: no first game offers its tutorial.
        for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
        ok = vtest::NewGameFromMainMenu(game.get());
        Drawn d;
        if (ok) ToRest(game.get(), Now() + kFramesAfterInput, &d);
    }
    ~Table() {
        if (game) game->DestroyGraphics();
        game.reset();
        EngLanguagesExit();
        if (program) vbench::CloseWindow(program);
    }
    char home[32];
    const char* error = nullptr;
    EngProgram* program = nullptr;
    std::unique_ptr<Game> game;
    bool ok = false;
};

void BM_FlightsDeal(benchmark::State& state) {
    Table t;
    if (!t.ok) return state.SkipWithError(t.error ? t.error : "no table");
    Drawn d;
    long deals = 0;
    const double cpu0 = vbench::ProcessCpuSeconds();
    for (auto _ : state) {
        NewDeal(t.game.get(), 1000u + (unsigned int)deals);
        ToRest(t.game.get(), Now() + kFramesAfterInput, &d);
        // The player looks at the deal a moment before the next.
        for (int i = 0; i < 60; i++) Pass(t.game.get(), 0, &d);
        deals++;
    }
    ReportFlight(state, "new deal", vbench::ProcessCpuSeconds() - cpu0, d, deals);
}
BENCHMARK(BM_FlightsDeal)->Iterations(20)->Unit(benchmark::kMillisecond);

void Pointer(Game* game, float x, float y) { game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)x, (EngInputParm2)y); }
void Button(Game* game, char down) { game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, down); }

// The top card of the last tableau held, carried down and right over the
// felt and let go: only its flight back to its pile is measured.
void BM_FlightsReleasedCard(benchmark::State& state) {
    Table t;
    if (!t.ok) return state.SkipWithError(t.error ? t.error : "no table");
    Game* game = t.game.get();
    Drawn d, carried;
    long flights = 0;
    double cpu = 0;
    for (auto _ : state) {
        float x, y;
        const int last = game->GetGen()->gen_current.vars.num_tableaus - 1;
        if (!vbench::TopCardPixel(game, last, &x, &y)) return state.SkipWithError("no card on the last tableau");
        Pointer(game, x, y);
        Pass(game, Now() + kFramesAfterInput, &carried);
        Button(game, 1);
        for (int step = 1; step <= 20; step++) {
            Pointer(game, x + 12.0f * (float)step, y + 20.0f * (float)step);
            Pass(game, Now() + kFramesAfterInput, &carried);
        }
        if (game->GetGen()->GetHeldCount() <= 0) return state.SkipWithError("the card was not held");
        const double cpu0 = vbench::ProcessCpuSeconds();
        Button(game, 0);
        ToRest(game, Now() + kFramesAfterInput, &d);
        cpu += vbench::ProcessCpuSeconds() - cpu0;
        flights++;
        // The kept table is let go before the next pick-up.
        for (int i = 0; i < 60; i++) Pass(game, 0, &carried);
    }
    ReportFlight(state, "released card", cpu, d, flights);
}
BENCHMARK(BM_FlightsReleasedCard)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The renderer's threads as the program chooses them with power saving
    // on, before the first context is made.
    unsetenv("LP_NUM_THREADS");
    EngPlatformGLChooseRendererThreads_LNX(1);
    return vbench::RunAndReport(argc, argv);
}
