// The new-player screen 'uNEW': the player types a name (checked as it is
// entered and again on Continue) and picks a country on the country screen;
// Continue creates the player and loads it.
#pragma once
#include "Game/UserClass.h"
#include "Game/ScreenLayout.h"

class UserScreens;

class UserNewCollectionController : public ScreenCollectionController {
public:
    explicit UserNewCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "UserNew") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* name_button = nullptr;
    MWinButton* back = nullptr;
    MWinButton* name_text = nullptr;
    MWinButton* country = nullptr;
    MWinButton* country_text = nullptr;
    MWinButton* cont = nullptr;
    MWinButton* sol_text_pic = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<UserNewCollectionController> kControls[7];
};

class UserNewCC : public UserNewCollectionController {
public:
    UserNewCC(MWinScreens* screens, UserScreens* user_screens);

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void NameCB();
    static void AfterNamePopupCB_Static(MWin* mwin, char result, void* context);
    void AfterNamePopupCB(char result);
    void CountryCB();
    void ContinueCB();
    const char* GetName() const { return name; }
    int GetCountryRow() const { return country_row; }

private:
    void CheckTypedName();
    void ShowName();

    UserScreens* user_screens;
    char name[USER_NAME_SIZE] = "";
    char previous_name[USER_NAME_SIZE] = "";
    char asked_once = 0;
    int country_row = -1;
    char name_check_countdown = 0;
};

// Draws the chosen country's flag inside the Country control's right end.
void UserNewCountyButtonExtraRenderCB(MWinButton* button, Dimension* area, MWinTextureState state, int user,
                                      void* context);
