// What the deck screens share: the game's deck link, the player's record,
// the game-state value of the screens that own the deck graphics, and the
// one way back to a game in progress.
#pragma once
#include <functional>
#include <string>

class CardsGameLink;
class Game;
class MWinButton;
class MWinWindow;
struct ScreenControl;
struct UserInfo;

enum {
    DECK_SCREENS_STATE_EDITOR = 5,  // the deck editor
};

CardsGameLink* DeckScreensLink(Game* game);
// The loaded player's record; null while no player is loaded.
UserInfo* DeckScreensUserInfo(Game* game);
// Leaves the screens for the game when one is being played (the state is
// already put back to playing), else goes back one screen.
void DeckScreensLeave(Game* game);

// Choosing a file: a picture for a card back, or the picture-editor program
// (an executable or a desktop entry). The desktop's own chooser by default;
// tests put a stand-in in its place.
enum DeckChooseKind { DECK_CHOOSE_PICTURE, DECK_CHOOSE_PROGRAM };
typedef char (*DeckScreensChooser)(const char* title, const char* folder, DeckChooseKind kind, std::string* out);
void DeckScreensSetChooser(DeckScreensChooser chooser);
// 1 with the chosen file's full path in out; 0 when the player cancelled.
char DeckScreensChooseFile(const char* title, const char* folder, DeckChooseKind kind, std::string* out);

// Shows the notice (its token's text, drawn before the work starts), runs
// the work and takes the notice off; without a toolkit only the work runs.
void DeckScreensWithNotice(CardsGameLink* link, const char* token, const std::function<void()>& work);
// Generates the current deck's images behind the notice when they are
// missing or flagged.
void DeckScreensGenerateDeckIfNeeded(CardsGameLink* link, const char* token);

// Adds the rows to the window in order, each control into out (null when it
// could not be added); every row is attempted, 1 when all were added.
char DeckScreensAddRows(MWinWindow* window, const ScreenControl* rows, int count, MWinButton** out);
