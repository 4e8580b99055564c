// The program's way into a game, shared by the tests and the benchmarks: a
// Game started as the program starts it, a player arriving as the players'
// screens bring one, and the main menu's New Game, Continue and deal by
// number used as the toolkit uses its controls. Each step answers false
// where the program's own step fails or the control is not there to use.
// Nothing here needs a test framework.
#pragma once
#include <cstring>

#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/GameCC.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace vtest {

// The screens main() hands the program, made for each hub:
// `Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());`.
inline GameScreensMaker* ProgramScreens() {
    static SolScreensMaker screens;
    return &screens;
}

// The device's arrival at a Game whose InitVars ran: the graphics are made
// (only where a device is there), then the screens start on the current
// screen, the players' screen at the program's start.
inline bool DeviceArrives(Game* game, bool with_device) {
    if (game->Pre3dInit() != 1) return false;
    if (with_device && game->CreateGraphics() != 1) return false;
    return game->Post3dInit() == 1 && game->GetMWin()->IsOn();
}

// The Game's part of the program's start: InitVars, then the device.
inline bool StartAsTheProgram(Game* game, bool with_device) {
    game->InitVars();
    return DeviceArrives(game, with_device);
}

// A new player, made as the new player's screen makes one on Continue.
inline bool ArriveAsNewPlayer(Game* game, const char* name, const char* country) {
    UserClass* user = game->GetUser();
    if (!user->New(name, country)) return false;
    MWin* mwin = game->GetMWin();
    if (mwin->AreScreensOn() && mwin->GetCurrentScreen() != SCREEN_MAIN && !mwin->PopupIsOn())
        mwin->GotoScreen(SCREEN_MAIN);
    return user->Save() == 1;
}

// A saved player, loaded as the players' screens load one.
inline bool ArriveAsSavedPlayer(Game* game, const char* name) {
    return game->GetUser()->Load(name, 0, nullptr, 0) == 1;
}

// A player saved by an earlier run of the program: made as the new player's
// screen makes one, with the options `choose` sets in the player's record
// before that run saved it.
// This process's start-up settings stay as they were but for the last
// player, whom that run's settings name.
template <class Choose>
inline bool SavePlayerOfAnEarlierRun(const char* name, const char* country, Choose choose) {
    const ResolutionSettings settings = resolution;
    bool saved = false;
    {
        Game earlier(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        if (StartAsTheProgram(&earlier, false) && ArriveAsNewPlayer(&earlier, name, country)) {
            choose(earlier.GetUser()->info);
            saved = earlier.GetUser()->Save() == 1;
        }
    }
    ResolutionSettings with_player = settings;
    memcpy(with_player.last_player, resolution.last_player, sizeof(with_player.last_player));
    resolution = with_player;
    return saved;
}

// The main menu's control with that id, when the menu is the screen shown.
inline MWinButton* MainMenuControl(Game* game, const char* id) {
    MWin* mwin = game->GetMWin();
    if (!mwin->IsOn() || mwin->GetCurrentScreen() != SCREEN_MAIN || mwin->PopupIsOn()) return nullptr;
    return mwin->GetButtonFromIDs("Main", "MainWin", id, 0);
}

// A press of an enabled control of the main menu (its panels' controls
// included): the menu's controller gets the event.
inline bool UseMainMenuControl(Game* game, const char* id) {
    MWinButton* b = MainMenuControl(game, id);
    MainCC* menu = SolScreensOf(game)->GetControllerAs<MainCC>(SCREEN_MAIN);
    if (!b || !menu || !b->IsEnabled()) return false;
    MWinButtonCallbackInfo info = {};
    info.button = b;
    return menu->ButtonsCallback(b, &info) == 1;
}

// The solitaire with that code chosen in the main menu's list of games.
inline bool ChooseSolitaire(Game* game, const char* code) {
    MWinButton* games = MainMenuControl(game, "Games");
    const int n = game->GetGen()->GamesGetGameNumFromNameCode(code, 1);
    if (!games || n < 0) return false;
    games->PanelSetPos(n, 0, 0);
    return UseMainMenuControl(game, "Games") && game->GetGen()->GetCurrentGame() == n;
}

// New Game on the main menu for that solitaire; a first deal's offer of the
// video is declined as a player who wants to play declines it.
inline bool NewGameFromMainMenu(Game* game, const char* code = "KLON") {
    if (!ChooseSolitaire(game, code) || !UseMainMenuControl(game, "NewGame")) return false;
    MWin* mwin = game->GetMWin();
    if (mwin->IsOn() && mwin->PopupIsOn()) mwin->PopupAnswer(MWIN_POPUP_NO);
    return game->GetState() == GAME_STATE_PLAYING;
}

// Continue on the main menu: the player's saved game of that solitaire.
inline bool ContinueFromMainMenu(Game* game, const char* code = "KLON") {
    return ChooseSolitaire(game, code) && UseMainMenuControl(game, "ContinueGame") &&
           game->GetState() == GAME_STATE_PLAYING;
}

// The game panel's deal by number: the number entered, then its note closed.
inline bool DealByNumberFromMainMenu(Game* game, unsigned int deal, const char* code = "KLON") {
    GameCC* panel = SolScreensOf(game)->GetControllerAs<GameCC>(SCREEN_GAME);
    if (!panel || !ChooseSolitaire(game, code) || !UseMainMenuControl(game, "GameNum")) return false;
    MWin* mwin = game->GetMWin();
    if (!mwin->PopupIsOn()) return false;
    char number[GAME_DEAL_TEXT_SIZE];
    snprintf(number, sizeof(number), "%u", deal);
    EngSafeStrcpy(panel->GetDealText(), number, GAME_DEAL_TEXT_SIZE);
    mwin->PopupAnswer(MWIN_POPUP_OK);
    if (!mwin->PopupIsOn()) return false;
    mwin->PopupAnswer(MWIN_POPUP_OK);
    return game->GetState() == GAME_STATE_PLAYING && game->GetGen()->gen_current.vars.deal_num == deal;
}

// Every card of a one-deck deal home: the four foundations full, the stock,
// the waste and the tableaus empty, as at a won game's last move.
inline void PutEveryCardHome(Game* game) {
    ::Gen& g = game->GetGen()->gen_current;
    for (int f = 0; f < 4; f++) {
        g.foundations[f].SetNumCards(0);
        for (int r = 1; r <= 13; r++) g.foundations[f].AddCard(1, (CardsSuit)f, (CardsRank)r, 0, 0);
        g.foundations[f].UpdateVars(1);
    }
    for (CardGroup* pile : {&g.deck, &g.waste}) {
        pile->SetNumCards(0);
        pile->UpdateVars(1);
    }
    for (int t = 0; t < g.vars.num_tableaus; t++) {
        g.tableaus[t].SetNumCards(0);
        g.tableaus[t].UpdateVars(1);
    }
}

// The in-game bar's Main Menu while a game is in play: the main menu shown.
inline bool BackToMainMenu(Game* game) {
    if (game->GetState() == GAME_STATE_PLAYING && !game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR))
        return false;
    return game->GetMWin()->IsOn() && game->GetMWin()->GetCurrentScreen() == SCREEN_MAIN;
}

// The whole way from the program's start to a dealt game of a new player.
inline bool StartNewPlayersGame(Game* game, bool with_device, const char* name, const char* country,
                                const char* code = "KLON") {
    return StartAsTheProgram(game, with_device) && ArriveAsNewPlayer(game, name, country) &&
           NewGameFromMainMenu(game, code);
}

}  // namespace vtest
