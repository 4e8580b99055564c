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
#include "bench/BenchReport.h"
#include "bench/BenchToolkit.h"

namespace {

void AddButtons(MWin* mwin, MWinWindow* w) {
    for (int i = 0; i < 40; i++) {
        const std::string id = "Button" + std::to_string(i);
        w->AddButton(id.c_str(), MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, id.c_str(), 20 + (i % 4) * 150,
                     20 + (i / 4) * 44, 130, 32);
    }
    mwin->PopupYesNo("Quit", "Leave the game and go back to the desktop?", nullptr, nullptr);
}

void BM_ToolkitFrame(benchmark::State& state) {
    MWin* mwin = vbench::ToolkitScreenOnce("Main", AddButtons);
    if (!mwin) {
        state.SkipWithError("no display");
        return;
    }
    vbench::DrawToolkitFrame(mwin);  // the first frame builds the letter sheets
    long quads = 0;
    for (auto _ : state) {
        mwin->GetTextures()->ResetQuadsDrawn();
        vbench::DrawToolkitFrame(mwin);
        quads = mwin->GetTextures()->GetQuadsDrawn();
    }
    state.counters["skin_quads_per_frame"] = (double)quads;
}
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
