// The player screens' set.
#include "Screens/UserScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"

UserScreens::UserScreens(MWinScreens* screens_p) : screens(screens_p) {
    DebugAssertAlt(screens != nullptr, __PRETTY_FUNCTION__, "No screens");
}

UserScreens::~UserScreens() {
    delete users;
    delete user_load;
    delete user_new;
    delete country;
}

char UserScreens::AddScreens(char with_country) {
    char ok = 1;
    if (!ScreensAddIfBuilt(screens, SCREEN_USERS, users)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_USER_LOAD, user_load)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_USER_NEW, user_new)) ok = 0;
    if (with_country && !ScreensAddIfBuilt(screens, SCREEN_COUNTRY, country)) ok = 0;
    return ok;
}

void UserScreens::SetStartingScreenToUsersScreen() {
    if (users) screens->SetCurrentScreen(SCREEN_USERS);
}

void UserScreens::StartUserScreen() {
    if (users) screens->StartScreen(SCREEN_USERS, 1);
}
