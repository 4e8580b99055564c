// A one-screen alternative to the players' start screen: the saved players
// in a list to load with a click, with create, delete and exit, and the
// automatic load of the last player when that player asks for it. No screen
// set builds or registers it.
#pragma once
#include "Game/ScreenLayout.h"

class UserScreens;

class UserSelectCollectionController : public ScreenCollectionController {
public:
    explicit UserSelectCollectionController(MWinScreens* s) : ScreenCollectionController(s, "UserSelect") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* new_button = nullptr;
    MWinButton* sol_text_pic = nullptr;
    MWinButton* sel_text = nullptr;
    MWinButton* panel = nullptr;
    MWinButton* delete_button = nullptr;
    MWinButton* exit = nullptr;

    static const ScreenControlRow<UserSelectCollectionController> kControls[6];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};

class UserSelectCC : public UserSelectCollectionController {
public:
    enum AutoLoad { AUTO_IDLE = 0, AUTO_WAITING = 1, AUTO_LOADING = 2 };

    UserSelectCC(MWinScreens* screens, UserScreens* user_screens);
    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void AutoLoadUser(char state) { auto_load = state; }
    char GetAutoLoadState() const { return auto_load; }
    void AfterDeletePanelCB(int row);
    void AfterDeletePopupCB(char result);
    UserScreens* GetUserScreens() const { return user_screens; }

private:
    void PanelCB();
    void DeleteCB();
    // The controls usable again after the automatic load gave up.
    void EnableControls();

    UserScreens* user_screens;
    char auto_load = AUTO_IDLE;
    double auto_load_time = 0.0;
    int delete_row = 0;
    int* delete_row_p = &delete_row;
    char last_name[40] = "";
};

const char* UserSelectFillPanelCB(int row, MWinButton* list, void* context);
void UserSelectAfterDeletePanelCB(MWin* mwin, int row, void* context);
void UserSelectAfterDeletePopupCB(MWin* mwin, char result, void* context);
