// The keys page (screen 12, opened from play by the in-game menu or 'K';
// also a page of the Options screen): the keys that work during play, each
// label beside its key on the same row, and the mouse help. It edits no
// option. 'K' closes it when it is the screen shown.
#pragma once
#include "Game/ScreenLayout.h"

class KeysCollectionController : public ScreenCollectionController {
public:
    explicit KeysCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Keys") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton *bg = nullptr, *note = nullptr, *text_bg = nullptr;
    MWinButton *new_game = nullptr, *undo = nullptr, *redo = nullptr, *deck_card_text = nullptr;
    MWinButton *foundation_text = nullptr, *autoplay = nullptr, *rules = nullptr, *main_options = nullptr;
    MWinButton *cameras = nullptr, *boards = nullptr, *edit_board = nullptr, *edit_deck = nullptr;
    MWinButton *show_scores = nullptr, *swap_buttons = nullptr, *pause = nullptr, *toggle_mode = nullptr;
    MWinButton* main_menu = nullptr;
    MWinButton* title = nullptr;
    MWinButton *new_game_key = nullptr, *undo_key = nullptr, *redo_key = nullptr, *deck_card_key = nullptr;
    MWinButton *foundation_key = nullptr, *autoplay_key = nullptr, *rules_key = nullptr;
    MWinButton *main_options_key = nullptr, *cameras_key = nullptr, *boards_key = nullptr;
    MWinButton *edit_board_key = nullptr, *edit_deck_key = nullptr, *swap_buttons_key = nullptr;
    MWinButton *show_scores_key = nullptr, *pause_key = nullptr, *toggle_mode_key = nullptr;
    MWinButton* main_menu_key = nullptr;
    MWinButton* mouse = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<KeysCollectionController> kControls[40];
};

class KeysCC : public KeysCollectionController {
public:
    explicit KeysCC(MWinScreens* screens) : KeysCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Back to the game when the page was opened from play.
    void DoneCB();
    // How the mouse plays, by the player's swap-buttons option.
    void MouseCB();
};
