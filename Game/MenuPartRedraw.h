// Drawing the main menu's frames while only its title fades. The title
// fades out and in for a few seconds at a time while the rest of the menu
// stands still: the first frame of such a run draws the menu without the
// title, keeps that picture off screen, draws the title over it and shows
// the whole window; each later frame puts the kept picture back within the
// title's rectangle, draws the title there and shows only that rectangle.
// Any other change (input, a control, another screen, a popup, a window
// event) draws whole frames, and the next run of the fade keeps the menu
// again. The title's transparency moves in steps of the colour's 8 bits:
// a tick that leaves the step as it is needs no frame.
#pragma once
#include "Game/KeptScreen.h"

class Game;
class MainCC;
class MWinButton;

class MenuTitleRedraw : public KeptScreen {
public:
    explicit MenuTitleRedraw(Game* game);

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only the title changed since the last one drawn
    // (1); 0 leaves the whole frame to the caller.
    char Draw();

private:
    MainCC* Menu() const;
    MWinButton* TitleAlone() const;

    Game* game;
    long seen_title_requests = 0;
};
