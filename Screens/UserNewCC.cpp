// The new-player screen.
#include "Screens/UserNewCC.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Screens/CountryFlags.h"
#include "Game/ScreenIds.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersTitle.h"

namespace {

const ScreenTextStyle kRightText = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const ScreenTextStyle kUserNewTitleText = {"Main", 0, 0, 0, 0.7f, 0.7f, 1.0f, MWIN_ALIGN_CENTRE};
// The typed name is checked on the fifth tick after the popup closed.
const char kTicksBeforeCheck = 5;
const double kUserNewNoticeSeconds = 2.0;

// A short notice the player reads while the screen waits.
void BlockingNotice(MWin* mwin, const char* text) { mwin->PopupNoticeForTime(nullptr, text, kUserNewNoticeSeconds, 0); }

// The fallback text is the same for both reasons; only the key differs, so the two cases read
// differently only where the text lookup finds their keys.
const char* RefusalText(char too_long, const char* english) {
    return too_long ? ScreensText("UserNew_NameTooLong", english) : ScreensText("UserNew_InvalidPlayerName", english);
}

}  // namespace

// Name and Country have no text here; ShowName and StartingCB fill them in.
const ScreenControlRow<UserNewCollectionController> UserNewCollectionController::kControls[7] = {
    {&UserNewCollectionController::name_button,
     {"Name", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "", 209, 199, 223, 38}},
    {&UserNewCollectionController::back,
     {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 565, 425, 65, 35, kScreenTextDefault,
      "Common_ButtonGoBack", SCREEN_CONTROL_ESCAPE}},
    {&UserNewCollectionController::name_text,
     {"NameText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "User Name", 89, 209, 113, 17, kRightText,
      "UserNew_NameText"}},
    {&UserNewCollectionController::country,
     {"Country", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "", 209, 274, 223, 38}},
    {&UserNewCollectionController::country_text,
     {"CountryText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Country", 89, 284, 113, 17, kRightText,
      "UserNew_CountryText"}},
    {&UserNewCollectionController::cont,
     {"Continue", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Continue", 240, 425, 161, 35, kScreenTextDefault,
      "UserNew_Continue"}},
    {&UserNewCollectionController::sol_text_pic,
     {"SolTextPic", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "", 170, 10, 300, 90, kUserNewTitleText}},
};

// The row is fetched at each drawing, so the flag follows the present country. A negative row, for
// a country name that is not known, draws no flag.
void UserNewCountyButtonExtraRenderCB(MWinButton*, Dimension* area, MWinTextureState, int, void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No user data");
    const int row = static_cast<UserNewCC*>(context)->GetCountryRow();
    if (eng_main_device && row >= 0) CountryDrawFlagOnRightSideOfButton(row, area);
}

UserNewCC::UserNewCC(MWinScreens* screens, UserScreens* user_screens_p)
    : UserNewCollectionController(screens), user_screens(user_screens_p) {
    DebugAssertAlt(user_screens != nullptr, __PRETTY_FUNCTION__, "No user screens");
}

void UserNewCC::ShowName() {
    if (name_button) name_button->SetTextCutToFit(name, 0);
}

// Runs on each arrival, including the return from the country screen, so it must keep the typed
// name and the chosen country and only refresh what is shown.
void UserNewCC::StartingCB() {
    ShowName();
    // The local country is filled in only while none is held. ContinueCB does not clear it, so a
    // later new player starts with the country used last.
    if (!country_name_selected[0])
        snprintf(country_name_selected, sizeof(country_name_selected), "%s", CountryGetLocalCountryName());
    country_row = CountryGetCountryNumFromName(country_name_selected);
    if (country) {
        float flag_w = 0, height_change = 0, gap = 0;
        CountryGetFlagSizesForDrawingOnButtons(&flag_w, &height_change, &gap);
        // The name is cut to leave room for the flag and one gap, since the flag is drawn at the
        // right of the same button.
        country->SetTextCutToFit(country_name_selected, flag_w + gap);
        country->SetExtraRenderCB(UserNewCountyButtonExtraRenderCB, 0, this);
    }
    UsersControlCreateGraphics();
    UsersControlSetupTitleButton(sol_text_pic, 0);
    if (!ModulesGetModule()->no_country) {
        CountryCreateGraphics();
    } else {
        if (country) country->Hide();
        if (country_text) country_text->Hide();
    }
    // The popup opens by itself only on the first start. The flag keeps a return from the country
    // screen from asking again and emptying the name; ContinueCB clears it once a player is made.
    if (!asked_once) {
        asked_once = 1;
        NameCB();
    }
}

// The popup is given the name member itself as its buffer, so the old name has to be saved before
// it is emptied. AfterNamePopupCB puts it back when the popup is not confirmed.
void UserNewCC::NameCB() {
    snprintf(previous_name, sizeof(previous_name), "%s", name);
    name[0] = 0;
    ShowName();
    m_mwinp->PopupGetText(nullptr, ScreensText("UserNew_EnterAPlayerName", "Enter name:"), (char(*)[1])name,
                          USER_NAME_LIMIT, AfterNamePopupCB_Static, this);
}

void UserNewCC::AfterNamePopupCB_Static(MWin*, char result, void* context) {
    static_cast<UserNewCC*>(context)->AfterNamePopupCB(result);
}

void UserNewCC::AfterNamePopupCB(char result) {
    if (result == 1) {
        // The button is not updated yet; CheckTypedName shows the name once the countdown has run
        // out.
        name_check_countdown = kTicksBeforeCheck;
        return;
    }
    // At most the rules' 31 characters come back.
    const size_t n = strnlen(previous_name, USER_NAME_LIMIT - 1);
    memcpy(name, previous_name, n);
    name[n] = 0;
    ShowName();
}

// 0 means that no check is due. From 5, four ticks count down to 1, and the fifth finds 1 and runs
// the check.
void UserNewCC::TickCB() {
    if (name_check_countdown >= 2) {
        name_check_countdown--;
        return;
    }
    if (name_check_countdown != 1) return;
    // Cleared before the check, so that a tick arriving while its notice is up cannot start the
    // check a second time.
    name_check_countdown = 0;
    CheckTypedName();
}

// A refused or taken name is told for two seconds and emptied.
void UserNewCC::CheckTypedName() {
    char too_long = 0;
    char file[USER_FILE_NAME_SIZE];
    if (!UserNewIsNameOk(name, USER_NAME_LIMIT, &too_long)) {
        BlockingNotice(m_mwinp, RefusalText(too_long, "Invalid user name"));
        // An emptied name also fails the check in ContinueCB, so a refused name cannot be used by
        // pressing Continue afterwards.
        name[0] = 0;
    } else if (UserGetFileName(file, name, USER_FILE_PROFILE) && EngFileExists(file)) {
        BlockingNotice(m_mwinp, ScreensText("UserNew_ThatPlayerAlreadyExists", "That user already exists"));
        name[0] = 0;
    }
    // Reached in every case: an accepted name appears on the button here, and a refused one leaves
    // it empty.
    ShowName();
}

void UserNewCC::CountryCB() {
    // Both arguments are null, so no continue callback of this screen is set for the visit.
    CountrySetOnContinueCB(nullptr, nullptr);
    m_mwinp->GotoScreen(SCREEN_COUNTRY);
}

// Repeats both checks of CheckTypedName because Continue can be pressed before the countdown ends.
// A refusal here leaves the name in place for correction, where CheckTypedName empties it.
void UserNewCC::ContinueCB() {
    char too_long = 0;
    if (!UserNewIsNameOk(name, USER_NAME_LIMIT, &too_long)) {
        m_mwinp->PopupMessage(nullptr, RefusalText(too_long, "Invalid Player Name"));
        return;
    }
    // A name typed and confirmed before its check ran, or kept from an
    // earlier visit, may be a player's already: creating it would replace
    // that player's profile.
    char file[USER_FILE_NAME_SIZE];
    if (UserGetFileName(file, name, USER_FILE_PROFILE) && EngFileExists(file)) {
        m_mwinp->PopupMessage(nullptr, ScreensText("UserNew_ThatPlayerAlreadyExists", "That user already exists"));
        return;
    }
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    // If creating the player fails, the name and asked_once stay as they are, so the player can
    // try again from the same state.
    if (!user || !user->New(name, country_name_selected)) return;
    // The next visit starts afresh: an empty name, asked for at once.
    name[0] = 0;
    asked_once = 0;
    // The screen changes only when screens are on, the main screen is not already showing and no
    // popup is open.
    if (m_mwinp->AreScreensOn() && m_mwinp->GetCurrentScreen() != SCREEN_MAIN && !m_mwinp->PopupIsOn()) {
        m_mwinp->GotoScreen(SCREEN_MAIN);
        // The load screen's list was read before this player existed, so it is dropped; its
        // StartingCB builds it again.
        if (UserLoadCC* load = user_screens->GetUserLoadCC()) load->Cleanup();
    }
    // This lies outside the test above, so the new profile is saved whether or not the screen
    // changed.
    user->Save();
}

// Returns 0 for the labels and the title, which have no action here, and 1 once a button's action
// has run.
char UserNewCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == name_button) NameCB();
    else if (button == country) CountryCB();
    else if (button == cont) ContinueCB();
    else if (button == back) m_mwinp->GoBackToPreviousScreen();
    else return 0;
    return 1;
}
