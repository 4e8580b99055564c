// The screens drawn again only within a blinking caret's rectangle.
#include "Game/CaretRedraw.h"

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/MenuTitleRedraw.h"

namespace {

// Pixels added round the caret's bar: its smoothed edges.
const int kCaretRedrawMarginPixels = 2;

}  // namespace

CaretRedraw::CaretRedraw(Game* game) : game(game) {}

void CaretRedraw::Release() {
    kept = cannot_keep = 0;
    still.Forget();
}

void CaretRedraw::Ticked(long requests, char other_change) {
    const long blinks = MWinButton::TextEditBlinkRequests() - seen_blink_requests;
    seen_blink_requests += blinks;
    if (other_change || requests != blinks)
        whole_owed = 1;
    else if (blinks > 0)
        caret_owed = 1;
}

char CaretRedraw::Whole() {
    kept = 0;
    last = FRAME_WHOLE;
    return 0;
}

char CaretRedraw::Draw(char allowed) {
    // A frame after nothing changed (a loop that draws every pass) shows
    // the same picture: after the caret's own frames it is drawn as one.
    const char caret_only = allowed && !whole_owed && (caret_owed || last != FRAME_WHOLE);
    caret_owed = whole_owed = 0;
    // The window's buffers changed (a resize, another display, a new
    // device): the screen is drawn whole and kept again later.
    if (generation != EngDeviceBuffersGeneration()) {
        generation = EngDeviceBuffersGeneration();
        return Whole();
    }
    if (!caret_only || cannot_keep || !EngDeviceCanPresentRect()) return Whole();
    // Frames the loop draws for input or a window event are whole.
    if (eng_main_program && eng_main_program->ConstantFrameRateLoopDrawingForAWhile()) return Whole();
    if (kept && still.IsKept() && kept_w == eng_main_window_width && kept_h == eng_main_window_height &&
        still.Restore(kept_rect)) {
        MWinButton::TextEditRenderCaretAlone();
        last = FRAME_PART;
        shown = kept_rect;
        EngDevicePresentOnlyRect(kept_rect);
        return 1;
    }
    return KeepScreen();
}

// The first frame of the blinks: the screen without its caret is drawn and
// kept, the caret drawn over it, and the whole window shown with the back
// buffer left as it is.
char CaretRedraw::KeepScreen() {
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    MWinButton::TextEditForgetCaret();
    MWinButton::TextEditLeaveOutCaret(1);
    game->RenderMWinOn();
    MWinButton::TextEditLeaveOutCaret(0);
    Dimension area;
    const EngPixelRect rect = MWinButton::TextEditCaretArea(&area) ? PixelRectOfArea(area, kCaretRedrawMarginPixels) : EngPixelRect();
    kept = !rect.IsEmpty() && still.KeepColour(all.w, all.h);
    // No caret, or no off-screen picture on this renderer: a whole frame.
    if (!kept && !rect.IsEmpty()) cannot_keep = 1;
    MWinButton::TextEditRenderCaretAlone();
    last = kept ? FRAME_KEPT : FRAME_WHOLE;
    if (!kept) return 1;
    kept_rect = rect;
    kept_w = all.w;
    kept_h = all.h;
    shown = all;
    EngDevicePresentOnlyRect(all);
    return 1;
}
