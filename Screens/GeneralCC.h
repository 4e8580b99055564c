// The General options page (screen 9, and page 0 of the Options screen): game
// speed, undo level, card sounds and their volume, foundation effects,
// highlighting of playable moves, swapped mouse buttons, cursor speed, date
// format, updating of world scores, power saving and the two end-of-game
// options. Every
// choice but the game speed is bound to its profile field, so a change is
// stored at once. Also brings the program's language in line with a player
// just loaded (SetupLanguageForUser).
#pragma once
#include "Screens/OptionsCC.h"
#include "Game/ScreenLayout.h"

class GeneralCollectionController : public ScreenCollectionController {
public:
    explicit GeneralCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "General") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton *title = nullptr, *main_bg = nullptr;
    MWinButton *game_speed_text = nullptr, *game_speed = nullptr, *game_speed_info = nullptr;
    MWinButton *undo_text = nullptr, *undo = nullptr, *undo_info = nullptr;
    MWinButton *card_sounds_text = nullptr, *card_sounds = nullptr, *card_sounds_vol = nullptr;
    MWinButton* card_sounds_vol_text = nullptr;
    MWinButton *fnd_effects_text = nullptr, *fnd_effects = nullptr;
    MWinButton *show_play_moves_text = nullptr, *show_play_moves = nullptr;
    MWinButton *swap_buttons_text = nullptr, *swap_buttons = nullptr;
    MWinButton *cursor_speed_text = nullptr, *cursor_speed = nullptr, *cursor_speed_info = nullptr;
    MWinButton *date_format_text = nullptr, *date_format = nullptr;
    MWinButton *update_scores_text = nullptr, *update_scores = nullptr;
    MWinButton *power_saving_text = nullptr, *power_saving = nullptr, *power_saving_info = nullptr;
    MWinButton *lang_text = nullptr, *lang = nullptr;
    MWinButton *end_game_text = nullptr, *end_game_cards_text = nullptr, *end_game_cards = nullptr;
    MWinButton *end_game_after_text = nullptr, *end_game_after = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<GeneralCollectionController> kControls[36];
};

class GeneralCC : public GeneralCollectionController, public OptionsPage {
public:
    explicit GeneralCC(MWinScreens* screens) : GeneralCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    void OptionsPageDone() override { DoneCB(nullptr, 0, 0); }

    // Applies the sound options; with `info` (the page's own Done) returns
    // to the game when the page was opened from play.
    void DoneCB(MWinButtonCallbackInfo* info, int, int);
    void Done2CB();
    // fromPlayer: the player switched the card sounds.
    void CardSoundsCB(char from_player);
    void GameSpeedCB();
    void AfterGameSpeedPopupCB(char result);
    static void AfterGameSpeedPopupCB_Static(MWin*, char result, void* context);
    void GameSpeedInfoCB();
    void UndoInfoCB();
    void CursorSpeedCB();
    void CursorSpeedInfoCB();
    void LangCB(MWinButtonCallbackInfo* info, int, int);
    // After a player is loaded: the player's language becomes the
    // program's, or a fresh start-up record's language becomes the player's.
    void SetupLanguageForUser();
    void PowerTypeCB(MWin*, MWinButtonCallbackInfo*, int, int) {}
    // The power-saving choice changed (it acts at once).
    void PowerCB();
    void PowerTypeInfoCB();
    void PowerInfoCB();

    char GameSpeedMessageShown() const { return speed_message_shown; }

private:
    // A change of speed would end a game that counts in the statistics.
    char SpeedChangeEndsGame();
    void Message(const char* title_token, const char* token);
    void SetLanguage(int number);

    char speed_message_shown = 0;
};

// After the power-saving choice of the start-up settings changed on an
// options page: the loaded player's copy follows and the settings are saved.
void PowerSavingChosen(Game* game);
