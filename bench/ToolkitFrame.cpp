// One toolkit frame on Mesa's software renderer: 40 skinned push buttons in
// the generic skin under an open Yes/No popup, drawn by the two passes. The
// counters give the quads the skin drew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchToolkit.h"

namespace {

MWin* Toolkit() {
    static MWin* mwin = nullptr;
    static bool tried = false;
    if (tried) return mwin;
    tried = true;
    MWinWindow* w = vbench::OpenToolkitScreen(&mwin);
    if (!w) return nullptr;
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
        quads = vbench::DrawToolkitFrame(mwin);
    }
    state.counters["skin_quads_per_frame"] = (double)quads;
}
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
