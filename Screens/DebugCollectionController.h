// A debug settings page: a layout only. No screen set builds it and nothing
// reaches it; it has no behaviour class.
#pragma once
#include "Game/ScreenLayout.h"

// Lays out eighteen controls from one table and gives them no behaviour. Adding the controls to a
// window and clearing their pointers are both given kControls, so a pointer member takes part in
// either only through its row there.
class DebugCollectionController : public ScreenCollectionController {
public:
    explicit DebugCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Debug") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* title = nullptr;
    MWinButton* type_bg = nullptr;
    MWinButton* general_settings_text = nullptr;
    MWinButton* layouts_text = nullptr;
    MWinButton* layouts = nullptr;
    MWinButton* startup_settings_text = nullptr;
    MWinButton* new_game_text = nullptr;
    MWinButton* new_game = nullptr;
    MWinButton* playing_settings_text = nullptr;
    MWinButton* instant_anims_text = nullptr;
    MWinButton* instant_anims = nullptr;
    MWinButton* done = nullptr;
    MWinButton* test_quick_moves_text = nullptr;
    MWinButton* test_quick_moves = nullptr;
    MWinButton* test_game_over_text = nullptr;
    MWinButton* test_game_over = nullptr;
    MWinButton* run_test_text = nullptr;
    MWinButton* run_test = nullptr;

    // The size matches the eighteen pointers above. A control added as a member needs a row here
    // too, or neither the adding nor the clearing would know of it.
    static const ScreenControlRow<DebugCollectionController> kControls[18];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
