// Drawing the screens' frames while only a text field's caret blinks. The
// first frame of such a run draws the screen without the caret, keeps that
// picture off screen, draws the caret over it and shows the whole window;
// each later blink puts the kept picture back within the caret's rectangle,
// draws the caret there when the blink shows it and shows only that
// rectangle. Any other change (a key, a control, another screen, a window
// event) draws whole frames, and the next blink keeps the screen again.
#pragma once
#include "Game/KeptScreen.h"

class Game;

class CaretRedraw : public KeptScreen {
public:
    explicit CaretRedraw(Game* game);

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only the caret changed since the last one drawn
    // and `allowed` (1); 0 leaves the whole frame to the caller.
    char Draw(char allowed);

private:
    char KeepScreen();
    int CaretScreen() const;

    Game* game;
    long seen_blink_requests = 0;
    int kept_screen = -1;  // the screen the kept picture is of
};
