// What one frame costs on the software renderer, drawn and presented: 300
// blended textured quads on the virtual 640 x 480 screen (and no quads, the
// cost of clearing and presenting alone), 400 letters of
// text, and a dealt Klondike and FreeCell table with every card, each at
// 1024 x 768 and 1920 x 1080. Time is the wall time of a frame, CPU the
// processor time of the whole process (the driver's threads included), and
// draws the OpenGL draw calls a frame made. At 70 frames per second a frame
// has 14.3 ms. Page faults a frame show whether the allocator keeps the
// driver's memory between frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
#include "bench/BenchFolders.h"
#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "bench/BenchWindow.h"
#include "tests/support/FakeTableCardsLink.h"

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
    const long draws0 = EngDrawCallsMade(), faults0 = PageFaults();
    long frames = 0;
    for (auto _ : state) {
        frame(n++);
        frames++;
    }
    if (!frames) return;
    state.counters["draws"] = (double)(EngDrawCallsMade() - draws0) / (double)frames;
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

void BM_DealtTable(benchmark::State& state, const char* code)
{
    char home[32];
    if (!vbench::UseTemporaryHome(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int w = (int)state.range(0), h = (int)state.range(1);
    EngProgram* program = vbench::OpenWindow("Vellamy", w, h);
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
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

BENCHMARK(BM_BlendedQuads)->Apply(QuadSizes);
BENCHMARK(BM_Text)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DealtTable, Klondike, "KLON")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DealtTable, FreeCell, "FRCE")->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    return vbench::RunAndReport(argc, argv,
        "One frame drawn and presented, window width/height as the arguments: Time = wall time, CPU = processor\n"
           "time of all threads, draws = OpenGL draw calls, faults = page faults a frame (0 or 300 blended quads,\n"
           "400 letters, dealt tables)");
}
