// The main window of a two-player online challenge mode: a layout only. No
// screen set builds it, no screen id names it and it has no behaviour.
#pragma once
#include "Game/ScreenLayout.h"

class OcmMainCollectionController : public ScreenCollectionController {
public:
    explicit OcmMainCollectionController(MWinScreens* s) : ScreenCollectionController(s, "OcmMain") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* standings = nullptr;
    MWinButton* help = nullptr;
    MWinButton* play_game = nullptr;
    MWinButton* end_game = nullptr;
    MWinButton* done = nullptr;
    MWinButton* sol_text = nullptr;
    MWinButton* sol = nullptr;
    MWinButton* comp_text = nullptr;
    MWinButton* comp = nullptr;
    MWinButton* standings_title = nullptr;
    MWinButton* add_sol = nullptr;
    MWinButton* results = nullptr;
    MWinButton* results_title = nullptr;
    MWinButton* update = nullptr;

    static const ScreenControlRow<OcmMainCollectionController> kControls[16];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
