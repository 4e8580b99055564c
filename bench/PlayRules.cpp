// The rules engine in play. Moves per second of random legal play through
// the pointer path (a pickupable card is pressed, carried to a pile that
// takes it and released, the deck is turned, and one move in eight is
// undone), with the animations ticked to their end. Drawing a dealt table is
// measured with the other frames in FrameCost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "bench/BenchWindow.h"

namespace {

using vbench::Engine;

// One random action; true when it made a move or undid one.
bool RandomAction(Engine& e, std::mt19937& rng)
{
    GenClass& g = e.gen;
    if (rng() % 8 == 0 && g.CanUndo(nullptr)) {
        g.Undo();
        return true;
    }
    int before = g.UndoGetIndex();
    g.CalcPickupableCards();
    if (g.num_pickupable > 0 && rng() % 4 != 0) {
        GenCardRef r = g.pickupable[rng() % g.num_pickupable];
        float x = r.pile->pos.x + r.card->pos.x, y = r.pile->pos.y + r.card->pos.y;
        if (r.card_index < r.pile->num_cards - 1 && r.pile->align != CARDS_ALIGN_STACKED)
            y += e.host.cards.half_h - 0.05f;
        e.PointAt(x, y);
        e.Button(1);
        if (g.GetHeldCount() > 0) {
            std::vector<int> targets;
            for (int i = 0; i < g.num_droppable; i++)
                if (!g.droppable[i].source_pile) targets.push_back(i);
            int target = targets.empty() ? -1 : targets[rng() % targets.size()];
            if (target >= 0) {
                GenCardRef* d = &g.droppable[target];
                x = d->pile->pos.x + (d->empty_space ? 0 : d->card->pos.x) + g.grab_x;
                y = d->pile->pos.y + (d->empty_space ? 0 : d->card->pos.y) + g.grab_y;
            }
            e.PointAt(x + 0.5f, y);
        }
        e.Button(0);
    } else {
        CardGroup* deck = &g.gen_current.deck;
        e.PointAt(deck->pos.x, deck->pos.y);
        e.Button(1);
        e.Button(0);
    }
    e.Settle();
    return g.UndoGetIndex() != before;
}

void BM_RandomPlayWithUndo(benchmark::State& state, const char* code)
{
    std::unique_ptr<Engine> engine(new Engine);  // the engine is large: keep it off the stack
    Engine& e = *engine;
    std::mt19937 rng(1);
    unsigned int seed = 1;
    e.Deal(code, seed);
    long moves = 0, idle = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (RandomAction(e, rng)) {
            moves++;
            idle = 0;
        } else if (++idle > 60 || e.gen.gen_current.game_over) {
            e.Deal(code, ++seed);
            idle = 0;
        }
    }
    if (moves == 0) {
        state.SkipWithError("no move was made");
        return;
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["deals"] = static_cast<double>(seed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (strcmp(code, "KLON") == 0)
        vbench::ReportGoal("BM_RandomPlayWithUndo/Klondike", "moves a second", moves / seconds, 16500, "/s", true);
}
BENCHMARK_CAPTURE(BM_RandomPlayWithUndo, Klondike, "KLON")->Unit(benchmark::kMicrosecond)->Iterations(40000);
BENCHMARK_CAPTURE(BM_RandomPlayWithUndo, FreeCell, "FRCE")->Unit(benchmark::kMicrosecond)->Iterations(40000);

}  // namespace

int main(int argc, char** argv)
{
    // The solitaires read their layouts from the working folder, as in the game.
    if (!vbench::UseResourcesFolder()) return 1;
    return vbench::RunAndReport(
        argc, argv,
        "Random legal play through the pointer, one action per iteration (moves = moves and undos per second)");
}
