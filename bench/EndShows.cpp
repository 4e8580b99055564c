// What a frame of the end-of-game shows and of the splash costs on the
// software renderer at 1024 x 768, ticked, drawn and presented: each of the
// eight card shows over its backdrop with the caption (once both fades are
// done), and the players' splash picture at full level. At 70 frames per
// second a frame has 14.3 ms.
//
// Then whole frames at 1920 x 1080, where every frame draws the whole window:
// the camera moving over a dealt table, and shows 3, 5 and 6, with power
// saving on (the software renderer's two threads it asks for) and off (a
// thread for each core), against 60 frames a second; each prints the
// processor time a frame of the program's own thread and of the renderer's.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Game/AnimGameOver.h"
#include "Game/Country.h"
#include "Game/Cameras.h"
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
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0));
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
    EngProgram* program = OpenBenchWindow(w, h);
    if (!program) return false;
    SetUpAsTheProgram();
    bool ok = false;
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0));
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
    char* argv[] = {const_cast<char*>("bench_EndShows"), const_cast<char*>(kWholeFramesArgument),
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

void BM_WholeFrames(benchmark::State& state) {
    const int kind = (int)state.range(0), w = (int)state.range(1), h = (int)state.range(2);
    const bool power_saving = state.range(3) != 0;
    WholeFrameFigures f;
    for (auto _ : state)
        if (!WholeFramesInChild(kind, w, h, power_saving, &f)) return state.SkipWithError("the frames' run failed");
    const std::string what = kind == WHOLE_CAMERA_MOVE ? "camera move" : "show " + std::to_string(kind);
    char name[96];
    snprintf(name, sizeof(name), "BM_WholeFrames %s %dx%d, power saving %s", what.c_str(), w, h,
             power_saving ? "on" : "off");
    vbench::ReportGoal(name, "frames a second", f.frames_per_second, kWholeFramesGoal, "f/s", true);
    vbench::ReportFigure(name, "program's thread CPU a frame", f.own_ms, "ms");
    vbench::ReportFigure(name, "renderer threads CPU a frame", f.renderer_ms, "ms");
    vbench::ReportFigure(name, "renderer threads", (double)f.renderer_threads, "");
    state.counters["frames_per_second"] = f.frames_per_second;
}

void WholeFrameCases(benchmark::internal::Benchmark* b) {
    for (int power_saving : {1, 0})
        for (int kind : {(int)WHOLE_CAMERA_MOVE, 3, 5, 6}) b->Args({kind, 1920, 1080, power_saving});
    b->ArgNames({"show", "w", "h", "power_saving"});
    b->Iterations(1)->Unit(benchmark::kSecond);
}
BENCHMARK(BM_WholeFrames)->Apply(WholeFrameCases);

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

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], kWholeFramesArgument) == 0)
        return WholeFramesChild(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]) != 0);
    return vbench::RunAndReport(argc, argv);
}
