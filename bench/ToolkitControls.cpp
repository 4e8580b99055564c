// One toolkit frame on Mesa's software renderer of a screen holding every
// kind of control of the option and player screens: check box, choice
// selector, drop-down list, a list box of 100 entries whose text callback is
// asked for every visible row each frame, a text field being edited, a
// picture, a pie chart, both scrollbars and a formatted-text view with its
// side bar. The counters give the list box's text requests per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "bench/BenchReport.h"
#include "bench/BenchToolkit.h"

namespace {

long text_requests = 0;
char entry_text[32];
const char* Entry(int i, MWinButton*, void*) {
    text_requests++;
    std::snprintf(entry_text, sizeof(entry_text), "Player %d", i + 1);
    return entry_text;
}

const char* kChoices[3] = {"Easy", "Normal", "Hard"};
const char* kDecks[4] = {"Classic", "Modern", "Garden", "Night"};
std::string help;
int selection = 42;

void AddControls(MWin* mwin, MWinWindow* w) {
    w->AddButton("Sound", MWIN_BUTTON_CHECKBOX, MWIN_TEXBUT_DEFAULT, "Sound", 20, 20, 180, 28)->CheckboxSet(1, 0);
    w->AddButton("Level", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, nullptr, 20, 60, 240, 28)
        ->ChoiceSetStrings(3, kChoices);
    w->AddButton("Deck", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, nullptr, 20, 100, 180, 28)->ListSetStrings(4, kDecks);
    MWinButton* list = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 20, 150, 240, 300);
    list->PanelSetStringsCallback(100, 12, Entry, nullptr);
    list->PanelRegisterIntVariable(&selection, 0);
    MWinButton* name = w->AddButton("Name", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, nullptr, 300, 20, 300, 28);
    name->TextEditSetText("J\xfcrgen");
    name->TextEditTurnOnEditing();
    MWinButton* picture = w->AddButton("Picture", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, nullptr, 300, 60,
                                       80, 80);
    if (MWinTextureEntry* t = mwin->GetTextures()->GetTexture(0)) picture->PictureAttachTextureToButton(t->texture, 0);
    w->AddButton("Pie", MWIN_BUTTON_PIE, MWIN_TEXBUT_NONE, nullptr, 400, 60, 80, 80)->PieSetValuesFloat(0.3f, 1);
    w->AddHorzScrollbar("Volume", MWIN_TEXBUT_DEFAULT, nullptr, 300, 160, 300, 20)->SetValuesFloat(0, 10, 1, 1);
    w->AddVertScrollbar("Speed", MWIN_TEXBUT_DEFAULT, nullptr, 610, 20, 20, 200)->SetValuesFloat(0, 10, 1, 1);
    for (int i = 0; i < 80; i++) help += "<1<Rule " + std::to_string(i + 1) + ">2>move a card onto the next\n";
    MWinScriptButton* view = w->AddScriptButton("Help", MWIN_TEXBUT_DEFAULT, 300, 200, 320, 260);
    view->SetStyle(1, 0.2f, 0.2f, 0.8f, 1, 0);
    view->SetStyle(2, 0.6f, 0.1f, 0.1f, 1, 0);
    view->SetTextPointer(help.c_str());
    view->SetScrollPos(10.5f);
}

void BM_ToolkitControlsFrame(benchmark::State& state) {
    MWin* mwin = vbench::ToolkitScreenOnce("Options", AddControls);
    if (!mwin) {
        state.SkipWithError("no display");
        return;
    }
    long frames = 0;
    text_requests = 0;
    for (auto _ : state) {
        mwin->Tick2();
        vbench::DrawToolkitFrame(mwin);
        frames++;
    }
    state.counters["list_texts_per_frame"] = frames ? (double)text_requests / frames : 0.0;
}
BENCHMARK(BM_ToolkitControlsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

VBENCH_MAIN();
