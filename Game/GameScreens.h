// What the hub asks of its screens. The hub owns its screen set but sees it
// only through this interface: setting the screens up, their device objects,
// a player's arrival and departure, and the screens of play that the
// pointer, the window's focus and the game flow reach. The toolkit's side of
// the set (the current screen, ticks, drawing, going to a screen by its id,
// ScreenIds.h) is the hub's toolkit's (MWin::GetScreens).
//
// The program's screen set (SolScreens) implements it; the hub makes its set
// with the maker handed to it (GameScreensMaker), which main() passes to the
// program. A call that concerns a screen whose controller does not exist
// does nothing, and a question about one answers as its comment says.
#pragma once
#include <memory>

class Game;
class MWin;
class MWinButton;
class OptionsPageHost;

class GameScreens {
public:
    virtual ~GameScreens() = default;

    // Registers every screen; the players' screen is the first shown. 1 when
    // every registration succeeded.
    virtual char SetUpScreens() = 0;
    // The screens' device objects, made again when the device is (1 when
    // the deck screens' were made), and freed when it goes.
    virtual char CreateGraphics() = 0;
    virtual void DestroyGraphics() = 0;

    // A player arriving: the player's language becomes the program's.
    virtual void UsePlayersLanguage() = 0;
    // The loading label of the players' start or load screen when one of
    // them is shown; null otherwise.
    virtual MWinButton* PlayerLoadLabel() = 0;
    // When the players' screen goes on by itself to the player always
    // loaded (process clock); 0 or less when it does not.
    virtual double PlayersAutoContinueTime() = 0;
    // The player's friends: read as the player arrives, written back as the
    // player leaves; the player's linked social-network id (null: none).
    virtual void FriendsPlayerArrived() = 0;
    virtual void FriendsPlayerLeaving() = 0;
    virtual const char* FriendsLinkedId() = 0;
    // What is new in this version, on the About screen.
    virtual void ShowWhatsNew() = 0;

    // The main menu: the solitaire the player chose last in it (-1 without
    // the menu), its Continue, its other-games page and the quitting of the
    // game in play.
    virtual int MenuChosenSolitaire() = 0;
    virtual void MenuContinueGame() = 0;
    virtual void MenuOtherGames() = 0;
    virtual void MenuQuitGame() = 0;
    // The main menu's fading title: when it next fades (process clock; a
    // huge time when it does not), its control (null: none) and the redraws
    // it asked for so far (-1 without the menu).
    virtual double MenuTitleFadeDue() = 0;
    virtual MWinButton* MenuTitleControl() = 0;
    virtual long MenuTitleRequests() = 0;
    // The Rules page's throbbing Tutorial button and the redraws it asked
    // for so far (-1 without the page).
    virtual MWinButton* RulesTutorialControl() = 0;
    virtual long RulesTutorialRequests() = 0;

    // The game-options panel: the window changed size or the device was
    // made again; the game in play is being saved; the autoplay level steps
    // to the next one offered, named in text (128 characters); 0 without
    // the panel.
    virtual void GamePanelDisplayChanged() = 0;
    virtual void GamePanelGameBeingSaved() = 0;
    virtual char GamePanelNextAutoplay(char* text) = 0;
    // The options screen: the window changed size; the host of its pages
    // (null: none).
    virtual void OptionsDisplayChanged() = 0;
    virtual OptionsPageHost* OptionsHost() = 0;
    // The boards: the player's board chosen from play goes on the table.
    virtual void BoardChosen() = 0;
    // The undo question over the table is asked when its screen starts.
    virtual void UndoQuestionPending() = 0;
    // The pause screen's Continue.
    virtual void PauseDone() = 0;

    // The game-over strip: left (note_time 1: for a new deal), a click on
    // the table above it, the pointer moved over it, and when it was last
    // left (process clock; a huge negative time without the strip).
    virtual void GameOverEnd(char note_time) = 0;
    virtual void GameOverPressed() = 0;
    virtual void GameOverPointerMoved() = 0;
    virtual double GameOverEndTime() = 0;
    // The in-game bar: closed, and its undo buttons set as undo allows.
    virtual void InGameBarClose() = 0;
    virtual void InGameBarUndoButtons() = 0;
    // The controls over a playing recording: the pointer moved.
    virtual void ReplayPointerMoved() = 0;
};

// Makes the screen set of a hub, on the hub's toolkit.
class GameScreensMaker {
public:
    virtual std::unique_ptr<GameScreens> MakeScreens(Game* game, MWin* mwin) = 0;

protected:
    ~GameScreensMaker() = default;
};
