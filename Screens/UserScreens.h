// The player screens: the start screen 'uUSR', loading 'uLOD', a new player
// 'uNEW' and the country 'uCTY'. They register through the main set.
#pragma once
#include "Engine/MWin/MWinTypes.h"

class MWinCollectionController;
class MWinScreens;

class UserScreens {
public:
    explicit UserScreens(MWinScreens* screens);
    ~UserScreens();
    UserScreens(const UserScreens&) = delete;
    UserScreens& operator=(const UserScreens&) = delete;

    // Registers the player screens (the country screen only when
    // `with_country`); 1 when every registration succeeded.
    char AddScreens(char with_country);
    // Makes 'uUSR' the current screen without starting it.
    void SetStartingScreenToUsersScreen();
    // Starts the screens (and the toolkit) on 'uUSR'.
    void StartUserScreen();
    char CreateGraphics() { return 1; }
    void DestroyGraphics() {}

private:
    MWinScreens* screens;
    MWinCollectionController* users = nullptr;
    MWinCollectionController* user_load = nullptr;
    MWinCollectionController* user_new = nullptr;
    MWinCollectionController* country = nullptr;
};
