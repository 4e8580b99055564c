// The player-selection panel.
#include "Screens/UserSelectCC.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/Splash.h"
#include "Game/UserClass.h"
#include "Game/ScreenIds.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersTitle.h"

namespace {

// Lists the saved players, loads the one clicked, and steps through deletion and the automatic
// load. StartingCB fills the panel from the list UserLoadCC keeps and may arm the automatic load,
// which TickCB then carries out. Deleting runs through two popups, whose free callback functions
// get the controller back from their context; delete_row carries the chosen row from the first
// popup to the second. The player's own actions set auto_load back to AUTO_IDLE, so a pending load
// cannot run on top of a choice.
const ScreenTextStyle kTitlePic = {"Main", 0, 0, 0, 0.8f, 1.0f, 1.5f, MWIN_ALIGN_CENTRE};
const int kUserSelectRowsPerPage = 8;
const int kDeleteRowsPerPage = 4;
const int kUserSelectFlagUserData = 10;
const double kWaitBeforeLoad = 0.5;
const double kLoadStep = 0.25;

// The delete popup's rows: its context is the panel.
const char* DeletePanelFillCB(int row, MWinButton* list, void* context) {
    // The popup's context is the controller itself, so the list is fetched from it here; the
    // screen's own panel passes the list directly.
    UserSelectCC* select = static_cast<UserSelectCC*>(context);
    return UserSelectFillPanelCB(row, list, select ? select->GetUserScreens()->GetUserLoadCC() : nullptr);
}

}  // namespace

using UserSelectL = UserSelectCollectionController;
const ScreenControlRow<UserSelectL> UserSelectL::kControls[6] = {
    {&UserSelectL::new_button,
     {"New", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Create New User", 489.34f, 324.74f, 140.66f, 45.54f}},
    {&UserSelectL::sol_text_pic, {"SolTextPic", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "", 120, 0, 400, 90, kTitlePic}},
    {&UserSelectL::sel_text, {"SelText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Select User", 10.29f, 302.06f, 139.25f, 18.08f}},
    {&UserSelectL::panel, {"Panel", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, "", 10.29f, 324.74f, 139.25f, 139.47f}},
    {&UserSelectL::delete_button,
     {"Delete", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Delete User", 489.34f, 375.04f, 140.66f, 25.48f}},
    {&UserSelectL::exit, {"Exit", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Exit", 489.34f, 438.73f, 140.66f, 25.48f}},
};

// The context must be a UserLoadCC. A missing list or a row without a name gives an empty string,
// so the caller never gets null.
const char* UserSelectFillPanelCB(int row, MWinButton*, void* context) {
    UserLoadCC* list = static_cast<UserLoadCC*>(context);
    DebugAssertAlt(list != nullptr, __PRETTY_FUNCTION__, "No list.");
    const char* name = list ? list->GetUserName(row) : nullptr;
    return name ? name : "";
}

UserSelectCC::UserSelectCC(MWinScreens* screens, UserScreens* users)
    : UserSelectCollectionController(screens), user_screens(users) {
    DebugAssertAlt(user_screens != nullptr, __PRETTY_FUNCTION__, "No user screens");
}

// Also called after a deletion, so it has to work on a screen that is already showing. The load
// state is reset first because the method can return early.
void UserSelectCC::StartingCB() {
    auto_load = AUTO_IDLE;
    UserLoadCC* list = user_screens->GetUserLoadCC();
    // The names are set up before the count is read: the panel, the enabled state and the search
    // for the last player all use this list.
    list->SetupUserNameList();
    const int count = list->GetNumUsers();
    if (panel) {
        panel->PanelSetStringsCallback(count, kUserSelectRowsPerPage, UserSelectFillPanelCB, list);
        const UserModule* module = ModulesGetModule();
        // A missing module counts as one with countries; the extra drawing is left off only when a
        // module sets no_country.
        if (!module || !module->no_country)
            panel->SetExtraRenderCB(UserSelectPanelExtraRenderCB, kUserSelectFlagUserData, user_screens);
    }
    EnableControls();
    UsersControlSetupTitleButton(sol_text_pic, 0);
    char always = 0;
    int country = -1;
    if (!list->IsLastUserLoadedOk(&always, &country)) return;
    // Kept in a member because TickCB loads by this name on a later tick, after this method has
    // returned.
    snprintf(last_name, sizeof(last_name), "%s", resolution.last_player);
    // Stays -1 when the last player is not in the list, and the panel's position is then left
    // alone.
    int row = -1;
    for (int i = 0; i < list->GetNumUsers(); i++)
        if (strcmp(list->GetUserName(i), last_name) == 0) row = i;
    if (panel && row >= 0) {
        panel->PanelSetPos(row, 0, 0);
        panel->PanelCenterToPosIfPossible();
    }
    if (!always) return;
    SplashShowNow();
    // Exit is left out, so the player can still leave while the load is pending.
    for (MWinButton* b : {new_button, delete_button, panel})
        if (b) b->Disable();
    if (sel_text) {
        char text[128];
        // The fixed text steps in both when the token lookup fails and when it gives an empty
        // string.
        if (!EngLanguagesSetStringFromTokenWithArg("Users_LoadingPlayer", last_name, text, (int)sizeof(text)) ||
            !text[0])
            snprintf(text, sizeof(text), "Loading...");
        sel_text->SetText(text);
    }
    // Armed at time 10.0, the wait ends at the first tick at or after 10.5.
    auto_load_time = eng_main_current_time + kWaitBeforeLoad;
    auto_load = AUTO_WAITING;
}

// With no saved players the panel and the delete button are disabled, while creating a player
// stays possible. The caption is put back because the automatic load replaces it with its loading
// text.
void UserSelectCC::EnableControls() {
    const char any = user_screens->GetUserLoadCC()->GetNumUsers() > 0;
    if (panel) panel->Enable(any);
    if (delete_button) delete_button->Enable(any);
    if (new_button) new_button->Enable();
    if (sel_text) sel_text->SetText("Select User");
}

// The end of the wait and the load fall on different ticks: the tick that finds the wait over only
// moves the state to AUTO_LOADING and returns, and the following tick calls Load.
void UserSelectCC::TickCB() {
    if (auto_load == AUTO_WAITING && eng_main_current_time >= auto_load_time) {
        auto_load = AUTO_LOADING;
        auto_load_time = eng_main_current_time + kLoadStep;
        return;
    }
    if (auto_load != AUTO_LOADING) return;
    if (m_game->GetUser()->Load(last_name, 0, nullptr, 0)) return;
    // A player that does not load now will not load on the next tick
    // either: the panel is handed back to the player.
    auto_load = AUTO_IDLE;
    SplashExit();
    EnableControls();
    m_mwinp->PopupMessage("Error", m_game->GetUser()->LoadFailedText());
}

// Returns 1 for a button handled here and 0 for null or one that is not, such as the title or the
// caption.
char UserSelectCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == panel) {
        PanelCB();
    } else if (button == delete_button) {
        DeleteCB();
    } else if (button == new_button) {
        auto_load = AUTO_IDLE;
        m_mwinp->GotoScreen(SCREEN_USER_NEW);
    } else if (button == exit) {
        auto_load = AUTO_IDLE;
        SplashExit();
        EngMiscCloseProgram();
    } else {
        return 0;
    }
    return 1;
}

void UserSelectCC::PanelCB() {
    auto_load = AUTO_IDLE;
    const char* name = panel ? user_screens->GetUserLoadCC()->GetUserName(panel->PanelGetPos()) : nullptr;
    if (!name) return;
    // Load works from a local copy, so the name does not depend on the list while the load runs.
    // The buffer holds 39 characters and the terminator.
    char chosen[40];
    snprintf(chosen, sizeof(chosen), "%s", name);
    m_mwinp->PopupNoticeShowItAndRemoveIt(nullptr, "Loading...");
    UserClass* user = m_game->GetUser();
    if (!user->Load(chosen, 0, nullptr, 0)) m_mwinp->PopupMessage("Error", user->LoadFailedText());
}

void UserSelectCC::DeleteCB() {
    auto_load = AUTO_IDLE;
    // Reset before the popup opens, since the popup is given access to this row through
    // delete_row_p.
    delete_row = 0;
    // A window taller than it is wide gets the wider popup: 720 by 1280 gives 560, while 1280 by
    // 720 or a square window gives 400.
    const float w = eng_main_window_width < eng_main_window_height ? 560.0f : 400.0f;
    m_mwinp->PopupPanel(ScreensText("Users_DeleteSelect", "Select User to Delete"), nullptr,
                        user_screens->GetUserLoadCC()->GetNumUsers(), kDeleteRowsPerPage, w, 300,
                        DeletePanelFillCB, 0, &delete_row_p, UserSelectAfterDeletePanelCB, nullptr, this);
}

void UserSelectAfterDeletePanelCB(MWin*, int row, void* context) {
    static_cast<UserSelectCC*>(context)->AfterDeletePanelCB(row);
}

// The selection popup is turned off before the question is asked. A row outside the list, such as
// -1 or one equal to the number of players, ends the deletion here with nothing changed.
void UserSelectCC::AfterDeletePanelCB(int row) {
    auto_load = AUTO_IDLE;
    m_mwinp->PopupTurnOff();
    if (row < 0 || row >= user_screens->GetUserLoadCC()->GetNumUsers()) return;
    delete_row = row;
    UserLoadCC::AskToDelete(m_mwinp, "Delete User", user_screens->GetUserLoadCC()->GetUserName(row),
                            UserSelectAfterDeletePopupCB, this);
}

void UserSelectAfterDeletePopupCB(MWin*, char result, void* context) {
    static_cast<UserSelectCC*>(context)->AfterDeletePopupCB(result);
}

// Only a result of 1 deletes. The name is looked up again by delete_row, so the list must keep its
// order between the two popups.
void UserSelectCC::AfterDeletePopupCB(char result) {
    if (result != 1) return;
    const char* name = user_screens->GetUserLoadCC()->GetUserName(delete_row);
    if (!name) return;
    // The player's saved games and score entries go with the files.
    char copy[USER_NAME_SIZE];
    snprintf(copy, sizeof(copy), "%s", name);
    m_game->GetUser()->Delete(copy);
    // Starting again rebuilds the list, the panel and the enabled state. It can also arm the
    // automatic load, if the last player is still there and asks for it.
    StartingCB();
}
