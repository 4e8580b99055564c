// What an option page asks of the options screen that hosts it. A page
// controller (boards, cameras, lights, display modes ...) adds its controls
// into the options window and, from its StartingCB, hands its first control,
// title and exit button to the frame, which lays the page out below its
// page choice. A page shown as a screen of its own is never moved.
#pragma once

class Game;
class MWinButton;
class MWinScreens;

class OptionsPageHost {
public:
    virtual ~OptionsPageHost() = default;
    virtual void MoveButtons(MWinButton* first, MWinButton* title, MWinButton* back) = 0;
};

// The host registered as the options screen (screen 6), null when there is
// none or it does not lay pages out.
OptionsPageHost* OptionsPageGetHost(Game* game);
// MoveButtons of that host; nothing without one.
void OptionsPageMoveButtons(Game* game, MWinButton* first, MWinButton* title, MWinButton* back);
// The same, for a page that knows only the game's screen set.
void OptionsPageMoveButtons(MWinScreens* screens, MWinButton* first, MWinButton* title, MWinButton* back);
// 1 while the options screen is the current screen and shows page `page`.
char OptionsPageIsShown(Game* game, int page);

enum { OPTIONS_PAGE_BOARDS = 3 };
