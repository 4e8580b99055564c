// The lights screen 'mLIG': the table's ambient level, the light system
// (directional or one point light), the light colour (four fixed sets or the
// player's own) and, for the point light, its position and height. Every
// control writes the player's profile directly and the table's lights follow
// at once. As the options screen's lights page in the menus the cameras
// screen draws the lit table in this screen's "RenderBg" panel.
#pragma once
#include "Game/ScreenLayout.h"

class LightsCollectionController : public ScreenCollectionController {
public:
    explicit LightsCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Lights") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* bg = nullptr;
    MWinButton* ambient_level_text = nullptr;
    MWinButton* ambient_level = nullptr;
    MWinButton* system_text = nullptr;
    MWinButton* system = nullptr;
    MWinButton* colour_set_text = nullptr;
    MWinButton* colour_set = nullptr;
    MWinButton* custom_colour = nullptr;
    MWinButton* pos_set_text = nullptr;
    MWinButton* pos_set = nullptr;
    MWinButton* height_text = nullptr;
    MWinButton* height = nullptr;
    MWinButton* title = nullptr;
    MWinButton* done = nullptr;
    MWinButton* render_bg = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<LightsCollectionController> kControls[15];
};

class LightsCC : public LightsCollectionController {
public:
    using LightsCollectionController::LightsCollectionController;
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // The chosen set's colour, the picker, the point light's controls, the
    // table's lights.
    void UpdateCB();
    // The profile's lights onto the table.
    void UpdateLights();

private:
    void BindControls();
};

enum { LIGHTS_NUM_COLOUR_SETS = 4, LIGHTS_CUSTOM_COLOUR_SET = 4, LIGHTS_NUM_POSITIONS = 9 };

// The list fillers; "XXX" outside their range.
const char* LightsSystemFillListCB(int n, MWinButton* button, void* context);
const char* LightsColSetFillListCB(int n, MWinButton* button, void* context);
const char* LightsPosFillListCB(int n, MWinButton* button, void* context);
