// 300 blended textured quads per frame on the virtual 640 x 480 screen, in a
// 1024 x 768 window: the time one frame takes to draw and present on the
// software renderer (the frame budget at 70 frames per second is 14.3 ms).
// The run with 0 quads is the cost of clearing and presenting alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

namespace {

const int kQuads = 300;

// The built Resources folder beside the bench folder.
std::string ResourcesFolder() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0) return "Resources";
    exe[n] = 0;
    std::string dir(exe);
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/../Resources";
}

void QuietAlert(char, const ENG_CHAR*, const ENG_CHAR*) {}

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
    EngPopupPlatform quiet = {QuietAlert, nullptr, nullptr};
    EngMiscSetPopupPlatform(&quiet);
    EngMainSetResourcesPathOverride(ResourcesFolder().c_str());
    EngProgram* program = new EngProgram();
    EngCreateWindowParms parms;
    std::memset(&parms, 0, sizeof(parms));
    parms.x = parms.y = -1;
    parms.width = 1024;
    parms.height = 768;
    parms.bitdepth = 32;
    parms.windowed = 1;
    parms.refresh_rate = 60;
    if (!program->CreateMainWindowAndDevice("Vellamy", nullptr, &parms)) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        delete program;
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
    program->Exit(0);
    delete program;
    EngMainSetResourcesPathOverride(nullptr);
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
