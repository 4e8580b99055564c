// The cameras screen.
#include "Game/OptionsPage.h"
#include "Screens/CamerasCC.h"

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/GameCC.h"
#include "Screens/HelpCC.h"
#include "Screens/LightsCC.h"
#include "Screens/ModulesScreens.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

using CamerasL = CamerasCollectionController;
// Edits the player's camera presets with scrollbars bound directly to the fields of the current
// preset, so a moved bar has changed the profile before ButtonsCallback hears of it. StartingCB
// does the binding and runs again whenever another preset is chosen or one is restored. ApplyView
// then passes the change on to the 3-D view. In the menus, RenderCB also draws the table into a
// panel of the options screen, through a viewport that UpdateViewport measures from that panel.
const MWinButtonType kCamerasPush = MWIN_BUTTON_PUSH;
const MWinButtonType kCamerasBar = MWIN_BUTTON_HORZ_SCROLLBAR;
const ScreenTextStyle kCamerasTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kCameraText = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_LEFT};
const ScreenTextStyle kCamerasLabel = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
// The narrow buttons beside the sliders: smaller letters of the standard shape.
const ScreenTextStyle kSmallButton = {"Main", 1, 1, 1, 0.7f, 0.85f, 1.02f, MWIN_ALIGN_CENTRE};
const char* const kCamerasNone = MWIN_TEXBUT_NONE;

// The options screen's pages that show the table preview.
const int kCamerasPage = 4;
// UpdateViewport measures the lights page's panel too, so both page numbers must agree with the
// options_page values in the profile.
const int kLightsPage = 5;

// Written by the two Default buttons beside the bars; the values must stay within the ranges in
// kBars. The Default button for the whole preset goes through Cameras::RestoreToDefault instead.
const float kDefaultFov = 45.0f;
const float kDefaultAspect = 1.4f;

// Each bar and the preset field it writes, with its range.
struct BarRow {
    // Pointers to members, not to objects: UpdateScrollbars joins them to this screen and to
    // whichever preset is current, so one table serves all ten.
    MWinButton* CamerasL::*bar;
    float CameraSetting::*field;
    float min, max, page, step;
    // Marks the bars of the sideways position, which stay unbound while their controls are hidden.
    bool x_control;
};
const BarRow kBars[] = {
    {&CamerasL::from_y, &CameraSetting::fy, -20, 70, 10, 0.1f, false},
    {&CamerasL::from_z, &CameraSetting::fz, -100, 200, 10, 0.1f, false},
    {&CamerasL::from_x, &CameraSetting::fx, -100, 100, 10, 0.1f, true},
    {&CamerasL::side, &CameraSetting::side, -100, 100, 10, 0.1f, true},
    {&CamerasL::distance, &CameraSetting::distance, 0.0001f, 100, 1, 0.1f, false},
    {&CamerasL::height, &CameraSetting::height, 10, 300, 1, 0.1f, false},
    {&CamerasL::fov, &CameraSetting::fov, 30, 120, 1, 0.1f, false},
    {&CamerasL::aspect, &CameraSetting::aspect, 0.3333f, 3.0f, 0.1f, 0.01f, false},
};

// The layout's top of "FromY", kept from the first start with the X controls.
bool first_x_start = true;
float from_y_top = 0;
// Shared by every call of CamerasControlListFiller: each valid entry overwrites the text returned
// before it. The longest, "10", fits easily.
char list_text[10];

// Gives null for a null button and for one that isn't a scrollbar, so callers test the result.
MWinScrollbar* CamerasBar(MWinButton* b) { return dynamic_cast<MWinScrollbar*>(b); }

}  // namespace

// Each bar's name stands in a column at its left, off the bar that its thumb
// runs along; names and bars stay inside the panel, which stays inside the
// options' frame as the lights page's does. The second bar of each pair
// stands 4.5 units under the first: the room stacked rows keep (3 units) and
// the rims the two bars draw past their areas.
const ScreenControlRow<CamerasL> CamerasL::kControls[27] = {
    {&CamerasL::title, {"Title", kCamerasPush, "Back1", "Cameras", 19, 68, 291, 36, kCamerasTitle, "Cameras_Title"}},
    {&CamerasL::bg, {"Bg", kCamerasPush, "Back1", " ", 19, 104, 291, 269}},
    {&CamerasL::camera_text, {"CameraText", kCamerasPush, MWIN_TEXBUT_NONE, "CAMERA", 20, 115, 100, 20, kCameraText,
                       "Cameras_CameraText"}},
    {&CamerasL::current, {"Current", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 27, 142, 277, 25}},
    {&CamerasL::restore, {"Restore", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Default", 242, 111, 61, 23, kSmallButton,
                   "Cameras_Restore"}},
    {&CamerasL::from_y_text, {"FromYText", kCamerasPush, kCamerasNone, "Look From Y", 22, 184, 104, 25, kCamerasLabel, "Cameras_FromY"}},
    {&CamerasL::from_y, {"FromY", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 184, 174, 25}},
    {&CamerasL::from_z_text, {"FromZText", kCamerasPush, kCamerasNone, "Look From Z", 22, 213.5f, 104, 25, kCamerasLabel, "Cameras_FromZ"}},
    {&CamerasL::from_z, {"FromZ", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 213.5f, 174, 25}},
    {&CamerasL::from_x_text, {"FromXText", kCamerasPush, kCamerasNone, "Look From X", 318.45f, 24.53f, 91.51f, 25, kCamerasLabel}},
    {&CamerasL::from_x, {"FromX", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 318.45f, 24.53f, 91.51f, 25}},
    {&CamerasL::center_side, {"CenterSide", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Center", 412.41f, 57, 40.99f, 25}},
    {&CamerasL::distance_text,
     {"DistanceText", kCamerasPush, kCamerasNone, "Distance", 22, 248, 104, 25, kCamerasLabel, "Cameras_Distance"}},
    {&CamerasL::distance, {"Distance", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 248, 174, 25}},
    {&CamerasL::height_text, {"HeightText", kCamerasPush, kCamerasNone, "Height", 22, 277.5f, 104, 25, kCamerasLabel, "Cameras_Height"}},
    {&CamerasL::height, {"Height", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 277.5f, 174, 25}},
    {&CamerasL::side_text, {"SideText", kCamerasPush, kCamerasNone, "Side", 318.45f, 57, 91.51f, 25, kCamerasLabel}},
    {&CamerasL::side, {"Side", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 318.45f, 57, 91.51f, 25}},
    {&CamerasL::center_from_x, {"CenterFromX", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Center", 412.41f, 24.53f, 40.99f, 25}},
    {&CamerasL::fov_text, {"FovText", kCamerasPush, kCamerasNone, "Field of View", 22, 312, 104, 25, kCamerasLabel, "Cameras_Fov"}},
    {&CamerasL::fov, {"Fov", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 312, 108, 25}},
    {&CamerasL::fov_default, {"FovDefault", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Default", 242, 313, 61, 23, kSmallButton,
                       "Cameras_FovDefault"}},
    {&CamerasL::aspect_text, {"AspectText", kCamerasPush, kCamerasNone, "Aspect", 22, 341.5f, 104, 25, kCamerasLabel, "Cameras_Aspect"}},
    {&CamerasL::aspect, {"Aspect", kCamerasBar, MWIN_TEXBUT_DEFAULT, " ", 129, 341.5f, 108, 25}},
    {&CamerasL::aspect_default, {"AspectDefault", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Default", 242, 342.5f, 61, 23,
                          kSmallButton, "Cameras_AspectDefault"}},
    {&CamerasL::render_bg, {"RenderBg", kCamerasPush, "Back3", "", 330, 109, 291, 269}},
    {&CamerasL::done, {"Done", kCamerasPush, MWIN_TEXBUT_DEFAULT, "Done", 108, 383, 112, 29, kScreenTextDefault,
                "Common_ButtonDone"}},
};

GameCC* CamerasGamePanel(Game* game) {
    SolScreens* screens = SolScreensOf(game);
    return screens ? screens->GetControllerAs<GameCC>(SCREEN_GAME) : nullptr;
}

// Takes a zero-based index but shows a one-based number: 0 gives "1" and 9 gives "10".
const char* CamerasControlListFiller(int n, MWinButton*, void*) {
    if (n < 0 || n >= CAMERAS_NUM_PRESETS) return "-";
    snprintf(list_text, sizeof(list_text), "%d", n + 1);
    return list_text;
}

// Each preset becomes an if block that applies for its own number or for any negative one, so code
// built from this output can set one preset or all of them. The field of view keeps a single
// decimal: 52.34 is written as 52.3f.
void CamerasOutput(Game* game) {
    if (!game || !game->GetUser()) return;
    const CameraOptions& co = game->GetUser()->info.cameras;
    for (int n = 0; n < CAMERAS_NUM_PRESETS; n++) {
        const CameraSetting& cs = co.cam[n];
        DebugPlainText("\tif (num < 0 || num == %d)\n\t{\n\t\tcs = &co->cam[%d];\n", n, n);
        DebugPlainText("\t\tcs->fx = %0.5ff; cs->fy = %0.5ff; cs->fz = %0.5ff;\n", cs.fx, cs.fy, cs.fz);
        DebugPlainText("\t\tcs->side = %0.5ff; cs->distance = %0.5ff; cs->height = %0.5ff;\n", cs.side,
                       cs.distance, cs.height);
        DebugPlainText("\t\tcs->fov = %0.1ff; cs->aspect = %0.5ff;\n\t}\n", cs.fov, cs.aspect);
    }
}

CamerasCC::CamerasCC(MWinScreens* screens) : CamerasCollectionController(screens) {
    EngDeviceResetViewportStruct(&viewport);
}

// Points into the profile itself, so writes through it are lasting edits. A stored index out of
// range is put right in the profile as well, through the reference: 12 becomes 0 and preset 0 is
// returned. Null without a player.
CameraSetting* CamerasCC::CurrentPreset() const {
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    if (!user) return nullptr;
    EngInt32& preset = user->info.camera_preset;
    if (preset < 0 || preset >= CAMERAS_NUM_PRESETS) preset = 0;
    return &user->info.cameras.cam[preset];
}

void CamerasCC::ApplyView() {
    if (m_game && m_game->GetCameras()) m_game->GetCameras()->SetView(-1);
}

// Also called by ButtonsCallback after the preset changes, so it must stay repeatable.
// CurrentPreset comes first because it mends a bad index before the choice list reads it. The
// viewport set here is provisional, since OptionsPageMoveButtons may still move the panel;
// RenderCB measures it again.
void CamerasCC::StartingCB() {
    if (done) window = done->GetParent();
    CameraSetting* preset = CurrentPreset();
    if (current) {
        current->ChoiceSetStringsCallback(CAMERAS_NUM_PRESETS, CamerasControlListFiller, nullptr);
        if (m_game && m_game->GetUser()) current->ChoiceSetSel(m_game->GetUser()->info.camera_preset);
    }
    PlaceXButtons();
    if (preset) UpdateScrollbars(preset);
    if (m_game && m_game->GetState() == GAME_STATE_MENUS) {
        // The preview draws the game panel's cards, so they have to be set up before the first
        // RenderCB.
        if (GameCC* panel = CamerasGamePanel(m_game)) panel->SetupCardsForRendering();
        if (eng_main_device && m_game->GetGen()) m_game->GetGen()->UpdateLights();
        ApplyView();
        m_game->CameraChanged();
        UpdateViewport();
    } else {
        CamerasHidePreviewPanel(render_bg, bg);
    }
    if (done) OptionsPageMoveButtons(m_game, bg, title, done);
}

// Without a background the panel keeps its place but is still hidden.
void CamerasHidePreviewPanel(MWinButton* render_bg, MWinButton* bg) {
    if (!render_bg) return;
    if (bg) render_bg->SetArea(*bg->GetArea());
    render_bg->Hide();
}

// Hides the X controls, or lays all bars out as one column with them.
void CamerasCC::PlaceXButtons() {
    MWinButton* x_controls[] = {from_x, from_x_text, side, side_text, center_from_x, center_side};
    for (MWinButton* b : x_controls)
        if (b) b->Show(want_x_buttons);
    // With the X controls off, the places from kControls stand as they are.
    if (!want_x_buttons || !from_y || !from_y_text) return;
    // Read once, because the loop below moves FromY itself. From the layout's 184 the column
    // starts at 174; reading the moved bar at the next start would give 164, and the column would
    // climb 10 units each time.
    if (first_x_start) {
        from_y_top = from_y->GetArea()->y;
        first_x_start = false;
    }
    // Copies, taken before the loop moves these controls. FromY's row has no button, so the bar
    // keeps its full width, and reading it anew at each start doesn't shrink the column.
    const Dimension first = *from_y->GetArea();
    const Dimension label = *from_y_text->GetArea();
    struct Row {
        MWinButton* label;
        MWinButton* bar;
        MWinButton* button;
        // Measured from the top of this row to the top of the next, not between their edges: with
        // rows 20 high, 21 leaves 1 unit free and 30 leaves 10, which sets the groups apart.
        float gap_after;
    };
    const Row rows[] = {{from_y_text, from_y, nullptr, 21},     {from_z_text, from_z, nullptr, 21},
                        {from_x_text, from_x, center_from_x, 30}, {distance_text, distance, nullptr, 21},
                        {height_text, height, nullptr, 30},     {side_text, side, center_side, 21},
                        {fov_text, fov, fov_default, 21},       {aspect_text, aspect, aspect_default, 21}};
    // With the layout's numbers the eight rows start at 174, 195, 216, 246, 267, 297, 318 and 339,
    // so the last ends at 359, above the background's lower edge at 373.
    float y = from_y_top - 10;
    for (const Row& r : rows) {
        if (r.label) r.label->SetArea(Dimension{label.x, y, label.w, 20});
        if (r.bar && r.button) {
            // The 74 units taken from the bar are a gap of 4 and a button of 70. With FromY at 129
            // and 174 wide, the bar covers 129 to 229 and the button 233 to 303, which is where
            // the full-width bars end.
            r.bar->SetArea(Dimension{first.x, y, first.w - 74, 20});
            r.button->SetArea(Dimension{first.x + first.w - 74 + 4, y, 70, 20});
        } else if (r.bar) {
            r.bar->SetArea(Dimension{first.x, y, first.w, 20});
        }
        y += r.gap_after;
    }
}

// Binds the bars to the fields of this one preset. They go on writing to it until this runs again,
// so a change of preset has to come through here, and the preset must outlive the binding.
void CamerasCC::UpdateScrollbars(CameraSetting* preset) {
    if (!preset) return;
    for (const BarRow& row : kBars) {
        // The sideways bars are bound as a pair: if either is missing, both are left out.
        if (row.x_control && (!want_x_buttons || !from_x || !side)) continue;
        MWinScrollbar* bar = CamerasBar(this->*row.bar);
        if (!bar) continue;
        bar->SetValuesFloat(row.min, row.max, row.page, row.step);
        bar->RegisterFloatVariable(&(preset->*row.field), 1.0f, 0);
    }
}

// Every early return leaves the last viewport in place. The lights page is served here too, with
// its panel fetched from LightsCC, so one viewport does for both previews.
void CamerasCC::UpdateViewport() {
    if (!m_mwinp || !m_mwinp->IsOn() || m_mwinp->GetCurrentScreen() != SCREEN_OPTIONS) return;
    if (!m_game || !m_game->GetUser()) return;
    MWinButton* panel = nullptr;
    const int page = m_game->GetUser()->info.options_page;
    if (page == kCamerasPage) {
        panel = render_bg;
    } else if (page == kLightsPage) {
        SolScreens* screens = SolScreensOf(m_game);
        LightsCC* lights = screens && screens->GetModulesScreens() ? screens->GetModulesScreens()->GetLightsCC()
                                                                   : nullptr;
        panel = lights ? lights->render_bg : nullptr;
    }
    if (!panel) return;
    const Dimension* a = panel->GetArea();
    // Keeps 4 units clear on each side so the picture doesn't cover the panel's rim: a panel at
    // 330, 109 of 291 by 269 gives 334, 113 and 283 by 261. Fractions are cut off.
    EngDeviceSetViewportStructToSizeRatioed(&viewport, (int)(a->x + 4), (int)(a->y + 4), (int)(a->w - 8),
                                            (int)(a->h - 8));
    viewport.unused_int = 0;
    viewport.unused_float = 1.0f;
}

// The table with the game panel's cards under the player's lights in the
// preview panel.
void CamerasCC::RenderCB(MWinRenderStage stage) {
    // Waits for the stage after the controls, as the panel's own background would otherwise cover
    // the picture.
    if (stage != MWIN_RENDER_STAGE_AFTER || !eng_main_device || !m_game) return;
    // The panel's place now: the page moves its controls after it starts,
    // and a new window size moves them again.
    UpdateViewport();
    // Lives until the method returns, so it spans the whole drawing of the preview and the return
    // to the full screen.
    EngDeviceVirtualViewportAspect preview_aspect;
    eng_main_device->SetViewportToViewportStruct(&viewport);
    // Depths left by what was drawn earlier in the frame could otherwise hide parts of the table.
    eng_main_device->ClearDepthBuffer();
    if (m_game->GetGen()) m_game->GetGen()->UpdateLights();
    eng_main_device->TurnOnLighting();
    if (m_game->GetSets()) m_game->GetSets()->RenderTable();
    if (GameCC* panel = CamerasGamePanel(m_game)) panel->RenderCards();
    if (m_game->GetMisc()) m_game->GetMisc()->RenderPostCards();
    // Later drawing would otherwise be confined to the panel.
    eng_main_device->SetViewportFullScreen();
}

// Each handled button except Done runs on to the ApplyView at the end, so the view follows every
// edit. Done leaves early with 1, and an unknown button with 0 and nothing changed.
char CamerasCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    CameraSetting* preset = CurrentPreset();
    if (button == current) {
        if (m_game && m_game->GetUser()) m_game->GetUser()->info.camera_preset = current->ChoiceGetSel();
        // Binds the bars to the newly chosen preset; without this they would go on editing the old
        // one.
        StartingCB();
    } else if (button == from_y || button == from_z || button == distance || button == height || button == fov ||
               button == aspect || button == from_x || button == side) {
        // The bar has written its field already.
    } else if (button == fov_default || button == aspect_default) {
        const bool is_fov = button == fov_default;
        // The conditional picks the field itself, not a copy, so the assignment lands in the
        // preset. That happens behind the bar's back, so the bar must then read its variable again
        // to move its thumb.
        if (preset) (is_fov ? preset->fov : preset->aspect) = is_fov ? kDefaultFov : kDefaultAspect;
        MWinScrollbar* bar = CamerasBar(is_fov ? fov : aspect);
        if (bar) bar->UpdateFromRegisteredVariable(1);
    } else if (button == restore) {
        // Resets the whole current preset, not a single field, so StartingCB is run to refresh
        // every bar.
        if (m_game && m_game->GetCameras() && m_game->GetUser())
            m_game->GetCameras()->RestoreToDefault(m_game->GetUser()->info.camera_preset);
        ApplyView();
        StartingCB();
    } else if (button == center_from_x || button == center_side) {
        const bool is_x = button == center_from_x;
        // Zero is the middle of both bars' range, -100 to 100.
        if (preset) (is_x ? preset->fx : preset->side) = 0;
        MWinScrollbar* bar = CamerasBar(is_x ? from_x : side);
        if (bar) bar->UpdateFromRegisteredVariable(1);
    } else if (button == done) {
        HelpDoneCB(m_game);
        return 1;
    } else {
        return 0;
    }
    ApplyView();
    return 1;
}
