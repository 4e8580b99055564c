// 300 blended textured quads per frame on the virtual 640 x 480 screen, in a
// 1024 x 768 window: the time one frame takes to draw and present on the
// software renderer (the frame budget at 70 frames per second is 14.3 ms).
// The run with 0 quads is the cost of clearing and presenting alone.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "bench/BenchWindow.h"

namespace {

const int kQuads = 300;

void DrawFrame(EngTexture* tex, int frame, int quads) {
    EngDevice* dev = eng_main_device;
    dev->BeginRendering();
    dev->SetClearColour(0.2f, 0.4f, 0.3f);
    dev->ClearScreen();
    dev->PrepareFor2D(1);
    dev->EnableBlendingType(0);
    for (int i = 0; i < quads; i++) {
        float x = (float)((i * 37 + frame) % 600), y = (float)((i * 53) % 440);
        tex->SetAlphaLevel(0.5f + 0.5f * (float)(i % 2));
        tex->PositionRatioedAndDraw(x, y, 40.0f, 40.0f);
    }
    dev->DisableBlending();
    dev->RestoreAfter2D();
    dev->EndRendering();
    dev->SwapBuffers();
}

void BM_BlendedTexturedQuads(benchmark::State& state) {
    EngProgram* program = vbench::OpenWindow("Vellamy");
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    EngTexture* tex = new EngTexture();
    if (!tex->LoadFromFile("NormalEffect.png", 1, 2)) {
        state.SkipWithError("NormalEffect.png did not load");
    } else {
        int frame = 0;
        DrawFrame(tex, frame++, (int)state.range(0));  // warm up
        for (auto _ : state) DrawFrame(tex, frame++, (int)state.range(0));
    }
    delete tex;
    vbench::CloseWindow(program);
}
BENCHMARK(BM_BlendedTexturedQuads)->Arg(0)->Arg(kQuads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    printf("Blended textured quads per frame (the argument), 1024 x 768 window; Time = one frame\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
