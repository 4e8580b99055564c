// The player screens: the start screen 'uUSR', loading 'uLOD', a new player
// 'uNEW' and the country 'uCTY'. They register through the main set.
#pragma once
#include "Engine/MWin/MWinTypes.h"

class CountryCC;
class UserLoadCC;
class UserNewCC;
class UsersCC;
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
    // The title, logo and splash the player screens share go with the
    // device's objects (Game::DestroyGraphics): while one of these screens
    // shows, they are made again with the new device, as its start made
    // them. Always 1.
    char CreateGraphics();
    CountryCC* GetCountryCC() const { return country; }
    UsersCC* GetUsersCC() const { return users; }
    UserLoadCC* GetUserLoadCC() const { return user_load; }
    UserNewCC* GetUserNewCC() const { return user_new; }

private:
    MWinScreens* screens;
    UsersCC* users = nullptr;
    UserLoadCC* user_load = nullptr;
    UserNewCC* user_new = nullptr;
    CountryCC* country = nullptr;
};
