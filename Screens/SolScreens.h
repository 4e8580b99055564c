// The game's screen set: every screen controller, made once with the game,
// registered with the toolkit's one screen registry under its id
// (ScreenIds.h), plus the three smaller sets of player, module and deck
// screens, which register through this set so that any screen can go to any
// other by id.
//
// Adding a main screen: make its controller in CreateMainControllers (the
// line for its id), e.g. `controllers[SCREEN_PAUSE] = new PauseCC(this);`.
// SetupProgramScreens registers every controller that exists (id 5, the
// statistics, is embedded by the main menu and never registered); a screen
// whose controller is still null stays unregistered and going to it changes
// nothing.
//
// The hub sees the set through GameScreens (Game/GameScreens.h), which it
// makes with SolScreensMaker: main() hands that maker to the program.
//
// Going to a screen: `mwin->GotoScreen(id)` (or GetMWin()->GotoScreen) from a
// handler; one level back is `mwin->GoBackToPreviousScreen()`. Leaving the
// screens for play is `mwin->EndScreens(0)`; starting them on a screen is
// `mwin->StartScreensAtScreen(id, 1)`.
#pragma once
#include "Engine/MWin/MWinScreens.h"
#include "Game/GameScreens.h"
#include "Game/ScreenIds.h"

class CardsScreens;
class Game;
class ModulesScreens;
class UserScreens;

class SolScreens : public MWinScreens, public GameScreens {
public:
    SolScreens(Game* game, MWin* mwin);
    ~SolScreens() override;

    // Registers every screen there is and makes 'uUSR' current (when the
    // players' screen exists). 1 when every registration succeeded; all are
    // attempted.
    char SetupProgramScreens() override;
    // The screens start: menu clear colour.
    void PreScreensStartCB() override;
    // Before every change: the option pages forget their pointers, and the
    // player's choices on the screen left reach the disk.
    void PreScreenChangeCB() override;
    // The screens ended for play: the table's clear colour; the choices made
    // on the last screen reach the disk.
    void PostScreensFinishCB() override;

    // RemoveVars of the option pages and of the module and deck screens.
    void ResetExtraVars();

    // The hub's view (Game/GameScreens.h; SolScreensHub.cpp).
    char SetUpScreens() override;
    // Device objects made again: the deck screens', the players' screens',
    // the current screen's (when it owns graphics, ScreenGraphicsOwner) and
    // the platform icons; 0 when the deck screens' failed, before the icons.
    char CreateGraphics() override;
    // Device objects going: every screen that owns graphics frees them, then
    // the flags, the platform icons and the players' title.
    void DestroyGraphics() override;
    void UsePlayersLanguage() override;
    MWinButton* PlayerLoadLabel() override;
    double PlayersAutoContinueTime() override;
    void FriendsPlayerArrived() override;
    void FriendsPlayerLeaving() override;
    const char* FriendsLinkedId() override;
    void ShowWhatsNew() override;
    int MenuChosenSolitaire() override;
    void MenuContinueGame() override;
    void MenuOtherGames() override;
    void MenuQuitGame() override;
    double MenuTitleFadeDue() override;
    MWinButton* MenuTitleControl() override;
    long MenuTitleRequests() override;
    MWinButton* RulesTutorialControl() override;
    long RulesTutorialRequests() override;
    void GamePanelDisplayChanged() override;
    void GamePanelGameBeingSaved() override;
    char GamePanelNextAutoplay(char* text) override;
    void OptionsDisplayChanged() override;
    OptionsPageHost* OptionsHost() override;
    void BoardChosen() override;
    void UndoQuestionPending() override;
    void PauseDone() override;
    void GameOverEnd(char note_time) override;
    void GameOverPressed() override;
    void GameOverPointerMoved() override;
    double GameOverEndTime() override;
    void InGameBarClose() override;
    void InGameBarUndoButtons() override;
    void ReplayPointerMoved() override;

    // The controller of a main screen id (1-33), null when not built.
    MWinCollectionController* GetController(euint id) const;
    // The same, as the behaviour class T (null when absent or another class).
    template <class T>
    T* GetControllerAs(euint id) const {
        return dynamic_cast<T*>(GetController(id));
    }
    Game* GetGame() const { return game; }
    UserScreens* GetUserScreens() const;
    ModulesScreens* GetModulesScreens() const;
    CardsScreens* GetCardsScreens() const;

private:
    void CreateMainControllers();

    Game* game;
    MWinCollectionController* controllers[SCREEN_NUM_MAIN] = {};
    ModulesScreens* modules_screens = nullptr;
    UserScreens* user_screens = nullptr;
    CardsScreens* cards_screens = nullptr;
};

// Registers `controller` under `id` when it exists; 1 when it does not or
// was registered, 0 when the registration failed (the id was taken).
char ScreensAddIfBuilt(MWinScreens* screens, euint id, MWinCollectionController* controller);

// The program's screen set for a hub.
class SolScreensMaker : public GameScreensMaker {
public:
    std::unique_ptr<GameScreens> MakeScreens(Game* game, MWin* mwin) override;
};

// The hub's screen set, as the program made it; null while there is none
// (or the hub's set is another).
SolScreens* SolScreensOf(const Game* game);
