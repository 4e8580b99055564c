// One toolkit frame on Mesa's software renderer: 40 skinned push buttons in
// the generic skin under an open Yes/No popup, drawn by the two passes. The
// counters give the quads the skin drew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "bench/BenchWindow.h"

namespace {

void Parked(int* x, int* y, void*, void*) {
    *x = 1;
    *y = 1;
}

MWin* Toolkit() {
    static MWin* mwin = nullptr;
    static bool tried = false;
    if (tried) return mwin;
    tried = true;
    if (!vbench::OpenWindow("Vellamy bench")) return nullptr;
    mwin = new MWin(nullptr);
    mwin->SetGetCursorPosCB(Parked, nullptr, nullptr);
    mwin->SetupDefaultTextures("MWinDefaultSkin.png");
    mwin->SetupDefaultFont();
    EngFontShowCharWarnings(0);
    mwin->Startup();
    MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
    MWinWindowCreateInfo info = {};
    info.w = 640;
    info.h = 480;
    std::string back = MWIN_TEXBUT_DEFAULT;
    back.copy(info.back_skin_id, back.size());
    back.copy(info.title_skin_id, back.size());
    std::string font = MWIN_FONT_DEFAULT;
    font.copy(info.title_font_id, font.size());
    MWinWindow* w = c->AddWindow("MainWin", &info);
    for (int i = 0; i < 40; i++) {
        const std::string id = "Button" + std::to_string(i);
        w->AddButton(id.c_str(), MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, id.c_str(), 20 + (i % 4) * 150,
                     20 + (i / 4) * 44, 130, 32);
    }
    mwin->PopupYesNo("Quit", "Leave the game and go back to the desktop?", nullptr, nullptr);
    return mwin;
}

void BM_ToolkitFrame(benchmark::State& state) {
    MWin* mwin = Toolkit();
    if (!mwin) {
        state.SkipWithError("no display");
        return;
    }
    long quads = 0;
    for (auto _ : state) {
        mwin->GetTextures()->ResetQuadsDrawn();
        eng_main_device->BeginRendering();
        eng_main_device->ClearScreenAndDepthBuffers();
        mwin->RenderMain();
        mwin->RenderPopups();
        eng_main_device->EndRendering();
        eng_main_device->SwapBuffers();
        quads = mwin->GetTextures()->GetQuadsDrawn();
    }
    state.counters["skin_quads_per_frame"] = (double)quads;
}
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
