// The display options (screen 10, also a page of the Options screen): card
// alignment and spacing, the deck's card-count indicator, the menu button,
// the game time and its format, the score, the clock, the transparency of
// their panels, and the battery indicator (when, where, when it flashes, how
// opaque). Every control is bound to its field of the player's profile, so a
// change is stored at once; the handlers make the changes that must show at
// once.
#pragma once
#include "Game/ScreenLayout.h"

class DisplayCollectionController : public ScreenCollectionController {
public:
    explicit DisplayCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Display") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton *title = nullptr, *bg = nullptr;
    MWinButton *align_text = nullptr, *align = nullptr;
    MWinButton *spacing_text = nullptr, *spacing = nullptr;
    MWinButton *deck_num_text = nullptr, *deck_num = nullptr;
    MWinButton *hide_menu_text = nullptr, *hide_menu = nullptr;
    MWinButton *show_time_text = nullptr, *show_time = nullptr;
    MWinButton *time_format_text = nullptr, *time_format = nullptr;
    MWinButton *show_scores_text = nullptr, *show_scores = nullptr;
    MWinButton *show_clock_text = nullptr, *show_clock = nullptr;
    MWinButton *blend_text = nullptr, *blend = nullptr;
    MWinButton *show_battery_text = nullptr, *show_battery = nullptr;
    MWinButton *battery_pos_text = nullptr, *battery_pos = nullptr;
    MWinButton *flash_battery_text = nullptr, *flash_battery = nullptr, *flash_battery_value = nullptr;
    MWinButton *battery_trans_text = nullptr, *battery_trans = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<DisplayCollectionController> kControls[30];
};

class DisplayCC : public DisplayCollectionController {
public:
    explicit DisplayCC(MWinScreens* screens) : DisplayCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Recomputes the rotation of every card on the table.
    void AlignCB();
    // Recomputes the spacing of every pile.
    void SpacingCB();
    // The time format takes effect on the clock's text at once.
    void TimeFormatCB();
    // The transparency slider is of use only while the time, the score or
    // the clock is shown.
    void ShowScoresCB();
    // ShowScoresCB, then the time format is of use only while the time shows.
    void ShowTimeCB();
    // The flash level's text: "N %".
    void FlashBatteryCB();
    // Places the battery indicator by the player's position and opacity and
    // has it read afresh on the next tick; the game calls it after a player
    // is loaded. `info` may be null.
    void ShowBatteryCB(MWinButtonCallbackInfo* info, char);
    // Back to the game when the page was opened from play.
    void DoneCB();
    // Back to the previous screen.
    void Done2CB();
};
