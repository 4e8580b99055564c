// The cameras screen 'mCAM': the player's ten camera presets (keys 0 to 9 in
// play). It edits the current preset's look-at point, eye distance and
// height, field of view and aspect; every change goes straight into the
// player's profile and the 3-D view. As the options screen's cameras page in
// the menus it draws a live preview of the table in its "RenderBg" panel;
// opened from play the real table shows the change and the panel is hidden.
#pragma once
#include "Engine/Render/EngDevice.h"
#include "Game/ScreenLayout.h"

class Game;
class GameCC;
struct CameraSetting;

class CamerasCollectionController : public ScreenCollectionController {
public:
    explicit CamerasCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Cameras") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* title = nullptr;
    MWinButton* bg = nullptr;
    MWinButton* camera_text = nullptr;
    MWinButton* current = nullptr;
    MWinButton* restore = nullptr;
    // Each bar's name beside it.
    MWinButton *from_y_text = nullptr, *from_z_text = nullptr, *from_x_text = nullptr;
    MWinButton *distance_text = nullptr, *height_text = nullptr, *side_text = nullptr;
    MWinButton *fov_text = nullptr, *aspect_text = nullptr;
    MWinButton* from_y = nullptr;
    MWinButton* from_z = nullptr;
    MWinButton* from_x = nullptr;
    MWinButton* center_side = nullptr;
    MWinButton* distance = nullptr;
    MWinButton* height = nullptr;
    MWinButton* side = nullptr;
    MWinButton* center_from_x = nullptr;
    MWinButton* fov = nullptr;
    MWinButton* fov_default = nullptr;
    MWinButton* aspect = nullptr;
    MWinButton* aspect_default = nullptr;
    MWinButton* done = nullptr;
    MWinButton* render_bg = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<CamerasCollectionController> kControls[27];
};

class CamerasCC : public CamerasCollectionController {
public:
    explicit CamerasCC(MWinScreens* screens);
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Sets the bars' ranges and binds each to its field of the preset.
    void UpdateScrollbars(CameraSetting* preset);
    // The preview's viewport from the cameras or lights page's panel, while
    // that page is shown on the options screen; else it stays as it was.
    void UpdateViewport();
    // Shows the controls of the eye's sideways position (off by default).
    void WantXButtons(char on) { want_x_buttons = on; }
    const EngDeviceViewport& GetViewport() const { return viewport; }

private:
    CameraSetting* CurrentPreset() const;
    void ApplyView();
    void PlaceXButtons();

    EngDeviceViewport viewport;
    char want_x_buttons = 0;
};

// The main menu's game panel, whose table picture with its cards the
// cameras and lights previews draw; null without one.
GameCC* CamerasGamePanel(Game* game);
// Entries 0..9 of the preset list read "1".."10"; any other "-".
const char* CamerasControlListFiller(int n, MWinButton* button, void* context);
// During play the live table shows the change: the preview panel goes onto
// the page's background, hidden.
void CamerasHidePreviewPanel(MWinButton* render_bg, MWinButton* bg);
// Writes the player's ten presets to the debug log as source text.
void CamerasOutput(Game* game);
