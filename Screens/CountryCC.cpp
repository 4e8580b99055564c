// The country screen.
#include "Screens/CountryCC.h"

#include <algorithm>
#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Country.h"
#include "Screens/CountryFlags.h"

namespace {

const ScreenTextStyle kCountryTitleStyle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
// Flags stand this far left of each name, inside the widened crop.
const float kCountryFlagWidth = 20.0f;
// The least height of a row of the list: a name's descenders keep clear of
// the line under its row.
const float kCountryRowHeight = 24.0f;

// The layout's vertical place and height of the four controls, saved at the
// first start so that the module's borders move them from there each time.
struct Saved {
    bool saved = false;
    float y[4], h[4];
} saved_layout;

}  // namespace

const ScreenControlRow<CountryCollectionController> CountryCollectionController::kControls[4] = {
    {&CountryCollectionController::title,
     {"Title", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "SELECT YOUR COUNTRY", 189, 17, 262, 20, kCountryTitleStyle,
      "Country_Title"}},
    {&CountryCollectionController::cont,
     {"Continue", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Continue", 250, 425, 140, 35, kScreenTextDefault,
      "Common_ButtonContinue"}},
    // Wide enough for the longest names beside the sidebar, centred with
    // their flags at its left.
    {&CountryCollectionController::country,
     {"Country", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, " unset", 150, 50, 340, 323}},
    {&CountryCollectionController::note,
     {"Note", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Your country is displayed in network games.", 40, 380,
      560, 33, kScreenTextDefault, "Country_Note"}},
};

const char* CountryFillCountryPanel(int row, MWinButton*, void*) {
    return row >= 0 && row < COUNTRY_NUM_COUNTRIES ? country_infos[row].name : "";
}

void CountryCC::StartingCB() {
    PlaceControls();
    if (country) {
        // Without a known own country nothing is selected.
        country->PanelAllowNoPos();
        // As many rows as the list's height holds at their least height.
        Dimension a;
        country->GetArea(&a);
        const int rows = std::max(1, (int)(a.h / kCountryRowHeight));
        country->PanelSetStringsCallback(COUNTRY_NUM_COUNTRIES, rows, CountryFillCountryPanel, nullptr);
        const int own = CountryGetLocalCountryPos();
        if (own >= 0) {
            country->PanelSetPos(own, 0, 0);
            country->PanelCenterToPosIfPossible();
        }
    }
    CountryCreateGraphics();
}

// Moves the controls by the module's borders from their saved layout.
void CountryCC::PlaceControls() {
    MWinButton* controls[4] = {title, country, note, cont};
    if (!saved_layout.saved) {
        for (int i = 0; i < 4; i++) {
            Dimension a = {0, 0, 0, 0};
            if (controls[i]) controls[i]->GetArea(&a);
            saved_layout.y[i] = a.y;
            saved_layout.h[i] = a.h;
        }
        saved_layout.saved = true;
    }
    float top = 0, bottom = 0;
    CountryGetBorders(&top, &bottom);
    if (top == 0 && bottom == 0) return;
    const float dy[4] = {top, top, -bottom, -bottom};
    const float dh[4] = {0, -(top + bottom), 0, 0};
    for (int i = 0; i < 4; i++) {
        if (!controls[i]) continue;
        Dimension a;
        controls[i]->GetArea(&a);
        controls[i]->SetArea(Dimension{a.x, saved_layout.y[i] + dy[i], a.w, saved_layout.h[i] + dh[i]});
    }
}

void CountryCC::RenderCB(MWinRenderStage stage) {
    if (stage != MWIN_RENDER_STAGE_AFTER || !country || !eng_main_device) return;
    const int rows = country->PanelGetNumDisplayedItems();
    if (rows <= 0) return;
    // The flags stand left of the rows: drawn within the list's crop
    // widened to them. The list itself is left as it is (a change of its
    // area would ask for another frame, and so on at every frame).
    const Dimension* crop = country->GetCropArea();
    const char cropped = crop->h > 0;
    if (cropped) eng_main_device->CropToAreaRatioed(crop->x - kCountryFlagWidth, crop->y, crop->w + kCountryFlagWidth, crop->h);
    for (int n = 0; n < rows; n++) {
        Dimension r;
        const int item = country->PanelGetNthDisplayedItemsItemNumber(n);
        if (item < 0 || !country->PanelGetNthDisplayedItemsDimension(n, &r)) continue;
        const Dimension flag = {r.x - kCountryFlagWidth - 1, r.y - 1 + 0.5f, kCountryFlagWidth, r.h + 2};
        CountryDrawFlag(item, &flag);
    }
    if (cropped) country->RestoreAfterRenderAreaCrop();
}

char CountryCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) {
    if (!button) return 0;
    if (button == cont) {
        ContinueCB();
        return 1;
    }
    if (button == country) {
        if (info && info->panel_value_1 == 1) ContinueCB();
        return 1;
    }
    return 0;
}

// The first row can be chosen: only "no row selected" is refused.
void CountryCC::ContinueCB() {
    if (!country) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    const int row = country->PanelGetPos();
    if (row < 0 || row >= COUNTRY_NUM_COUNTRIES) {
        m_mwinp->PopupMessage(nullptr, ScreensText("Country_PleaseSelectACountryFirst", "Please select a country first"));
        return;
    }
    snprintf(country_name_selected, sizeof(country_name_selected), "%s", country_infos[row].name);
    if (CountryGetDestroyWhenDone()) CountryDestroyGraphics();
    if (!CountryCallOnContinueCB()) m_mwinp->GoBackToPreviousScreen();
}
