// The rules engine in play. Moves per second of random legal play through
// the pointer path (a pickupable card is pressed, carried to a pile that
// takes it and released, the deck is turned, and one move in eight is
// undone), with the animations ticked to their end; and the time to draw a
// dealt table with every card, on the software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "Cards/Cards.h"
#include "Cards/CardsDecks.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "bench/BenchWindow.h"
#include "tests/support/TableCardsLink.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

int fake_game_object;
Game* BenchGame() { return reinterpret_cast<Game*>(&fake_game_object); }

// 100 window pixels per table unit stand in for the device's projection.
int PixelX(float x) { return static_cast<int>(std::lround(x * 100 + 5000)); }
int PixelY(float y) { return static_cast<int>(std::lround(5000 - y * 100)); }

class BenchHost : public GenHost, public GenPlayHost {
public:
    BenchHost() : cards(BenchGame()), load_cards(BenchGame(), &cards) { load_cards.SetupDimensions(1, 1, 0); }
    Cards* GetCards() override { return &cards; }
    void SolSetupDimensions(float x, float y, char flag) override { load_cards.SetupDimensions(x, y, flag); }
    int UserAutoplayLevel() override { return 1; }
    float* UserAnimationSpeed() override { return &speed; }
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override
    {
        if (projection) return GenPlayHost::ScreenPointToTable(x, y, z, tx, ty);
        *tx = (x - 5000) / 100.0f;
        *ty = (5000 - y) / 100.0f;
        return 1;
    }

    Cards cards;
    LoadCards load_cards;
    float speed = 7.0f;
    bool projection = false;
};

struct Engine {
    Engine() : gen(&host), anim(&gen)
    {
        gen.SetPlayHost(&host);
        gen.GamesSetupCurrentGames();
        eng_main_frames_per_second = 1.0f / 70.0f;
    }
    void Deal(const char* code, unsigned int seed)
    {
        int n = gen.GamesGetGameNumFromNameCode(code, 1);
        gen.SetCurrentGame(n);
        gen.SetGame(n);
        gen.NewGameFromSeed(seed, 1);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 100000 && (anim.IsOn() || gen_input_queue_size); i++) {
            eng_main_current_time += 1.0 / 70.0;
            gen.Tick();
        }
    }
    void PointAt(float x, float y) { gen.MoveMouse(PixelX(x), PixelY(y), 0, 0); }
    void Button(char pressed) { gen.MouseButtonPressed(0, pressed, 0, 0, 0, nullptr); }

    BenchHost host;
    GenClass gen;
    Anim anim;
};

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
    for (auto _ : state) {
        if (RandomAction(e, rng)) {
            moves++;
            idle = 0;
        } else if (++idle > 60 || e.gen.gen_current.game_over) {
            e.Deal(code, ++seed);
            idle = 0;
        }
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["deals"] = static_cast<double>(seed);
}
BENCHMARK_CAPTURE(BM_RandomPlayWithUndo, Klondike, "KLON")->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RandomPlayWithUndo, FreeCell, "FRCE")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void DrawTable(Engine& e)
{
    EngDevice* dev = eng_main_device;
    dev->BeginRendering();
    dev->SetClearColour(0, 0.5f, 0);
    dev->ClearScreenAndDepthBuffers();
    Vector3d eye = {0, -20, 80}, target = {0, 0, 0};
    dev->SetPerspectiveFOV(45, 0);
    dev->SetPerspectiveAspect(1024.0f / 768.0f, 1);
    dev->SetupLookAtView(&eye, &target);
    e.gen.UpdateLights();
    dev->TurnOnLighting();
    e.host.cards.PrepareToRender();
    e.gen.Render();
    e.anim.Render();
    e.host.cards.RestoreAfterRendering();
    dev->EndRendering();
    dev->SwapBuffers();
}

void BM_DrawDealtTable(benchmark::State& state, const char* code)
{
    char home[] = "/tmp/vellamy-bench-XXXXXX";
    if (!mkdtemp(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("HOME", home, 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    EngProgram* program = vbench::OpenWindow("Vellamy");
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    {
        std::unique_ptr<Engine> engine(new Engine);
        Engine& e = *engine;
        e.host.projection = true;
        vtest::TableCardsLink link(&e.host.cards, &e.host.load_cards, &e.gen, 2);
        e.host.load_cards.SetGameLink(&link);
        SolCards sol(&link);
        sol.Init();
        link.UseDeck("Classic", 0);
        for (int stage : {1, 2, 3, 4, 5}) sol.CreateGraphics(stage);
        e.Deal(code, 7);
        DrawTable(e);  // warm up
        for (auto _ : state) DrawTable(e);
        sol.DestroyGraphics();
    }
    vbench::CloseWindow(program);
}
BENCHMARK_CAPTURE(BM_DrawDealtTable, Klondike, "KLON")->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawDealtTable, FreeCell, "FRCE")->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printf("Random legal play through the pointer, one action per iteration (moves = moves and undos per second);\n"
           "drawing a dealt table, 1024 x 768 window (Time = one frame)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
