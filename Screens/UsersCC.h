// The players' start screen 'uUSR', the first screen of a run: continue as
// the last player (with that player's flag), create a new player, load or
// delete one, or leave. A last player marked "always load" is loaded without
// a choice a tenth of a second after the screen starts. A splash picture
// shows over the screen until a choice or a loaded player ends it.
#pragma once
#include "Game/ScreenLayout.h"

class UserScreens;

class UsersCollectionController : public ScreenCollectionController {
public:
    explicit UsersCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Users") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* cont = nullptr;
    MWinButton* new_button = nullptr;
    MWinButton* load = nullptr;
    MWinButton* exit_button = nullptr;
    MWinButton* sol_text_pic = nullptr;
    MWinButton* load_progress = nullptr;
    MWinButton* always_load = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<UsersCollectionController> kControls[7];
};

class UsersCC : public UsersCollectionController {
public:
    UsersCC(MWinScreens* screens, UserScreens* user_screens);

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void ContinueCB();
    void NewCB();
    void LoadCB();
    void ExitCB();
    void AutoLoadUser(char on);
    int GetLastCountryRow() const { return last_country_row; }
    double GetAutoContinueTime() const { return auto_continue_time; }

private:
    void ShowChoices(char shown);
    void TellIfTheLastPlayerIsDamaged(char last_ok);

    UserScreens* user_screens;
    int last_country_row = -1;
    double auto_continue_time = 0;
    // The last player's profile was found damaged and the player told.
    char told_last_player_fault = 0;
    char auto_load = 0;
};

// Draws the last player's flag inside the Continue control's right end.
void UsersControlContinueExtraRenderCB(MWinButton* button, Dimension* area, MWinTextureState state, int user,
                                       void* context);
