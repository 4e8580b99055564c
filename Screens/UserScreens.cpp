// The player screens' set.
#include "Screens/UserScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "Screens/CountryCC.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserNewCC.h"
#include "Screens/UsersCC.h"
#include "Screens/UsersTitle.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

// Builds, registers and deletes the controllers of the four player screens as one set. The
// constructor makes them all, and AddScreens then puts them under their screen ids. The users,
// load and new-player controllers are handed this object, so each can reach the others through its
// getters, while the country controller gets only the screens.
UserScreens::UserScreens(MWinScreens* screens_p) : screens(screens_p) {
    DebugAssertAlt(screens != nullptr, __PRETTY_FUNCTION__, "No screens");
    users = new UsersCC(screens, this);
    user_load = new UserLoadCC(screens, this);
    user_new = new UserNewCC(screens, this);
    country = new CountryCC(screens);
}

UserScreens::~UserScreens() {
    delete users;
    delete user_load;
    delete user_new;
    delete country;
}

// A failed registration clears the result but does not stop the ones after it, so a return of 0
// can leave some of the screens registered.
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

// The second argument aside, this differs from SetStartingScreenToUsersScreen in calling
// StartScreen, not SetCurrentScreen.
void UserScreens::StartUserScreen() {
    if (users) screens->StartScreen(SCREEN_USERS, 1);
}

char UserScreens::CreateGraphics() {
    const euint id = screens->GetCurrentScreen();
    if (id == SCREEN_USERS || id == SCREEN_USER_LOAD || id == SCREEN_USER_NEW || id == SCREEN_COUNTRY)
        UsersControlCreateGraphics();
    return 1;
}
