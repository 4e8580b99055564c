// Drawing the menus' frames while only the controls that change by
// themselves change: the main menu's title, which fades out and in for a few
// seconds at a time, and the Rules page's Tutorial button, which throbs while
// the page shows it. The first frame of such a run draws the screen without
// them, keeps that picture off screen, draws them over it and shows the
// whole window; each later frame puts the kept picture back within their
// rectangles, draws them there and shows only those rectangles. Any other
// change (input, another control, another screen, a popup, a window event)
// draws whole frames, and the next run keeps the screen again. The title's
// transparency moves in steps of the colour's 8 bits: a tick that leaves the
// step as it is needs no frame.
#pragma once
#include "Game/KeptScreen.h"

class Game;
class MWinButton;

class MenuPartRedraw : public KeptScreen {
public:
    explicit MenuPartRedraw(Game* game);

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only those controls changed since the last one
    // drawn and `allowed` (1); 0 leaves the whole frame to the caller.
    char Draw(char allowed);

private:
    // The controls that change by themselves where their screen shows them
    // (at most kMostParts); their count.
    int Controls(MWinButton* out[]) const;
    // The same when they alone are to be drawn, else 0.
    int ControlsAlone(MWinButton* out[]) const;
    // The redraws the title and the Tutorial button asked for so far,
    // shown or not.
    long TitleRequests() const;
    long TutorialRequests() const;

    Game* game;
    long seen_title_requests = 0, seen_tutorial_requests = 0;
    // Which control changed since the last frame drawn: only it is drawn
    // again over the kept picture and shown.
    char title_changed = 0, tutorial_changed = 0;
};
