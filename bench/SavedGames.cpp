// A quick move's search (both checks, the table left as it was), a save of
// the game in play and a resume of it over a fresh deal, for Klondike and
// FreeCell. The saves go to a temporary HOME.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "bench/BenchWindow.h"

namespace {

using vbench::Engine;

// A temporary HOME with the settings folder, for the life of the program.
void UseTemporaryHome()
{
    static std::string home;
    if (!home.empty()) return;
    char templ[] = "/tmp/vellamy-bench-XXXXXX";
    home = mkdtemp(templ);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    EngEncryptionInit("bench data key");
    std::atexit([] { std::filesystem::remove_all(home); });
}

std::unique_ptr<Engine> Dealt(const char* code, unsigned int seed = 3)
{
    UseTemporaryHome();
    std::unique_ptr<Engine> e(new Engine);
    e->host.user_name = "Bench";
    e->Deal(code, seed);
    return e;
}

// Points at a card that has a quick move.
bool PointAtMovableCard(Engine& e)
{
    GenClass& g = e.gen;
    g.CalcPickupableCards();
    for (int i = 0; i < g.num_pickupable; i++) {
        const GenCardRef r = g.pickupable[i];
        if (r.empty_space) continue;
        e.PointAt(r.pile->pos.x + r.card->pos.x, r.pile->pos.y + r.card->pos.y);
        char checked = 0;
        if (g.QuickMove(-1, -1, &checked) > 0) return true;
    }
    return false;
}

void BM_QuickMoveSearch(benchmark::State& state, const char* code)
{
    // The first of the deals from 3 on with a card that has a quick move
    // (a deal may have none).
    std::unique_ptr<Engine> e;
    for (unsigned int seed = 3; seed < 100 && !e; seed++) {
        e = Dealt(code, seed);
        if (!PointAtMovableCard(*e)) e.reset();
    }
    if (!e) {
        state.SkipWithError("no card with a quick move in 97 deals");
        return;
    }
    for (auto _ : state) {
        char checked = 0;
        benchmark::DoNotOptimize(e->gen.QuickMove(-1, -1, &checked));
    }
}

void BM_Save(benchmark::State& state, const char* code)
{
    std::unique_ptr<Engine> e = Dealt(code);
    for (auto _ : state)
        if (e->gen.SaveCurrentGame(0) != 1) {
            state.SkipWithError("the game was not saved");
            break;
        }
}

void BM_Resume(benchmark::State& state, const char* code)
{
    std::unique_ptr<Engine> e = Dealt(code);
    if (e->gen.SaveCurrentGame(0) != 1) {
        state.SkipWithError("the game was not saved");
        return;
    }
    for (auto _ : state)
        if (e->gen.ResumeSavedGame(0) != 1) {
            state.SkipWithError("the saved game was not resumed");
            break;
        }
}

BENCHMARK_CAPTURE(BM_QuickMoveSearch, Klondike, "KLON")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickMoveSearch, FreeCell, "FRCE")->Unit(benchmark::kMicrosecond);
// The rows with the most places for a card to go.
BENCHMARK_CAPTURE(BM_QuickMoveSearch, BuffaloBill, "BUBI")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickMoveSearch, SpidersCrossingTD, "SCTD")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickMoveSearch, CrazyQuilt, "CRQU")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, Klondike, "KLON")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, FreeCell, "FRCE")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Resume, Klondike, "KLON")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Resume, FreeCell, "FRCE")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The solitaires read their layouts from the working folder, as in the game.
    if (!vbench::UseResourcesFolder()) return 1;
    return vbench::RunAndReport(argc, argv);
}
