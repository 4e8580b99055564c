// The main menu's layout: the title picture, the tab of all solitaires or
// favourites with its list, the chosen solitaire's name with New, Continue
// and End, the lower panel's back and type choice, and the row of buttons
// along the bottom. The lower panel's controls follow "Exit" in the window.
#pragma once
#include "Game/ScreenLayout.h"

class MainCollectionController : public ScreenCollectionController {
public:
    explicit MainCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Main") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    // The chosen solitaire's name: white, large, from the left.
    static const ScreenTextStyle kTitle;

    MWinButton* sol_text_pic = nullptr;
    MWinButton* game_sel_bg = nullptr;
    MWinButton* games = nullptr;
    MWinButton* games_favs = nullptr;
    MWinButton* favs_add = nullptr;
    MWinButton* favs_del = nullptr;
    MWinButton* tab = nullptr;
    MWinButton* game_bg = nullptr;
    MWinButton* game_title = nullptr;
    MWinButton* game_div = nullptr;
    MWinButton* challenge = nullptr;
    MWinButton* ocm = nullptr;
    MWinButton* type_bg = nullptr;
    MWinButton* type = nullptr;
    MWinButton* new_game = nullptr;
    MWinButton* continue_game = nullptr;
    MWinButton* quit_game = nullptr;
    MWinButton* options = nullptr;
    MWinButton* videos = nullptr;
    MWinButton* friends = nullptr;
    MWinButton* tips = nullptr;
    MWinButton* other_games = nullptr;
    MWinButton* player_change = nullptr;
    MWinButton* about = nullptr;
    MWinButton* exit = nullptr;

    static const ScreenControlRow<MainCollectionController> kControls[25];
};
