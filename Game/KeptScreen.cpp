// The screens' partial frames: a still screen kept, one part drawn again.
#include "Game/KeptScreen.h"

#include <cmath>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinButton.h"

// The vertical axis is flipped and edges round outward, so a partly covered pixel is included. In
// a window 600 high, with y0 100.4, y1 150.2 and margin 2, r.y is 600 - 151 - 2 = 447 and r.h is
// 600 - 100 + 2 - 447 = 55, before clipping.
EngPixelRect PixelRectOfArea(const Dimension& a, int margin) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EngWindowVirtualToPixels(a.x, a.y, &x0, &y0);
    EngWindowVirtualToPixels(a.x + a.w, a.y + a.h, &x1, &y1);
    EngPixelRect r;
    r.x = (int)std::floor(x0) - margin;
    r.y = eng_main_window_height - (int)std::ceil(y1) - margin;
    r.w = (int)std::ceil(x1) + margin - r.x;
    r.h = eng_main_window_height - (int)std::floor(y0) + margin - r.y;
    return r.ClippedTo(eng_main_window_width, eng_main_window_height);
}

// Unlike Forget, this also clears cannot_keep, the mark a failed Keep leaves.
void KeptScreen::Release() {
    kept = cannot_keep = 0;
    still.Forget();
}

void KeptScreen::Forget() {
    if (!still.IsKept()) return;
    kept = 0;
    still.Forget();
}

// Counts of 3 and 3 owe a part, 3 and 2 the whole. What is owed adds up over calls until PartOnly
// clears it.
void KeptScreen::Counted(long requests, long part_requests, char other_change) {
    if (other_change || requests != part_requests)
        whole_owed = 1;
    else if (part_requests > 0)
        part_owed = 1;
}

char KeptScreen::PartOnly(char allowed) {
    // With nothing owed, the answer still is 1 unless the last frame was whole.
    const char part_only = allowed && !whole_owed && (part_owed || last != FRAME_WHOLE);
    // Cleared even when the answer is 0, so the caller must then draw the whole frame.
    part_owed = whole_owed = 0;
    return part_only;
}

char KeptScreen::BuffersChanged() {
    if (generation == EngDeviceBuffersGeneration()) return 0;
    generation = EngDeviceBuffersGeneration();
    Whole();
    return 1;
}

// The 0 returned lets Keep pass it on as its own failure.
char KeptScreen::Whole() {
    kept = 0;
    last = FRAME_WHOLE;
    return 0;
}

char KeptScreen::KeptAt(const EngPixelRect* rects, int count) const {
    if (!kept || !still.IsKept() || kept_w != eng_main_window_width || kept_h != eng_main_window_height ||
        count != kept_count)
        return 0;
    // The same rectangles in another order do not match.
    for (int i = 0; i < count; i++)
        if (rects[i] != kept_rects[i]) return 0;
    return 1;
}

char KeptScreen::PresentPart(const EngPixelRect* rects, int count) {
    last = FRAME_PART;
    shown = rects[0];
    // rects[0] is read unchecked, so count must be at least 1.
    EngDevicePresentOnlyRect(rects[0]);
    if (count > 1) EngDevicePresentAlsoRect(rects[1]);
    return 1;
}

char KeptScreen::Keep(const EngPixelRect* rects, int count) {
    if (count < 1 || count > kMostParts) return Whole();
    for (int i = 0; i < count; i++)
        if (rects[i].IsEmpty()) return Whole();
    // Only the parts' rectangles are ever put back: only they are kept.
    kept = still.KeepParts(eng_main_window_width, eng_main_window_height, 0, rects, count);
    if (!kept) {
        cannot_keep = 1;
        return Whole();
    }
    // KeptAt compares against these copies and the window size.
    for (int i = 0; i < count; i++) kept_rects[i] = rects[i];
    kept_count = count;
    kept_w = eng_main_window_width;
    kept_h = eng_main_window_height;
    return 1;
}

char KeptScreen::PresentKept() {
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    last = FRAME_KEPT;
    shown = all;
    EngDevicePresentOnlyRect(all);
    return 1;
}
