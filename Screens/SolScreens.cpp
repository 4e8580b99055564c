// The game's screen set.
#include "Screens/SolScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Screens/AboutCC.h"
#include "Screens/CardsScreens.h"
#include "Screens/DisplayCC.h"
#include "Screens/FriendsCC.h"
#include "Screens/FriendsList.h"
#include "Screens/GameAdsScreen.h"
#include "Screens/RecommendScreen.h"
#include "Screens/GameCC.h"
#include "Screens/GameOverCC.h"
#include "Screens/GeneralCC.h"
#include "Screens/HelpCC.h"
#include "Screens/InGameCC.h"
#include "Screens/KeysCC.h"
#include "Screens/MainCC.h"
#include "Screens/OptionsCC.h"
#include "Screens/PauseCC.h"
#include "Screens/PlayerCC.h"
#include "Screens/ScoresCC.h"
#include "Screens/StatsCC.h"
#include "Screens/VideosCC.h"
#include "Screens/ModulesScreens.h"
#include "Game/ScreenLayout.h"
#include "Screens/SetsCC.h"
#include "Screens/StartupCC.h"
#include "Screens/UserScreens.h"

char ScreensAddIfBuilt(MWinScreens* screens, euint id, MWinCollectionController* controller) {
    return controller ? screens->AddScreen(id, controller) : 1;
}

SolScreens::SolScreens(Game* game_p, MWin* mwin) : MWinScreens(mwin, 0), game(game_p) {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p");
    CreateMainControllers();
    modules_screens = new ModulesScreens(this);
    user_screens = new UserScreens(this);
    cards_screens = new CardsScreens(this);
}

// One controller per main screen, in id order: 1 main menu, 2 about, 3 game
// options, 4 scores, 5 statistics, 6 options, 7 pause, 8 help, 9 general,
// 10 display, 11 start-up, 12 keys, 13 popup, 14 friends, 15 friends list,
// 16 game over, 17 in-game bar, 19 videos, 20 replay player, 32 other games,
// 33 recommend. Each screen's line is added here when it is built.
void SolScreens::CreateMainControllers() {
    controllers[SCREEN_MAIN] = new MainCC(this);
    controllers[SCREEN_ABOUT] = new AboutCC(this);
    controllers[SCREEN_GAME] = new GameCC(this);
    controllers[SCREEN_PAUSE] = new PauseCC(this);
    controllers[SCREEN_OPTIONS] = new OptionsCC(this);
    controllers[SCREEN_HELP] = new HelpCC(this);
    controllers[SCREEN_DISPLAY] = new DisplayCC(this);
    controllers[SCREEN_KEYS] = new KeysCC(this);
    controllers[SCREEN_GENERAL] = new GeneralCC(this);
    controllers[SCREEN_STARTUP] = new StartupCC(this);
    controllers[SCREEN_POPUP] = new PopupCC(this);
    controllers[SCREEN_GAME_OVER] = new GameOverCC(this);
    controllers[SCREEN_SCORES] = new ScoresCC(this);
    controllers[SCREEN_STATS] = new StatsCC(this);
    controllers[SCREEN_VIDEOS] = new VideosCC(this);
    controllers[SCREEN_PLAYER] = new PlayerCC(this);
    controllers[SCREEN_IN_GAME] = new InGameCC(this);
    controllers[SCREEN_FRIENDS_LIST] = new FriendsListCC(this);
    // After the list: the Friends screen hands it its Facebook object.
    controllers[SCREEN_FRIENDS] = new FriendsCC(this);
    controllers[SCREEN_GAME_ADS] = new GameAdsCC(this);
    controllers[SCREEN_RECOMMEND] = new RecommendCC(this);
}

SolScreens::~SolScreens() {
    RemoveAllScreens();
    for (MWinCollectionController*& c : controllers) {
        delete c;
        c = nullptr;
    }
    delete modules_screens;
    delete user_screens;
    delete cards_screens;
    modules_screens = nullptr;
    user_screens = nullptr;
    cards_screens = nullptr;
}

char SolScreens::SetupProgramScreens() {
    char ok = 1;
    for (euint id = 0; id < SCREEN_NUM_MAIN; id++)
        if (id != SCREEN_STATS && !ScreensAddIfBuilt(this, id, controllers[id])) ok = 0;
    if (!user_screens->AddScreens(1)) ok = 0;
    if (!modules_screens->AddScreens()) ok = 0;
    if (!cards_screens->AddScreens()) ok = 0;
    user_screens->SetStartingScreenToUsersScreen();
    return ok;
}

void SolScreens::PreScreensStartCB() {
    ResetExtraVars();
    game->SetClearColour(1);
    game->CreateMenuGraphics();
}

// The screen left (its controls gone) has applied what the player chose on
// it: the choices reach the disk.
void SolScreens::PreScreenChangeCB() {
    ResetExtraVars();
    game->SavePlayersChoices();
}

void SolScreens::PostScreensFinishCB() {
    if (auto* bar = GetControllerAs<InGameCC>(SCREEN_IN_GAME)) bar->Cleanup();
    ResetExtraVars();
    game->SavePlayersChoices();
    game->SetClearColour(0);
    game->DestroyMenuGraphics();
}

void SolScreens::ResetExtraVars() {
    // The scores and statistics may be panels of the main menu, whose
    // controls go with it: their pointers are dropped on every change.
    if (auto* scores = GetControllerAs<ScoresCC>(SCREEN_SCORES)) {
        scores->CancelAnyUpdates();
        scores->RemoveVars();
    }
    if (controllers[SCREEN_STATS]) controllers[SCREEN_STATS]->RemoveVars();
    const euint pages[] = {SCREEN_GENERAL, SCREEN_DISPLAY, SCREEN_STARTUP, SCREEN_KEYS};
    for (euint id : pages)
        if (controllers[id]) controllers[id]->RemoveVars();
    if (modules_screens) modules_screens->ResetAllVars();
    if (cards_screens) cards_screens->ResetAllVars();
}

MWinCollectionController* SolScreens::GetController(euint id) const {
    return id < SCREEN_NUM_MAIN ? controllers[id] : nullptr;
}

UserScreens* SolScreens::GetUserScreens() const {
    DebugAssertAlt(user_screens != nullptr, __PRETTY_FUNCTION__, "No user screens");
    return user_screens;
}

ModulesScreens* SolScreens::GetModulesScreens() const {
    DebugAssertAlt(modules_screens != nullptr, __PRETTY_FUNCTION__, "No modules screens");
    return modules_screens;
}

CardsScreens* SolScreens::GetCardsScreens() const {
    DebugAssertAlt(cards_screens != nullptr, __PRETTY_FUNCTION__, "No cards screens");
    return cards_screens;
}
