// One toolkit frame on Mesa's software renderer of a score table of 15 rows
// a page and 5 columns over 100 rows with a title row and its sidebar, and
// of a colour picker (three bars over their gradients), each drawn alone on
// the screen. The counters give the table's cell-text requests per frame and
// the picker's gradient uploads per frame (0 while its colour stays).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "bench/BenchReport.h"
#include "bench/BenchToolkit.h"

namespace {

long cell_requests = 0;
const char* Cell(int row, int column, MWinTabPanel*) {
    static char text[32];
    cell_requests++;
    if (row < 0)
        std::snprintf(text, sizeof(text), "Column %d", column + 1);
    else
        std::snprintf(text, sizeof(text), column == 0 ? "Player %d" : "%d", column == 0 ? row + 1 : row * 37 % 1000);
    return text;
}

MWinTabPanel* table = nullptr;
MWinColour* picker = nullptr;

void AddControls(MWin*, MWinWindow* w) {
    table = w->AddTabPanel("Scores", MWIN_TEXBUT_DEFAULT, 20, 20, 600, 440);
    table->SetEntryCallback(100, 5, 15, Cell);
    table->SetPreferences(1, 1, 1, 1, 0, 1, 24);
    table->SetTextColour(1, 1, 1, 1);
    table->SelectRow(7, 1, 0, 0);
    table->SetFirstRowDisplayed(40);
    picker = w->AddColour("Light", MWIN_TEXBUT_DEFAULT, nullptr, 100, 150, 440, 120);
    picker->Set(0.8f, 0.4f, 0.1f, 0);
}

void BM_TableFrame(benchmark::State& state) {
    MWin* mwin = vbench::ToolkitScreenOnce("Scores", AddControls);
    if (!mwin) {
        state.SkipWithError("no display");
        return;
    }
    table->Show(1);
    picker->Show(0);
    long frames = 0;
    cell_requests = 0;
    for (auto _ : state) {
        mwin->Tick2();
        vbench::DrawToolkitFrame(mwin);
        frames++;
    }
    state.counters["cell_texts_per_frame"] = frames ? (double)cell_requests / frames : 0.0;
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ColourPickerFrame(benchmark::State& state) {
    MWin* mwin = vbench::ToolkitScreenOnce("Scores", AddControls);
    if (!mwin) {
        state.SkipWithError("no display");
        return;
    }
    table->Show(0);
    picker->Show(1);
    vbench::DrawToolkitFrame(mwin);
    const long uploads = picker->GetUploads();
    long frames = 0;
    for (auto _ : state) {
        mwin->Tick2();
        vbench::DrawToolkitFrame(mwin);
        frames++;
    }
    state.counters["uploads_per_frame"] = frames ? (double)(picker->GetUploads() - uploads) / frames : 0.0;
}
BENCHMARK(BM_ColourPickerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
