// The lights screen.
#include "Game/OptionsPage.h"
#include "Screens/LightsCC.h"

#include <cstdio>

#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/CamerasCC.h"
#include "Screens/GameCC.h"
#include "Screens/HelpCC.h"
#include "Screens/ModulesScreens.h"
#include "Screens/SolScreens.h"

namespace {

using LightsL = LightsCollectionController;
const MWinButtonType kLightsPush = MWIN_BUTTON_PUSH;
const MWinButtonType kLightsBar = MWIN_BUTTON_HORZ_SCROLLBAR;
const MWinButtonType kLightsChoice = MWIN_BUTTON_CHOICE;
const ScreenTextStyle kLightsTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};

// The fixed colour sets, r g b.
const float kColourSets[LIGHTS_NUM_COLOUR_SETS][3] = {
    {1.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.7f}, {0.7f, 0.8f, 1.0f}, {1.0f, 0.8f, 0.9f}};

// Holds the letter LightsPosFillListCB returns. It has to outlive that call, so it cannot be a
// local, and each call overwrites the letter before it.
char pos_text[4];

// The picker edits the profile's colour in place as a ColourRGB.
static_assert(sizeof(ColourRGB) == sizeof(LightOptions::colour), "the light colour is three floats");

// A sub-text of a list token, "XXX" outside 0..count-1.
const char* TokenEntry(const char* token, int n, int count) {
    // The range is checked before the language table is asked, so a bad index gives a visible
    // marker. An entry missing from the table gives an empty text instead, and callers never
    // receive null.
    if (n < 0 || n >= count) return "XXX";
    const char* text = EngLanguagesGetString(token, n);
    return text ? text : "";
}

// Gives null both for a missing control and for one that is not a scrollbar, so callers need a
// single test.
MWinScrollbar* LightsBar(MWinButton* b) { return dynamic_cast<MWinScrollbar*>(b); }

}  // namespace

// Each heading stands close above its control, its descenders clear of it,
// and apart from the control above it by the room a text keeps from its
// box: a heading a unit under the control above reads as that control's.
const ScreenControlRow<LightsL> LightsL::kControls[15] = {
    {&LightsL::bg, {"Bg", kLightsPush, "Back1", "", 19, 104, 291, 275}},
    {&LightsL::ambient_level_text, {"AmbientLevelText", kLightsPush, MWIN_TEXBUT_NONE, "Ambient Light Level", 55, 110, 219, 15,
                              kScreenTextDefault, "Lights_AmbientLevelText"}},
    {&LightsL::ambient_level, {"AmbientLevel", kLightsBar, MWIN_TEXBUT_DEFAULT, " ", 38, 128, 250, 21}},
    {&LightsL::system_text, {"SystemText", kLightsPush, MWIN_TEXBUT_NONE, "Light System", 55, 152.5f, 219, 15, kScreenTextDefault,
                       "Lights_SystemText"}},
    {&LightsL::system, {"System", kLightsChoice, MWIN_TEXBUT_DEFAULT, " ", 38, 170.5f, 250, 21}},
    {&LightsL::colour_set_text, {"ColourSetText", kLightsPush, MWIN_TEXBUT_NONE, "Light Colour", 55, 195, 219, 15,
                           kScreenTextDefault, "Lights_ColourSetText"}},
    {&LightsL::colour_set, {"ColourSet", kLightsChoice, MWIN_TEXBUT_DEFAULT, " ", 26, 213, 278, 21}},
    // The picker's bars keep the room stacked rows keep from the choice
    // above, past the rim the choice draws.
    {&LightsL::custom_colour, {"CustomColour", MWIN_BUTTON_COLOUR, MWIN_TEXBUT_NONE, " ", 38, 239, 250, 51.5f}},
    {&LightsL::pos_set_text, {"PosSetText", kLightsPush, MWIN_TEXBUT_NONE, "Light Position", 55, 294, 219, 15,
                        kScreenTextDefault, "Lights_PosSetText"}},
    {&LightsL::pos_set, {"PosSet", kLightsChoice, MWIN_TEXBUT_DEFAULT, " ", 38, 312, 250, 21}},
    {&LightsL::height_text, {"HeightText", kLightsPush, MWIN_TEXBUT_NONE, "Light Height", 55, 336.5f, 219, 15, kScreenTextDefault,
                       "Lights_HeightText"}},
    {&LightsL::height, {"Height", kLightsBar, MWIN_TEXBUT_DEFAULT, " ", 38, 354.5f, 250, 21}},
    {&LightsL::title, {"Title", kLightsPush, "Back1", "Lighting", 19, 68, 291, 36, kLightsTitle, "Lights_Title"}},
    {&LightsL::render_bg, {"RenderBg", kLightsPush, "Back3", "", 330, 109, 291, 275}},
    {&LightsL::done, {"Done", kLightsPush, MWIN_TEXBUT_DEFAULT, "Done", 108, 389, 112, 29, kScreenTextDefault,
                "Common_ButtonDone"}},
};

const char* LightsSystemFillListCB(int n, MWinButton*, void*) { return TokenEntry("Lights_SystemList", n, 2); }

// The list has one entry more than there are fixed sets. That last index has no row in
// kColourSets, which is why UpdateCB checks the range before it copies a colour.
const char* LightsColSetFillListCB(int n, MWinButton*, void*) {
    return TokenEntry("Lights_ColList", n, LIGHTS_NUM_COLOUR_SETS + 1);
}

// Position 0 reads "A", 1 reads "B" and so on. The text is good only until the next call, so two
// results must not be held side by side.
const char* LightsPosFillListCB(int n, MWinButton*, void*) {
    if (n < 0 || n >= LIGHTS_NUM_POSITIONS) return "XXX";
    snprintf(pos_text, sizeof(pos_text), "%c", 'A' + n);
    return pos_text;
}

// Does nothing until there is a device, a game and a rules engine, so the other methods can call
// it without checking first.
void LightsCC::UpdateLights() {
    if (eng_main_device && m_game && m_game->GetGen()) m_game->GetGen()->UpdateLights();
}

// Every control onto its field of the profile (each moves to the value).
void LightsCC::BindControls() {
    // A reference, not a copy: the controls are registered on the profile's own fields and change
    // them directly, with no step that copies values back when the page closes.
    LightOptions& lo = m_game->GetUser()->info.lights;
    if (MWinScrollbar* bar = LightsBar(ambient_level)) {
        // Runs from 0 to 0.6 with steps of a tenth (0.06) and a hundredth (0.006) of that span.
        // The height bar keeps the same proportions: 5 to 50 spans 45, giving 4.5 and 0.45.
        bar->SetValuesFloat(0.0f, 0.6f, 0.06f, 0.006f);
        bar->RegisterFloatVariable(&lo.ambient, 1.0f, 0);
    }
    if (MWinScrollbar* bar = LightsBar(height)) {
        bar->SetValuesFloat(5.0f, 50.0f, 4.5f, 0.45f);
        bar->RegisterFloatVariable(&lo.height, 1.0f, 0);
    }
    struct ChoiceRow {
        MWinButton* choice;
        int count;
        MWinItemTextCallback filler;
        EngUInt8* field;
    };
    const ChoiceRow choices[] = {{system, 2, LightsSystemFillListCB, &lo.light_system},
                                 {colour_set, LIGHTS_NUM_COLOUR_SETS + 1, LightsColSetFillListCB, &lo.colour_set},
                                 {pos_set, LIGHTS_NUM_POSITIONS, LightsPosFillListCB, &lo.position}};
    for (const ChoiceRow& c : choices) {
        if (!c.choice) continue;
        // A stored value beyond the list falls back to the first entry before the choice is tied
        // to it; a light_system of 5 with 2 entries becomes 0. The field is unsigned, so no test
        // for negative values is needed.
        if (*c.field >= c.count) *c.field = 0;
        // The count and the filler belong together: the filler answers "XXX" beyond its own range,
        // so a larger count here would show that marker in the list.
        c.choice->ChoiceSetStringsCallback(c.count, c.filler, nullptr);
        c.choice->ChoiceScaleItemsToFit(1);
        c.choice->ChoiceRegisterCharVariable(reinterpret_cast<char*>(c.field), 0);
    }
    // The cast relies on the static_assert above: the three floats of the colour are edited as one
    // ColourRGB.
    if (MWinColour* picker = dynamic_cast<MWinColour*>(custom_colour))
        picker->RegisterVariable(reinterpret_cast<ColourRGB*>(lo.colour));
}

// Prepares the page in a fixed order: controls are bound to the profile, the preview is set up or
// hidden, then UpdateCB brings colour, picker and enabled state into line. Binding must come
// first, because UpdateCB refreshes the picker from its registered variable.
void LightsCC::StartingCB() {
    if (done) window = done->GetParent();
    if (!m_game || !m_game->GetUser()) return;
    BindControls();
    // Only in the menus does the page set up its own preview, with cards, lights, camera and
    // viewport. In any other state the preview panel is hidden.
    if (m_game->GetState() == GAME_STATE_MENUS) {
        if (GameCC* panel = CamerasGamePanel(m_game)) panel->SetupCardsForRendering();
        UpdateLights();
        if (m_game->GetCameras()) m_game->GetCameras()->SetView(-1);
        m_game->CameraChanged();
        SolScreens* screens = SolScreensOf(m_game);
        // Each link in this chain may be missing, and then the viewport is simply not updated.
        ModulesScreens* modules = screens ? screens->GetModulesScreens() : nullptr;
        if (modules && modules->GetCamerasCC()) modules->GetCamerasCC()->UpdateViewport();
    } else {
        CamerasHidePreviewPanel(render_bg, bg);
    }
    UpdateCB();
    if (done) OptionsPageMoveButtons(m_game, bg, title, done);
}

// Brings everything that depends on the profile into line with it. It runs on opening and after
// each change, so it must give the same result when repeated.
void LightsCC::UpdateCB() {
    if (!m_game || !m_game->GetUser()) return;
    LightOptions& lo = m_game->GetUser()->info.lights;
    // A fixed set overwrites the stored colour: set 1 writes 1.0, 0.9, 0.7. The custom set lies
    // outside this range, so the player's own colour is left as it is.
    if (lo.colour_set < LIGHTS_NUM_COLOUR_SETS)
        for (int i = 0; i < 3; i++) lo.colour[i] = kColourSets[lo.colour_set][i];
    // The colour was written straight into the profile, behind the picker's back, so the picker
    // has to be told to read it again.
    if (MWinColour* picker = dynamic_cast<MWinColour*>(custom_colour)) picker->UpdateFromRegisteredVariable(0);
    // Light system 0 has no use for a position or height, so those two controls and their headings
    // are disabled together; any other value enables all four.
    const char point_light = lo.light_system != 0;
    for (MWinButton* b : {pos_set_text, pos_set, height_text, height})
        if (b) b->Enable(point_light);
    UpdateLights();
}

// By the time a control reports here, its registered field is what the updates read; this method
// only carries the change on to the rest of the page and the lights. Returns 0 for controls
// without an action.
char LightsCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == system || button == colour_set || button == pos_set) {
        UpdateCB();
    } else if (button == ambient_level || button == height) {
        UpdateLights();
        UpdateCB();
    } else if (button == custom_colour) {
        // The picked colour is the player's own: the custom set, kept.
        if (m_game && m_game->GetUser()) m_game->GetUser()->info.lights.colour_set = LIGHTS_CUSTOM_COLOUR_SET;
        // The profile and the choice must both be on the custom set before UpdateCB runs. Were set
        // 2 still selected, UpdateCB would replace the colour just picked with 0.7, 0.8, 1.0.
        if (colour_set) colour_set->ChoiceSetSel(LIGHTS_CUSTOM_COLOUR_SET, 0);
        UpdateLights();
        UpdateCB();
    } else if (button == done) {
        // Nothing is saved or undone at this point, since each change went into the profile as it
        // was made.
        HelpDoneCB(m_game);
    } else {
        return 0;
    }
    return 1;
}
