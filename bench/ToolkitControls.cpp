// One toolkit frame on Mesa's software renderer of a screen holding every
// value control: check box, choice selector, drop-down list (closed and
// open), a list box of 100 entries whose text callback is asked for every
// visible row, both scrollbars, a picture and a pie chart. The counters give
// the rows asked for per frame and the quads the skin drew.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/Render/EngTexture.h"
#include "bench/BenchToolkit.h"

namespace {

long rows_asked = 0;

const ENG_CHAR* Entry(int i, MWinButton*, void*) {
    static char text[32];
    rows_asked++;
    std::snprintf(text, sizeof(text), "Player number %d", i);
    return text;
}

const ENG_CHAR* kLevels[] = {"Easy", "Normal", "Hard"};

struct Screen {
    MWin* mwin = nullptr;
    MWinButton* list = nullptr;
};

Screen Build() {
    Screen s;
    MWinWindow* w = vbench::OpenToolkitScreen(&s.mwin);
    if (!w) return s;
    w->AddButton("Sound", MWIN_BUTTON_CHECKBOX, MWIN_TEXBUT_DEFAULT, "Sound", 20, 20, 160, 24)->CheckboxSet(1, 0);
    w->AddButton("Level", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, nullptr, 20, 60, 240, 24)->ChoiceSetStrings(3, kLevels);
    MWinButton* deck = w->AddButton("Deck", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, nullptr, 20, 100, 160, 24);
    deck->ListSetStrings(3, kLevels);
    s.list = w->AddButton("Deck2", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, nullptr, 200, 100, 160, 24);
    s.list->ListSetStringsCallback(100, Entry, nullptr);
    s.list->ListSetPos(50);
    MWinButton* players = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 20, 160, 300, 240);
    players->PanelSetStringsCallback(100, -1, Entry, nullptr);
    players->PanelSetPos(40, 0, 0);
    MWinHorzScrollbar* volume = w->AddHorzScrollbar("Volume", MWIN_TEXBUT_DEFAULT, "Volume", 380, 20, 240, 24);
    volume->SetValuesFloat(0, 1, 0, 0);
    volume->SetAutoTextFloat(1, 1, 1, 100, 1);
    volume->SetPosDouble(0.4, 0, 0, 0);
    w->AddVertScrollbar("Side", MWIN_TEXBUT_DEFAULT, nullptr, 600, 60, 24, 300)->SetValuesDouble(0, 100, 10, 1);
    MWinButton* picture = w->AddButton("Picture", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, nullptr, 380, 60, 128, 128);
    static EngTexture texture;
    texture.LoadFromFile("MWinDefaultSkin.png", 1, 1);
    picture->PictureAttachTextureToButton(&texture, 0);
    w->AddButton("Pie", MWIN_BUTTON_PIE, MWIN_TEXBUT_NONE, nullptr, 380, 220, 120, 120)->PieSetValuesFloat(0.5f, 1);
    return s;
}

Screen& Shared() {
    static Screen screen = Build();
    return screen;
}

void Frames(benchmark::State& state, bool open) {
    Screen& s = Shared();
    if (!s.mwin) {
        state.SkipWithError("no display");
        return;
    }
    if (open)
        s.list->ListOpen();
    else
        s.list->ListClose(0, 0);
    long quads = 0, rows = 0;
    for (auto _ : state) {
        rows_asked = 0;
        quads = vbench::DrawToolkitFrame(s.mwin);
        rows = rows_asked;
    }
    state.counters["rows_asked_per_frame"] = (double)rows;
    state.counters["skin_quads_per_frame"] = (double)quads;
}

void BM_ControlsFrame(benchmark::State& state) { Frames(state, false); }
void BM_ControlsFrameWithOpenList(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_ControlsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlsFrameWithOpenList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
