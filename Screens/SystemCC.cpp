// The display-mode screen.
#include "Game/OptionsPage.h"
#include "Screens/SystemCC.h"

#include <algorithm>
#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngResModes.h"
#include "Game/Resolution.h"
#include "Screens/HelpCC.h"

namespace {

using SystemL = SystemCollectionController;
const MWinButtonType kSystemPush = MWIN_BUTTON_PUSH;
const ScreenTextStyle kSystemRight = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};

// "Mode" entries.
enum { MODE_FULL_SCREEN = 0, MODE_WINDOWED = 1 };

// The anti-aliasing level the start-up settings store (2, 4, 8) as a list
// entry, and back; anything else is off.
int AAEntryOfLevel(int level) {
    switch (level) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 0;
    }
}
// Entries 1, 2 and 3 give 2, 4 and 8 by the shift; entry 0 and anything outside the list give 0,
// which is off.
int AALevelOfEntry(int entry) { return entry >= 1 && entry <= 3 ? 1 << entry : 0; }

// The range check lets callers pass -1 for "no mode" and get null back, so positions read from a
// list need no check of their own.
EngResMode* FullScreenMode(int n) { return n >= 0 && n < eng_num_res_modes ? &eng_res_modes[n] : nullptr; }

const char* ResListFiller(int n, MWinButton*, void*) {
    return FullScreenMode(n) ? EngResModesGetFullScreenResModeEntryAsString(n) : "";
}

// The index of the window's refresh rate in the mode's rates: the last
// equal one, 0 when none is.
int FreqIndexOf(const EngResMode* mode, int frequency) {
    // When a rate is listed twice the later index wins: rates 60, 75, 60 with a window at 60 give
    // 2. No match leaves 0, the same index as a match on the first rate.
    int found = 0;
    if (!mode) return 0;
    for (int i = 0; i < mode->num_rates && i < ENG_RES_MODE_MAX_RATES; i++)
        if (mode->rates[i] == frequency) found = i;
    return found;
}

}  // namespace

// Each row ties a pointer member to the control it receives. The class hands the same table to
// ScreensAddControls and ScreensClearControls, so a new control needs a member, a row here and a
// larger array bound in the header.
const ScreenControlRow<SystemL> SystemL::kControls[12] = {
    {&SystemL::title, {"Title", kSystemPush, "Back1", "SYSTEM SETTINGS", 147.09f, 93.8f, 344.89f, 36, kScreenTextDefault,
                 "System_Title"}},
    {&SystemL::bg, {"Bg", kSystemPush, "Back1", "", 147.55f, 130, 344.89f, 220}},
    {&SystemL::mode_text, {"ModeText", kSystemPush, MWIN_TEXBUT_NONE, "Card Alignment", 157.82f, 148, 106.78f, 24, kSystemRight,
                     "Startup_DisplayMode"}},
    {&SystemL::mode, {"Mode", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, " ", 267.6f, 148, 198.57f, 24}},
    {&SystemL::res, {"Res", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 267.6f, 184.33f, 198.57f, 24}},
    {&SystemL::freq_text, {"FreqText", kSystemPush, MWIN_TEXBUT_NONE, "Frequency", 157.82f, 220.67f, 106.78f, 24, kSystemRight}},
    {&SystemL::freq, {"Freq", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 267.6f, 220.67f, 85.07f, 24}},
    {&SystemL::aa_text, {"AaText", kSystemPush, MWIN_TEXBUT_NONE, "Card Spacing", 157.82f, 257, 106.78f, 24, kSystemRight,
                   "Startup_Antialiasing"}},
    {&SystemL::aa, {"Aa", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 267.6f, 257, 160, 24}},
    {&SystemL::aa_info, {"AaInfo", kSystemPush, MWIN_TEXBUT_DEFAULT, "?", 436.72f, 257, 29.46f, 24}},
    {&SystemL::change, {"Change", kSystemPush, MWIN_TEXBUT_DEFAULT, "Change", 268.9f, 310.27f, 102.19f, 23.6f,
                  kScreenTextDefault, "System_Change"}},
    {&SystemL::done, {"Done", kSystemPush, MWIN_TEXBUT_DEFAULT, "Done", 264, 360, 112, 30, kScreenTextDefault,
                "Common_ButtonDone"}},
};

const char* SystemControlGetDisplayModeStringsCB(int n, MWinButton*, void*) {
    return n == MODE_WINDOWED ? ScreensText("Startup_Windowed", "Windowed")
                              : ScreensText("Startup_Fullscreen", "Full Screen");
}

// The context is the this pointer that UpdateList registers with the list, and the cast relies on
// it being a SystemCC.
const char* SystemControlGetFreqListStringsCB(int n, MWinButton*, void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No context");
    return context ? static_cast<SystemCC*>(context)->GetFreqListStringsCB(n) : "";
}

const char* SystemControlGetAAListStringsCB(int n, MWinButton*, void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No context");
    return context ? static_cast<SystemCC*>(context)->GetAAListStringsCB(n) : "";
}

// ChangeCB registers this function together with the screen pointer. It runs after the screen may
// already have been left, which ResChangeDoneCB checks for.
void SystemControlResChangeDoneCB(void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No context");
    if (context) static_cast<SystemCC*>(context)->ResChangeDoneCB();
}

// The text is written into one member buffer, so the returned pointer holds a given row only until
// the next call. A caller that needs two rows at once must copy the first.
const char* SystemCC::GetFreqListStringsCB(int n) {
    if (!current_mode || n < 0 || n >= current_mode->num_rates || n >= ENG_RES_MODE_MAX_RATES) return "";
    // A display that does not tell its rate reports 0: it runs at its own.
    if (current_mode->rates[n] > 0)
        snprintf(freq_text_buffer, sizeof(freq_text_buffer), "%d Hertz", current_mode->rates[n]);
    else
        snprintf(freq_text_buffer, sizeof(freq_text_buffer), "Default");
    return freq_text_buffer;
}

const char* SystemCC::GetAAListStringsCB(int n) {
    if (!current_mode || n < 0 || n >= EngResModeGetNumAAEntriesForMode(current_mode)) return "";
    return EngResModesGetAAEntryForModeAsString(current_mode, n);
}

// Takes the present display state as the baseline that UpdateButtons compares the choices with. It
// runs when the screen starts and again from ResChangeDoneCB, so after a change the new state
// becomes the baseline and "Change" is disabled again.
void SystemCC::StartingCB() {
    // The settings are brought up to date first because the mode lookup and the anti-aliasing
    // level below are read from them.
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSaveSettings();
    windowed_at_start = eng_main_window_windowed ? 1 : 0;
    if (mode) {
        mode->ChoiceSetStringsCallback(2, SystemControlGetDisplayModeStringsCB, this);
        mode->ChoiceSetSel(windowed_at_start ? MODE_WINDOWED : MODE_FULL_SCREEN);
    }
    // -1 stays when there is no mode list; UpdateButtons turns an invalid list position into -1
    // too, so the two compare equal and count as no change.
    mode_at_start = -1;
    if (eng_res_modes_setup && eng_num_res_modes > 0) {
        // In a window no full-screen mode is active, so the row is looked up from the stored
        // full-screen size and depth instead.
        mode_at_start = windowed_at_start ? EngResModeGetFullscreenModeNumberFromSettings(
                                                resolution.fs_width, resolution.fs_height, resolution.fs_bpp)
                                          : EngResModesGetFullScreenModeNumberForCurrentFullscreenMode();
        // The clamp always leaves a valid row: with 5 modes, -1 becomes 0 and 7 becomes 4.
        mode_at_start = std::max(0, std::min(mode_at_start, eng_num_res_modes - 1));
    }
    if (res) {
        res->ListSetStringsCallback(std::max(0, eng_num_res_modes), ResListFiller, this);
        if (mode_at_start >= 0) res->ListSetPos(mode_at_start);
    }
    current_mode = windowed_at_start ? &eng_windowed_res_mode : FullScreenMode(mode_at_start);
    // The baseline and the choice start out equal, so the first UpdateButtons finds no difference
    // in the rate.
    freq_at_start = FreqIndexOf(current_mode, eng_main_window_frequency);
    freq_chosen = freq_at_start;
    aa_at_start = 0;
    // The stored level is used only on a GL device; elsewhere the entry stays 0. A stored level of
    // 4 becomes entry 2.
    if (EngMainIsCurrentDeviceTypeGL())
        aa_at_start = AAEntryOfLevel(windowed_at_start ? resolution.win_aa : resolution.fs_aa);
    aa_chosen = aa_at_start;
    // This must follow all the at_start assignments, since it compares with them, and it also
    // fills the frequency and anti-aliasing lists.
    UpdateButtons();
    if (done) OptionsPageMoveButtons(m_game, bg, title, done);
}

// Fills a list of the current mode's entries, or empties and disables it.
// The choice itself is kept when a mode offers fewer entries, so that going
// to another mode and back shows it again and is no change.
void SystemCC::UpdateList(MWinButton* list, int count, MWinItemTextCallback filler, int chosen, int at_start) {
    // An empty list never sets changed: with nothing to choose from, the stored choice cannot ask
    // for a display change.
    if (count <= 0) {
        if (!list) return;
        list->ListSetStringsCallback(0, filler, this);
        list->SetText("");
        list->Disable();
        return;
    }
    // Only the shown position is clamped. With entry 3 chosen and 2 entries on offer, row 1 is
    // shown and compared with the start, while the member behind chosen still holds 3.
    const int shown = std::max(0, std::min(chosen, count - 1));
    // This comes before the null check, so a difference counts even when the list control is
    // absent.
    if (shown != at_start) changed = 1;
    if (!list) return;
    list->ListSetStringsCallback(count, filler, this);
    list->ListSetPos(shown);
    list->Enable();
}

// Works out changed from nothing on each call instead of only ever setting it, so putting every
// choice back to its starting value disables "Change" again.
void SystemCC::UpdateButtons() {
    changed = 0;
    const int chosen_mode = mode ? mode->ChoiceGetSel() : windowed_at_start;
    const char windowed = chosen_mode == MODE_WINDOWED;
    if (windowed != windowed_at_start) changed = 1;
    if (res) res->Enable(!windowed);
    int res_pos = res ? res->ListGetPos() : mode_at_start;
    if (!FullScreenMode(res_pos)) res_pos = -1;
    // The resolution row counts only while the display is full screen now. From a window, picking
    // another row alone alters nothing; switching to full screen is already a change through the
    // test above.
    if (res_pos != mode_at_start && !eng_main_window_windowed) changed = 1;
    // The list fillers read current_mode, so it has to be set before the two UpdateList calls.
    current_mode = windowed ? &eng_windowed_res_mode : FullScreenMode(res_pos);
    const int rates = current_mode ? std::min(current_mode->num_rates, ENG_RES_MODE_MAX_RATES) : 0;
    UpdateList(freq, rates, SystemControlGetFreqListStringsCB, freq_chosen, freq_at_start);
    const int levels = current_mode && eng_res_modes_setup ? EngResModeGetNumAAEntriesForMode(current_mode) : 0;
    UpdateList(aa, levels, SystemControlGetAAListStringsCB, aa_chosen, aa_at_start);
    if (change) change->Enable(changed);
}

// Clears the whole result first, so a return of 0 leaves no half-filled request and fields not set
// below keep their zero values.
char SystemCC::BuildResChange(EngWindowResChangeSettings* out) const {
    *out = EngWindowResChangeSettings{};
    if (!mode || !res) return 0;
    const char windowed = mode->ChoiceGetSel() == MODE_WINDOWED;
    const EngResMode* full = FullScreenMode(res->ListGetPos());
    if (!windowed && !full) return 0;
    out->valid = 1;
    out->windowed = windowed;
    out->width = windowed ? resolution.win_width : full->width;
    out->height = windowed ? resolution.win_height : full->height;
    out->bitdepth = windowed ? resolution.win_bpp : full->bpp;
    out->x = resolution.win_x;
    out->y = resolution.win_y;
    // A window keeps the desktop's rate; full screen takes the chosen one,
    // within what that mode offers.
    const int rates = full ? std::min(full->num_rates, ENG_RES_MODE_MAX_RATES) : 0;
    // Uses the same clamp as UpdateList, so the rate requested is the one shown: choice 4 in a
    // mode with 3 rates takes index 2. A mode without rates leaves refresh_rate at 0.
    if (!windowed && rates > 0) out->refresh_rate = full->rates[std::max(0, std::min(freq_chosen, rates - 1))];
    // current_mode comes from the last UpdateButtons, unlike the mode and row above, which are
    // read from the controls. UpdateButtons must therefore have run since the last choice.
    const int levels = current_mode && eng_res_modes_setup ? EngResModeGetNumAAEntriesForMode(current_mode) : 0;
    if (EngMainIsCurrentDeviceTypeGL() && levels > 0)
        out->anti_aliasing = AALevelOfEntry(std::max(0, std::min(aa_chosen, levels - 1)));
    return 1;
}

// The request is built before DoneCB, which clears current_mode and would drop the anti-aliasing
// level from it.
void SystemCC::ChangeCB() {
    if (!changed || !eng_main_window) return;
    EngWindowResChangeSettings settings;
    if (!BuildResChange(&settings)) return;
    eng_main_window->ChangeDeviceResolutionOnNextTick(&settings, SystemControlResChangeDoneCB, this);
    DoneCB();
}

// With current_mode null, both list text methods return an empty string until UpdateButtons sets
// it again.
void SystemCC::DoneCB() {
    changed = 0;
    current_mode = nullptr;
    HelpDoneCB(m_game);
}

// ChangeCB has already left the screen by the time the window reports back, so the screen restarts
// only if it is on and its controls exist.
void SystemCC::ResChangeDoneCB() {
    if (m_mwinp && m_mwinp->IsOn() && mode) StartingCB();
}

// Mode and resolution are read straight from their controls by UpdateButtons, while frequency and
// anti-aliasing are first copied into members, because their lists are refilled for each mode.
// Returns 1 for a button handled here and 0 for the others, such as the labels.
char SystemCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == mode || button == res) {
        UpdateButtons();
    } else if (button == freq || button == aa) {
        // Moving through the open list changes nothing; its closing does.
        if (button->ListIsOpen()) return 1;
        (button == freq ? freq_chosen : aa_chosen) = button->ListGetPos();
        UpdateButtons();
    } else if (button == aa_info) {
        m_mwinp->PopupMessage(ScreensText("Startup_Antialiasing", "Anti-aliasing"),
                              ScreensText("Startup_AntialiasingMessage", ""));
    } else if (button == change) {
        ChangeCB();
    } else if (button == done) {
        DoneCB();
    } else {
        return 0;
    }
    return 1;
}
