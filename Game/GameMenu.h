// The actions that surround a game in play: leaving for the main menu,
// opening an option screen over the paused game, a new deal, undo and redo,
// camera and board switches, autoplay and the mouse-button swap; and the
// game's keyboard shortcuts, polled each tick from the engine's key table.
#pragma once
#include "Engine/EngTypes.h"

class Game;
class MWin;

// Why play is left for the main menu: it decides whether the game in play
// is saved.
enum GameMenuRmmType {
    GAME_MENU_RMM_IN_GAME_BAR = 1,
    GAME_MENU_RMM_GAME_OVER = 2,
    GAME_MENU_RMM_LAYOUT_CHANGED = 3,
    GAME_MENU_RMM_START_TUTORIAL = 4,
    GAME_MENU_RMM_TUTORIAL = 5,
    GAME_MENU_RMM_REPLAY = 6,
    GAME_MENU_RMM_ESCAPE = 7,
    GAME_MENU_RMM_FRIENDS = 8,
    GAME_MENU_RMM_9 = 9,
    GAME_MENU_RMM_10 = 10,
    GAME_MENU_RMM_11 = 11,
    GAME_MENU_RMM_CARD_CHECK = 12,
};

// The screens the menu opens.
enum {
    GAME_MENU_SCREEN_MAIN = 1,
    GAME_MENU_SCREEN_GAME_OPTIONS = 3,
    GAME_MENU_SCREEN_SCORES = 4,
    GAME_MENU_SCREEN_OPTIONS_FROM_PLAY = 6,
    GAME_MENU_SCREEN_PAUSE = 7,
    GAME_MENU_SCREEN_HELP = 8,
    GAME_MENU_SCREEN_OPTIONS = 9,
    GAME_MENU_SCREEN_DISPLAY = 10,
    GAME_MENU_SCREEN_STARTUP = 11,
    GAME_MENU_SCREEN_KEYS = 12,
    GAME_MENU_SCREEN_UNDO_WARNING = 13,
    GAME_MENU_SCREEN_GAME_OVER = 16,
    GAME_MENU_SCREEN_IN_GAME_BAR = 17,
    GAME_MENU_SCREEN_VIDEOS = 19,
};

class GameMenu {
public:
    GameMenu(Game* game, MWin* mwin);
    GameMenu(const GameMenu&) = delete;
    GameMenu& operator=(const GameMenu&) = delete;

    // What leaving with a type does to the game in play: -1 refused (the
    // type needs a normal game and this is not one), 0 not saved, 1 saved.
    static int SaveDecision(int type, char normal_game);

    void StartScreen(int id);
    void ShowInGameMenu();
    void StartupCB();
    void HelpCB();
    void ScoresCB();
    void KeysCB();
    void DisplayCB();
    void PauseCB();
    void LightingCB();
    void DeckCB();
    void OptionsCB();
    void SetsCB();
    void EditSetCB();
    void EditDeckCB();
    void CameraCB(char n);
    void BoardsCB(char n);
    void RedoCB();
    void UndoCB();
    void NewCB();
    void ChangeAutoplayCB();
    void SwapMouseButtonsCB();
    void QuitCB();
    // 1, or 0 when refused.
    char ReturnToMainMenu(int type);
    void HandleAccelerators();

private:
    void Pause();
    // The end-of-game show is running.
    char ShowRunning();
    void EndGameOver(char note_time);
    void GotoOrStartScreen(int id);
    void PauseAndStartIfOff(int id);
    char IsPlayingWithToolkitOff();
    char GameOverOrHoldingCards();
    // Plain keys, checked in order; 1 when one was acted on.
    char HandlePlainKeys();
    char HandleCommandKeys(char shift_fresh);
    // 1 (and the key cleared) when key is pressed and not yet handled.
    static char TakeKey(int key);

    Game* game;
    MWin* mwin;
};
