// The shape the screens' partial frames share: while only a small part of a
// still screen changes (a caret's blink, the main menu's fading title, a
// throbbing button; at most two such parts at once), the first frame keeps
// the screen without that part off screen (within the part's rectangle
// alone, all that is put back) and shows the whole window; each later frame
// puts the kept picture back within the part's rectangle, draws the part
// there and shows only that rectangle. Any other change draws whole frames,
// and the next run keeps the screen again.
#pragma once
#include "Engine/Render/EngStillFrame.h"

struct Dimension;

// A control's area (640 x 480 units) in window pixels, origin at the bottom
// left, grown by a margin and cut to the window.
EngPixelRect PixelRectOfArea(const Dimension& a, int margin);

class KeptScreen {
public:
    KeptScreen() = default;
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

    // Frees the kept screen (before the device goes); the next device may
    // keep one again.
    void Release();

    // What the last frame did: whole, kept, or the part's rectangle alone
    // (the loop shows that rectangle alone).
    enum FrameKind { FRAME_WHOLE, FRAME_KEPT, FRAME_PART };
    FrameKind LastFrame() const { return last; }
    const EngPixelRect& LastRect() const { return shown; }
    // Whether the kept picture can put back that rectangle.
    char KeptHolds(const EngPixelRect& r) const { return still.Holds(r); }

protected:
    // After each tick: the redraws the toolkit was asked for, how many of
    // them were the part's, and whether anything else changed.
    void Counted(long requests, long part_requests, char other_change);
    // Whether the frame due may draw the part alone (and `allowed`). A frame
    // after nothing changed (a loop that draws every pass) shows the same
    // picture: after the part's own frames it is drawn as one of them.
    char PartOnly(char allowed);
    // The window's buffers changed (a resize, another display, a new
    // device): 1, and the screen is drawn whole and kept again later.
    char BuffersChanged();
    // A whole frame is the caller's to draw: 0.
    char Whole();
    // The most parts kept at once.
    static const int kMostParts = 2;
    // Whether the kept screen is of this window's size with the parts at
    // these rectangles.
    char KeptAt(const EngPixelRect* rects, int count) const;
    // Puts the kept screen back within these of its rectangles.
    char RestoreWithin(const EngPixelRect* rects, int count) { return still.Restore(rects, count); }
    // Puts the kept screen back within the parts' rectangles when it was
    // kept with the parts there; 1 when it was put back.
    char RestoreKept(const EngPixelRect* rects, int count) {
        return KeptAt(rects, count) && RestoreWithin(rects, count);
    }
    char RestoreKept(const EngPixelRect& rect) { return RestoreKept(&rect, 1); }
    // The parts were drawn over the kept screen: shows their rectangles alone.
    char PresentPart(const EngPixelRect* rects, int count);
    char PresentPart(const EngPixelRect& rect) { return PresentPart(&rect, 1); }
    // Keeps the screen drawn now with the parts left out, within their
    // rectangles alone; 0 when there is no part, or no off-screen picture on
    // this renderer (whole frames from then on).
    char Keep(const EngPixelRect* rects, int count);
    char Keep(const EngPixelRect& rect) { return Keep(&rect, 1); }
    // The part was drawn over the screen just kept: shows the whole window
    // with the back buffer left as it is.
    char PresentKept();
    // Frees the kept screen while it is not needed (away from its screen).
    void Forget();
    char CannotKeep() const { return cannot_keep; }
    const EngPixelRect& KeptRect() const { return kept_rects[0]; }

private:
    EngStillFrame still;
    EngPixelRect kept_rects[kMostParts];
    int kept_count = 0;
    int kept_w = 0, kept_h = 0;
    char kept = 0;  // the kept picture is the screen without its part now
    char cannot_keep = 0;
    long generation = -1;  // the window's buffers' count the kept screen is of
    char part_owed = 0, whole_owed = 1;
    FrameKind last = FRAME_WHOLE;
    EngPixelRect shown;
};
