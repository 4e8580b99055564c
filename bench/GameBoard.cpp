// The hub on the software renderer: a loaded player's graphics made (the
// seventy-six load steps: deck, cards, table) for each card quality; a
// board's table tiles and background built for each texture quality; and one
// frame of a dealt Klondike table on a textured board at 1024 x 768, drawn and
// presented; and the memory held after 200 deals in a row. Runs in a
// temporary HOME with a new player.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Game/Program.h"
#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Cards/Cards.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/GLCalls.h"
#include "tests/support/ProgramStart.h"

namespace {

// A temporary HOME, a window and a hub started as the program starts, with
// a player saved on board 8 loaded, for one benchmark.
class Hub {
public:
    Hub(int card_quality, int table_quality) {
        char home_template[] = "/tmp/vellamy-bench-home-XXXXXX";
        home = mkdtemp(home_template);
        old_home = getenv("HOME") ? getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        program = vbench::OpenWindow("Vellamy");
        if (!program || !vbench::SetUpAsTheProgram()) return;
        resolution.card_quality = (EngUInt8)card_quality;
        resolution.table_quality = (EngUInt8)table_quality;
        // The play time and score panels shown over the table.
        const bool saved = vtest::SavePlayerOfAnEarlierRun("Bench", "France", [](UserInfo& info) {
            info.sets.board = 8;
            info.show_time = info.show_score = 1;
            info.card_sounds = 0;
        });
        if (!saved) return;
        game = std::make_unique<Game>(nullptr, "Game", 0);
        ok = vtest::StartAsTheProgram(game.get(), true) && vtest::ArriveAsSavedPlayer(game.get(), "Bench");
        // Every solitaire played before: no first game offers its tutorial.
        if (ok)
            for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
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

void BM_PlayerGraphicsLoad(benchmark::State& state) {
    Hub hub((int)state.range(0), 1);
    if (!hub.ok) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    for (auto _ : state) {
        hub.game->DestroyGraphics();
        hub.game->CreateGraphics();
    }
    state.SetLabel(state.range(0) == 0 ? "card quality low" : state.range(0) == 1 ? "medium" : "high");
}
BENCHMARK(BM_PlayerGraphicsLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->UseRealTime()->MeasureProcessCPUTime();

// Board 8 (glass tiled 4 x 4 with a gradient and an outline) on a cement
// background with a diagonal gradient: every step of the building runs.
void BM_BoardBuild(benchmark::State& state) {
    Hub hub(0, (int)state.range(0));
    if (!hub.ok) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    Sets* sets = hub.game->GetSets();
    Set* board = sets->GetCurrentSet();
    board->bg_type = 1;
    snprintf(board->bg_std_tex, sizeof(board->bg_std_tex), "%s", "Cement");
    board->bg_gradient = 5;
    board->bg_tiling[0] = board->bg_tiling[1] = 2;
    for (auto _ : state) {
        sets->BoardLoadTable();
        sets->BoardLoadBackgroundTexture();
    }
    const SetsPictureSizes sizes = SetsGetPictureSizes((int)state.range(0));
    state.SetLabel("table " + std::to_string(sizes.table) + ", background " + std::to_string(sizes.background));
}
BENCHMARK(BM_BoardBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->UseRealTime()->MeasureProcessCPUTime();

// The dealt table drawn whole as the game draws it when the whole table
// changes (a camera move, a new size): the board's tiled table, the felt, the cards and the play time and score panels over them. A drag
// or a flying card draws only round the cards that move (FrameCost).
void BM_DealtTableFrame(benchmark::State& state) {
    Hub hub(1, 1);
    if (!hub.ok || !vtest::NewGameFromMainMenu(hub.game.get())) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    Game* game = hub.game.get();
    // The deal lands.
    for (int i = 0; i < 2000 && (i < 300 || game->GetCards()->AnimAreAnyAnimsOn()); i++) {
        eng_main_current_time += 1.0 / 70.0;
        eng_main_frames_per_second = 1.0f / 70.0f;
        game->Tick();
    }
    const auto frame = [game] {
        eng_main_device->BeginRendering();
        game->RenderGame();
        eng_main_device->EndRendering();
        eng_main_device->SwapBuffers();
    };
    frame();
    const UserInfo& info = game->GetUser()->info;
    if (game->GetState() != GAME_STATE_PLAYING || !game->GetSets()->IsTableReady() || !info.show_time ||
        !info.show_score || game->GetGen()->gen_current.tableaus[0].num_cards <= 0) {
        state.SkipWithError("no dealt table on a board with its panels");
        return;
    }
    const long draws0 = vtest::GLDrawCalls();
    const double cpu0 = vbench::ProcessCpuSeconds();
    for (auto _ : state) frame();
    const double frames = (double)state.iterations();
    state.counters["draws"] = (double)(vtest::GLDrawCalls() - draws0) / frames;
    state.SetLabel("Klondike on board 8 with its panels, 1024 x 768");
    const double ms = (vbench::ProcessCpuSeconds() - cpu0) * 1000.0 / frames;
    vbench::ReportFigure("BM_DealtTableFrame", "CPU a whole table frame", ms, "ms");
}
BENCHMARK(BM_DealtTableFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();

// A "Key:  N kB" line of this process's status, in MB.
double StatusMB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::stod(line.substr(n + 1)) / 1024.0;
    return 0;
}

// One deal as a player makes it: New Game on the main menu, the deal's
// animation run to its end with a frame drawn, and back to the menu.
bool DealOnce(Game* game) {
    if (!vtest::NewGameFromMainMenu(game)) return false;
    for (int i = 0; i < 200; i++) {
        eng_main_frames_per_second = 0.05f;
        game->Tick();
    }
    game->Render();
    eng_main_device->SwapBuffers();
    return vtest::BackToMainMenu(game);
}

// Memory after the first deal and after 200 deals in a row: private
// (anonymous) and file-mapped resident memory and the heap in use. Any
// growth is memory a deal does not give back.
void BM_MemoryOver200Deals(benchmark::State& state) {
    Hub hub(1, 1);
    if (!hub.ok || !DealOnce(hub.game.get())) {
        state.SkipWithError("no window, device or player (is DISPLAY set?)");
        return;
    }
    const double private0 = StatusMB("RssAnon"), mapped0 = StatusMB("RssFile");
    const double heap0 = (double)mallinfo2().uordblks / 1048576.0;
    int deals = 0;
    for (auto _ : state)
        for (deals = 0; deals < 200; deals++)
            if (!DealOnce(hub.game.get())) {
                state.SkipWithError("a deal did not start or end");
                return;
            }
    state.counters["private_MB_first"] = private0;
    state.counters["private_MB_200"] = StatusMB("RssAnon");
    state.counters["mapped_MB_first"] = mapped0;
    state.counters["mapped_MB_200"] = StatusMB("RssFile");
    state.counters["heap_MB_first"] = heap0;
    state.counters["heap_MB_200"] = (double)mallinfo2().uordblks / 1048576.0;
    vbench::ReportGoal("BM_MemoryOver200Deals", "heap growth over 200 deals",
                       (double)mallinfo2().uordblks / 1048576.0 - heap0, 0.5, "MB");
}
BENCHMARK(BM_MemoryOver200Deals)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
