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

// A page with work to finish when the player leaves it (page change or
// Back) while the Options screen stays or goes: the General page applies the
// sound options, the Card Decks page regenerates a changed deck, the Boards
// page puts its background texture back.
class OptionsPage {
public:
    virtual ~OptionsPage() = default;
    virtual void OptionsPageDone() = 0;
};

// A screen that can take the Boards page's place inside the frame (the
// board editor): while it does, the first Back only closes it.
class OptionsPageEditor {
public:
    virtual ~OptionsPageEditor() = default;
    // 1 while the editor's controls occupy the page.
    virtual char OptionsEditorIsOpen() = 0;
    // Forgets that it occupies the page (the frame starts anew).
    virtual void OptionsEditorForget() = 0;
    // Closes the editor without leaving the screen.
    virtual void OptionsEditorDone() = 0;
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

// The option pages, as the player's profile numbers them.
enum : int {
    OPTIONS_PAGE_GENERAL = 0,
    OPTIONS_PAGE_DISPLAY = 1,
    OPTIONS_PAGE_DECKS = 2,
    OPTIONS_PAGE_BOARDS = 3,
    OPTIONS_PAGE_CAMERAS = 4,
    OPTIONS_PAGE_LIGHTS = 5,
    OPTIONS_PAGE_STARTUP = 6,
    OPTIONS_PAGE_KEYS = 7,
    OPTIONS_PAGE_MODES = 8,
    OPTIONS_NUM_PAGES = 9,
};
