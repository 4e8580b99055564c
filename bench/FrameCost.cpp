// What one frame costs on the software renderer, drawn and presented: 300
// blended textured quads on the virtual 640 x 480 screen (and no quads, the
// cost of clearing and presenting alone), 400 letters of
// text, and a dealt Klondike and FreeCell table with every card, each at
// 1024 x 768 and 1920 x 1080. Time is the wall time of a frame, CPU the
// processor time of the whole process (the driver's threads included), and
// draws the OpenGL draw calls a frame made. At 70 frames per second a frame
// has 14.3 ms. Page faults a frame show whether the allocator keeps the
// driver's memory between frames.
//
// Then a card dragged over the game's own table as the game draws it
// (board, felt, cards and the play time and score panels) at 1024 x 768:
// the pointer moves every frame as a hand does, and each frame is drawn as
// the game draws it (only round the held card), or whole as a full redraw
// would; and the hand held still. Each drag's processor time a frame, its
// share of frames drawn in part, the window pixels and the draw calls a
// frame are printed, and the drag drawn as the game draws it against its
// goals.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "Cards/SolCards.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Game/Game.h"
#include "Game/TableRedraw.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "bench/BenchFolders.h"
#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "bench/BenchTableInWindow.h"
#include "bench/BenchWindow.h"
#include "tests/support/GLCalls.h"
#include "tests/support/FakeTableCardsLink.h"
#include "tests/support/ProgramStart.h"

namespace {

const int kQuads = 300;
const int kLetters = 400;

long PageFaults()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Runs the frame for every iteration after a warm-up one and reports the
// draw calls and the page faults of a frame.
void Frames(benchmark::State& state, const std::function<void(int)>& frame)
{
    int n = 0;
    frame(n++);
    const long draws0 = vtest::GLDrawCalls(), faults0 = PageFaults();
    long frames = 0;
    for (auto _ : state) {
        frame(n++);
        frames++;
    }
    if (!frames) return;
    state.counters["draws"] = (double)(vtest::GLDrawCalls() - draws0) / (double)frames;
    state.counters["faults"] = (double)(PageFaults() - faults0) / (double)frames;
}

void Begin2DFrame()
{
    EngDevice* dev = eng_main_device;
    dev->BeginRendering();
    dev->SetClearColour(0.2f, 0.4f, 0.3f);
    dev->ClearScreen();
    dev->PrepareFor2D(1);
}

void EndFrame()
{
    eng_main_device->EndRendering();
    eng_main_device->SwapBuffers();
}

void BM_BlendedQuads(benchmark::State& state)
{
    EngProgram* program = vbench::OpenWindow("Vellamy", (int)state.range(0), (int)state.range(1));
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    {
        EngTexture tex;
        if (!tex.LoadFromFile("NormalEffect.png", 1, 2)) {
            state.SkipWithError("NormalEffect.png did not load");
        } else {
            Frames(state, [&](int frame) {
                Begin2DFrame();
                eng_main_device->EnableBlendingType(0);
                for (int i = 0; i < state.range(2); i++) {
                    float x = (float)((i * 37 + frame) % 600), y = (float)((i * 53) % 440);
                    tex.SetAlphaLevel(0.5f + 0.5f * (float)(i % 2));
                    tex.PositionRatioedAndDraw(x, y, 40.0f, 40.0f);
                }
                eng_main_device->DisableBlending();
                eng_main_device->RestoreAfter2D();
                EndFrame();
            });
        }
    }
    vbench::CloseWindow(program);
}

void BM_Text(benchmark::State& state)
{
    EngProgram* program = vbench::OpenWindow("Vellamy", (int)state.range(0), (int)state.range(1));
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    {
        EngFont font;
        if (!font.CreateFromFontFile("MWinDefaultFont.ttf", 0, 0, 20, 20, 255, nullptr, 0, 0.5f, 0.5f, 0.0f, 2.0f, 0,
                                     0, 0, 0, 0)) {
            state.SkipWithError("MWinDefaultFont.ttf did not load");
        } else {
            const char* line = "The quick brown fox jumps over a lazy dog";  // 40 letters
            Frames(state, [&](int frame) {
                Begin2DFrame();
                EngFontPrepareForDrawing(1);
                font.SetColour(1, 1, 0.8f, 1);
                for (int i = 0; i < kLetters / 40; i++) font.DrawString(10.0f + (float)(frame % 7), 40.0f + 40 * i, line);
                EngFontRestoreAfterDrawing();
                eng_main_device->RestoreAfter2D();
                EndFrame();
            });
        }
    }
    vbench::CloseWindow(program);
}

void DrawTable(vbench::Engine& e, float aspect)
{
    EngDevice* dev = eng_main_device;
    dev->BeginRendering();
    dev->SetClearColour(0, 0.5f, 0);
    dev->ClearScreenAndDepthBuffers();
    Vector3d eye = {0, -20, 80}, target = {0, 0, 0};
    dev->SetPerspectiveFOV(45, 0);
    dev->SetPerspectiveAspect(aspect, 1);
    dev->SetupLookAtView(&eye, &target);
    e.gen.UpdateLights();
    dev->TurnOnLighting();
    e.host.cards.PrepareToRender();
    e.gen.Render();
    e.anim.Render();
    e.host.cards.RestoreAfterRendering();
    EndFrame();
}

// The table's rules read the solitaires' names in the player's language:
// the window is set up as the program sets it up.
void BM_DealtTable(benchmark::State& state, const char* code)
{
    char home[32];
    const char* error = nullptr;
    const int w = (int)state.range(0), h = (int)state.range(1);
    EngProgram* program = vbench::OpenGameWindow(home, &error, w, h);
    if (!program) {
        state.SkipWithError(error);
        return;
    }
    {
        std::unique_ptr<vbench::Engine> engine(new vbench::Engine);
        vbench::Engine& e = *engine;
        e.host.projection = true;
        vtest::FakeTableCardsLink link(&e.host.cards, &e.host.load_cards, &e.gen, 2);
        e.host.load_cards.SetGameLink(&link);
        SolCards sol(&link);
        sol.Init();
        link.UseDeck("Classic", 0);
        for (int stage : {1, 2, 3, 4, 5}) sol.CreateGraphics(stage);
        e.Deal(code, 7);
        Frames(state, [&](int) { DrawTable(e, (float)w / (float)h); });
        sol.DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1024, 768})->Args({1920, 1080});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
}

void QuadSizes(benchmark::internal::Benchmark* b)
{
    b->Args({1024, 768, 0})->Args({1024, 768, kQuads})->Args({1920, 1080, 0})->Args({1920, 1080, kQuads});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
}

// A drag over the game's table.
enum DragKind { DRAG_IN_PARTS, DRAG_WHOLE_FRAMES, HAND_STILL };
const char* const kDragNames[] = {"drag, drawn as the game draws it", "drag, every frame drawn whole",
                                  "card held, hand still"};
double drag_cpu_ms[3] = {-1, -1, -1};  // process CPU per frame
double drag_parts[3] = {0, 0, 0};      // share of frames drawn in part or not at all

double ProcessCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

double RectPixels(const EngPixelRect& r) { return r.IsEmpty() ? 0.0 : (double)r.w * (double)r.h; }

// The window pixels the last frame drew: its rectangles when it drew in
// part, none when it drew nothing, the whole window else.
double FramePixels(const TableRedraw* redraw)
{
    switch (redraw->LastFrame()) {
    case TableRedraw::FRAME_PART: {
        double pixels = 0.0;
        for (const EngPixelRect& r : redraw->LastRects()) pixels += RectPixels(r);
        return pixels;
    }
    case TableRedraw::FRAME_NOTHING: return 0.0;
    default: return (double)eng_main_window_width * (double)eng_main_window_height;
    }
}

void BM_GameDrag(benchmark::State& state, DragKind kind)
{
    char home[32];
    const char* error = nullptr;
    EngProgram* program = vbench::OpenGameWindow(home, &error);
    if (!program) {
        state.SkipWithError(error);
        return;
    }
    {
        std::unique_ptr<Game> game(new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens()));
        const auto tick = [&] {
            eng_main_current_time += 1.0 / 70.0;
            eng_main_frames_per_second = 1.0f / 70.0f;
            game->Tick();
        };
        const auto frame = [&] {
            if (kind == DRAG_WHOLE_FRAMES) {
                eng_main_device->BeginRendering();
                game->RenderGame();
                eng_main_device->EndRendering();
            } else {
                game->Render();
            }
            eng_main_device->SwapBuffers();
        };
        bool ok = vtest::StartAsTheProgram(game.get(), true) && vtest::ArriveAsNewPlayer(game.get(), "Bench", "France");
        if (ok) {
            UserInfo& info = game->GetUser()->info;
            info.show_time = info.show_score = 1;
            info.card_sounds = 0;
            // Klondike played before: no tutorial is offered.
            for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
            ok = vtest::NewGameFromMainMenu(game.get());
        }
        for (int i = 0; ok && i < 2000 && game->GetCards()->AnimAreAnyAnimsOn(); i++) tick();
        float x = 0, y = 0;
        if (ok) {
            frame();
            ok = vbench::TopCardPixel(game.get(), 6, &x, &y);
        }
        if (ok) {
            game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)x, (EngInputParm2)y);
            tick();
            game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
            tick();
            ok = game->GetGen()->GetHeldCount() > 0;
        }
        if (!ok) {
            state.SkipWithError("no game dealt or no card picked up");
        } else {
            frame();
            long frames = 0, parts = 0;
            double pixels = 0;
            int step = 0;
            const long draws0 = vtest::GLDrawCalls();
            const double cpu0 = ProcessCpuSeconds();
            for (auto _ : state) {
                if (kind != HAND_STILL) {
                    // Six pixels a frame, to and fro over the tableaus and
                    // the piles above them.
                    const int phase = step++ % 120;
                    const float d = (float)(phase < 60 ? phase : 120 - phase) * 6.0f;
                    game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)(x - d), (EngInputParm2)(y - d * 0.6f));
                }
                tick();
                frame();
                const TableRedraw::FrameKind k = game->GetTableRedraw()->LastFrame();
                parts += kind != DRAG_WHOLE_FRAMES && (k == TableRedraw::FRAME_PART || k == TableRedraw::FRAME_NOTHING);
                pixels += FramePixels(game->GetTableRedraw());
                frames++;
            }
            if (frames > 0) {
                drag_cpu_ms[kind] = (ProcessCpuSeconds() - cpu0) * 1000.0 / (double)frames;
                drag_parts[kind] = (double)parts / (double)frames;
                state.counters["in_part"] = drag_parts[kind];
            }
            if (frames > 0) {
                const double draws = (double)(vtest::GLDrawCalls() - draws0) / (double)frames;
                vbench::ReportFigure(kDragNames[kind], "CPU a frame", drag_cpu_ms[kind], "ms");
                vbench::ReportFigure(kDragNames[kind], "window pixels drawn a frame", pixels / (double)frames, "");
                vbench::ReportFigure(kDragNames[kind], "draw calls a frame", draws, "");
                vbench::ReportFigure(kDragNames[kind], "frames drawn in part", drag_parts[kind] * 100.0, "%");
            }
            if (frames > 0 && kind == DRAG_IN_PARTS) {
                // A drag at 70 frames a second within 10% of a core.
                const double ms = drag_cpu_ms[kind], core_percent = ms * 70.0 / 10.0;
                const char* name = "BM_GameDrag/InParts";
                vbench::ReportGoal(name, "CPU a drag frame", ms, 1.2, "ms");
                vbench::ReportGoal(name, "CPU while dragging", core_percent, 10, "%");
            }
            game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        }
        game->DestroyGraphics();
    }
    EngLanguagesExit();
    vbench::CloseWindow(program);
}

void DragRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK(BM_BlendedQuads)->Apply(QuadSizes);
BENCHMARK(BM_Text)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DealtTable, Klondike, "KLON")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DealtTable, FreeCell, "FRCE")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_GameDrag, InParts, DRAG_IN_PARTS)->Apply(DragRuns);
BENCHMARK_CAPTURE(BM_GameDrag, WholeFrames, DRAG_WHOLE_FRAMES)->Apply(DragRuns);
BENCHMARK_CAPTURE(BM_GameDrag, HandStill, HAND_STILL)->Apply(DragRuns);

}  // namespace

int main(int argc, char** argv)
{
    return vbench::RunAndReport(argc, argv,
        "One frame drawn and presented, window width/height as the arguments: Time = wall time, CPU = processor\n"
           "time of all threads, draws = OpenGL draw calls, faults = page faults a frame (0 or 300 blended quads,\n"
           "400 letters, dealt tables)");
}
