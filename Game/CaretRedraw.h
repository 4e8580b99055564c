// Drawing the screens' frames while only a text field's caret blinks. The
// first frame of such a run draws the screen without the caret, keeps that
// picture off screen, draws the caret over it and shows the whole window;
// each later blink puts the kept picture back within the caret's rectangle,
// draws the caret there when the blink shows it and shows only that
// rectangle. Any other change (a key, a control, another screen, a window
// event) draws whole frames, and the next blink keeps the screen again.
#pragma once
#include "Engine/Render/EngStillFrame.h"

class Game;

class CaretRedraw {
public:
    explicit CaretRedraw(Game* game);
    CaretRedraw(const CaretRedraw&) = delete;
    CaretRedraw& operator=(const CaretRedraw&) = delete;

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only the caret changed since the last one drawn
    // and `allowed` (1); 0 leaves the whole frame to the caller.
    char Draw(char allowed);
    // Frees the kept screen (before the device goes).
    void Release();

    // What the last frame did: whole, kept, or the caret's rectangle alone
    // (the loop shows that rectangle alone).
    enum FrameKind { FRAME_WHOLE, FRAME_KEPT, FRAME_PART };
    FrameKind LastFrame() const { return last; }
    const EngPixelRect& LastRect() const { return shown; }

private:
    char Whole();
    char KeepScreen();

    Game* game;
    EngStillFrame still;
    EngPixelRect kept_rect;
    int kept_w = 0, kept_h = 0;
    char kept = 0;  // the kept picture is the screen without the caret now
    char cannot_keep = 0;
    long generation = -1;  // the window's buffers' count the kept screen is of
    long seen_blink_requests = 0;
    char caret_owed = 0, whole_owed = 1;
    FrameKind last = FRAME_WHOLE;
    EngPixelRect shown;
};
