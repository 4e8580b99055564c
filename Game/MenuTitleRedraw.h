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
#include "Engine/Render/EngStillFrame.h"

class Game;
class MainCC;
class MWinButton;
struct Dimension;

// A control's area (640 x 480 units) in window pixels, origin at the bottom
// left, grown by a margin and cut to the window.
EngPixelRect PixelRectOfArea(const Dimension& a, int margin);

class MenuTitleRedraw {
public:
    explicit MenuTitleRedraw(Game* game);
    MenuTitleRedraw(const MenuTitleRedraw&) = delete;
    MenuTitleRedraw& operator=(const MenuTitleRedraw&) = delete;

    // After each tick: how many redraws the toolkit was asked for in it,
    // and whether anything else changed (something moves, another screen
    // or state).
    void Ticked(long requests, char other_change);
    // Draws the frame when only the title changed since the last one drawn
    // (1); 0 leaves the whole frame to the caller.
    char Draw();
    // Frees the kept menu (before the device goes); the next device may
    // keep one again.
    void Release();

    // What the last frame did, for tests and benchmarks.
    enum FrameKind { FRAME_WHOLE, FRAME_KEPT, FRAME_PART };
    FrameKind LastFrame() const { return last; }
    const EngPixelRect& LastRect() const { return shown; }

private:
    MainCC* Menu() const;
    MWinButton* TitleAlone() const;

    Game* game;
    EngStillFrame still;
    EngPixelRect kept_rect;
    int kept_w = 0, kept_h = 0;
    char kept = 0;  // the kept picture is the menu without its title now
    char cannot_keep = 0;
    long generation = -1;  // the window's buffers' count the kept menu is of
    long seen_title_requests = 0;
    char title_owed = 0, whole_owed = 1;
    FrameKind last = FRAME_WHOLE;
    EngPixelRect shown;
};
