// Drawing the menus' frames while only one control changes by itself: the
// main menu's title, which fades out and in for a few seconds at a time, or
// the Rules page's Tutorial button, which throbs while the page shows it. The
// first frame of such a run draws the screen without the control, keeps that
// picture off screen, draws the control over it and shows the whole window;
// each later frame puts the kept picture back within the control's
// rectangle, draws the control there and shows only that rectangle. Any
// other change (input, another control, another screen, a popup, a window
// event) draws whole frames, and the next run keeps the screen again. The
// title's transparency moves in steps of the colour's 8 bits: a tick that
// leaves the step as it is needs no frame.
#pragma once
#include "Game/KeptScreen.h"

class Game;
class MWinButton;

// The control a MenuPartRedraw draws alone.
enum MenuPart { MENU_PART_TITLE, MENU_PART_TUTORIAL };

class MenuPartRedraw : public KeptScreen {
public:
    MenuPartRedraw(Game* game, MenuPart part);

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only the control changed since the last one
    // drawn and `allowed` (1); 0 leaves the whole frame to the caller.
    char Draw(char allowed);

private:
    // The control where its screen shows it, else null; with the redraws it
    // has asked for so far.
    MWinButton* Control(long* requests) const;
    MWinButton* ControlAlone() const;

    Game* game;
    MenuPart part;
    long seen_part_requests = 0;
};
