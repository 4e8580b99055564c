// The Start-up options page (screen 11, shown as page 6 of the Options
// screen): whether the start-up display-settings window opens at the next
// start, whether the program always starts with the current player, and
// power saving.
#pragma once
#include "Game/ScreenLayout.h"

class StartupCollectionController : public ScreenCollectionController {
public:
    explicit StartupCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Startup") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton *title = nullptr, *startup_bg = nullptr;
    MWinButton *show_res_win_text = nullptr, *show_res_win = nullptr;
    MWinButton *always_start_text = nullptr, *always_start = nullptr, *always_start_info = nullptr;
    MWinButton *power_saving_text = nullptr, *power_saving = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<StartupCollectionController> kControls[10];
};

class StartupCC : public StartupCollectionController {
public:
    explicit StartupCC(MWinScreens* screens) : StartupCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // The start-up settings file is written as soon as the choice changes.
    void ShowResWinCB();
    void AlwaysStartInfoCB();
    // Back to the game when opened from play.
    void DoneCB();
    void Done2CB();
};
