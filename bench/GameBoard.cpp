// The hub on the software renderer: a loaded player's graphics made (the
// seventy-six load steps: deck, cards, table) for each card quality; a
// board's table tiles and background built for each texture quality; and one
// frame of a dealt Klondike table on a textured board at 1024 x 768, drawn and
// presented; the memory held after 200 deals in a row; and whole frames at
// 1920 x 1080 (the camera moving, end-of-game shows), a new player's. Runs in
// a temporary HOME.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Game/Program.h"
#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Cards/Cards.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Game/AnimGameOver.h"
#include "Game/Cameras.h"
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
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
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

// A frame drawn and shown, as the loop draws it.
void DrawFrame(Game* game) {
    game->Render();
    eng_main_device->SwapBuffers();
}

// One deal as a player makes it: New Game on the main menu, the deal's
// animation run to its end with a frame drawn, and back to the menu with
// its frame drawn, as the loop draws it at once: the table's kept picture
// for partial frames lives while the table is drawn and goes with the first
// frame without it, so a deal measured without the menu's frame would count
// that picture as memory the deal kept.
bool DealOnce(Game* game) {
    if (!vtest::NewGameFromMainMenu(game)) return false;
    for (int i = 0; i < 200; i++) {
        eng_main_frames_per_second = 0.05f;
        game->Tick();
    }
    DrawFrame(game);
    if (!vtest::BackToMainMenu(game)) return false;
    DrawFrame(game);
    return true;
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

// Whole frames at 1920 x 1080, where every frame draws the whole window: the
// camera moving over a dealt table, and the end-of-game shows 3, 5 and 6,
// with power saving on (the software renderer's two threads it asks for)
// and off (a thread for each core), against 60 frames a second; each prints
// the processor time a frame of the program's own thread and of the
// renderer's, where a missed goal's distance lies.

const float kFrame = 1.0f / 70.0f;

void Step(Game* game) {
    eng_main_current_time += kFrame;
    eng_main_frames_per_second = kFrame;
    game->Tick();
}

// Whole frames: what is drawn, the window's size and power saving.
enum WholeFrameKind { WHOLE_CAMERA_MOVE = -1 };
const float kWholeFramesGoal = 60.0f;

// The software renderer's drawing threads in this process (named
// "llvmpipe-N").
int RendererThreadsHere() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d)) {
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            if (comm >> name && name.compare(0, 9, "llvmpipe-") == 0) n++;
        }
        closedir(d);
    }
    return n;
}

double ThreadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// The camera turned a little round the table each frame, as the camera
// settings move it: the table is drawn whole every frame.
void MoveCamera(Game* game, int frame) {
    UserInfo& info = game->GetUser()->info;
    CameraSetting& cam = info.cameras.cam[info.camera_preset];
    cam.side = 0.05f * (float)(frame % 40 - 20);
    game->GetCameras()->SetView(-1);
    game->CameraChanged();
}

// What a run of whole frames measured.
struct WholeFrameFigures {
    double frames_per_second = 0, own_ms = 0, renderer_ms = 0;
    int renderer_threads = 0;
};

// Whole frames for `seconds` in a new window of the size: ticked, drawn
// and shown, as the loop does while the picture moves.
bool MeasureWholeFrames(int kind, int w, int h, double seconds, WholeFrameFigures* out) {
    char home[32];
    const char* error = nullptr;
    EngProgram* program = vbench::OpenGameWindow(home, &error, w, h);
    if (!program) return false;
    bool ok = false;
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        if (vtest::StartNewPlayersGame(game.get(), true, "Bench", "France")) {
            game->GetUser()->info.game_over_caption = 1;
            for (int i = 0; i < 300; i++) Step(game.get());
            AnimGameOver* show = game->GetAnimGameOver();
            if (kind != WHOLE_CAMERA_MOVE) {
                show->SetupKind(kind, 0.5f);
                for (int i = 0; i < 420 && show->GetPhase() < 2; i++) Step(game.get());
            }
            const double cpu0 = vbench::ProcessCpuSeconds(), own0 = ThreadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            double wall = 0;
            long frames = 0;
            for (; wall < seconds; frames++) {
                if (kind == WHOLE_CAMERA_MOVE) MoveCamera(game.get(), (int)frames);
                Step(game.get());
                game->Render();
                eng_main_device->SwapBuffers();
                wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            const double own = ThreadCpuSeconds() - own0, cpu = vbench::ProcessCpuSeconds() - cpu0;
            out->frames_per_second = (double)frames / wall;
            out->own_ms = own * 1000.0 / (double)frames;
            out->renderer_ms = (cpu - own) * 1000.0 / (double)frames;
            out->renderer_threads = RendererThreadsHere();
            if (kind != WHOLE_CAMERA_MOVE) show->Stop(0);
            ok = true;
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
    return ok;
}

// The renderer's thread count is read once, when its first context is
// made: each case runs in a process of its own, this program started again
// with kWholeFramesArgument, the case and power saving, which chooses the
// count as the program does before its display check. It writes its
// figures on its standard output.
const char* const kWholeFramesArgument = "--whole-frames";
const double kWholeFramesSeconds = 4.0;

int WholeFramesChild(int kind, int w, int h, bool power_saving) {
    unsetenv("LP_NUM_THREADS");
    EngPlatformGLChooseRendererThreads_LNX(power_saving ? 1 : 0);
    const int figures = dup(1);
    if (figures < 0 || !freopen("/dev/null", "w", stdout)) return 1;
    WholeFrameFigures f;
    if (!MeasureWholeFrames(kind, w, h, kWholeFramesSeconds, &f)) return 1;
    dprintf(figures, "%f %f %f %d\n", f.frames_per_second, f.own_ms, f.renderer_ms, f.renderer_threads);
    return 0;
}

bool WholeFramesInChild(int kind, int w, int h, bool power_saving, WholeFrameFigures* f) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string args[] = {std::to_string(kind), std::to_string(w), std::to_string(h),
                                power_saving ? "1" : "0"};
    char* argv[] = {const_cast<char*>("bench_GameBoard"), const_cast<char*>(kWholeFramesArgument),
                    const_cast<char*>(args[0].c_str()), const_cast<char*>(args[1].c_str()),
                    const_cast<char*>(args[2].c_str()), const_cast<char*>(args[3].c_str()), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char line[256] = {0};
    FILE* in = fdopen(out[0], "r");
    const bool read = in && fgets(line, sizeof(line), in) != nullptr;
    if (in) fclose(in);
    int status = 1;
    if (spawned) waitpid(pid, &status, 0);
    return spawned && read && status == 0 &&
           sscanf(line, "%lf %lf %lf %d", &f->frames_per_second, &f->own_ms, &f->renderer_ms,
                  &f->renderer_threads) == 4;
}

// A frame's time beside the time 60 frames a second allow: the program's
// own thread, the renderer's work shared evenly between its threads, and
// the rest, when this process waited (for the X server to take the picture,
// for a renderer thread with more to draw than the others, or for a core the
// machine's other work held).
void ReportWholeFramesInTheWay(const std::string& name, const WholeFrameFigures& f) {
    const double frame_ms = 1000.0 / f.frames_per_second, each = f.renderer_ms / std::max(1, f.renderer_threads);
    char text[320];
    snprintf(text, sizeof(text),
             "a frame took %.1f ms of the %.1f ms 60 frames a second allow: the program's thread %.1f ms, the "
             "renderer %.1f ms on each of its %d threads, %.1f ms waiting (%s)",
             frame_ms, 1000.0 / kWholeFramesGoal, f.own_ms, each, f.renderer_threads, frame_ms - f.own_ms - each,
             vbench::LoadAverageText(vbench::LoadAverage()).c_str());
    vbench::ReportInTheWay(name, text);
}

void BM_WholeFrames(benchmark::State& state) {
    const int kind = (int)state.range(0), w = (int)state.range(1), h = (int)state.range(2);
    const bool power_saving = state.range(3) != 0;
    WholeFrameFigures f;
    double load = -1;
    for (auto _ : state) {
        if (!WholeFramesInChild(kind, w, h, power_saving, &f)) return state.SkipWithError("the frames' run failed");
        load = vbench::LoadAverage();
    }
    const std::string what = kind == WHOLE_CAMERA_MOVE ? "camera move" : "show " + std::to_string(kind);
    char name[96];
    snprintf(name, sizeof(name), "BM_WholeFrames %s %dx%d, power saving %s", what.c_str(), w, h,
             power_saving ? "on" : "off");
    vbench::ReportGoal(name, "frames a second", f.frames_per_second, kWholeFramesGoal, "f/s", true,
                       vbench::LoadAverageText(load));
    vbench::ReportFigure(name, "program's thread CPU a frame", f.own_ms, "ms");
    vbench::ReportFigure(name, "renderer threads CPU a frame", f.renderer_ms, "ms");
    vbench::ReportFigure(name, "renderer threads", (double)f.renderer_threads, "");
    state.counters["frames_per_second"] = f.frames_per_second;
    if (f.frames_per_second > 0 && f.frames_per_second < kWholeFramesGoal) ReportWholeFramesInTheWay(name, f);
}

void WholeFrameCases(benchmark::internal::Benchmark* b) {
    for (int power_saving : {1, 0})
        for (int kind : {(int)WHOLE_CAMERA_MOVE, 3, 5, 6}) b->Args({kind, 1920, 1080, power_saving});
    b->ArgNames({"show", "w", "h", "power_saving"});
    b->Iterations(1)->Unit(benchmark::kSecond);
}
BENCHMARK(BM_WholeFrames)->Apply(WholeFrameCases);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], kWholeFramesArgument) == 0)
        return WholeFramesChild(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]) != 0);
    return vbench::RunAndReport(argc, argv);
}
