// The screens drawn again only within a blinking caret's rectangle.
#include "Game/CaretRedraw.h"

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"

namespace {

// Pixels added round the caret's bar: its smoothed edges.
const int kCaretRedrawMarginPixels = 2;

}  // namespace

CaretRedraw::CaretRedraw(Game* game) : game(game) {}

void CaretRedraw::Ticked(long requests, char other_change) {
    // Away from the screen whose caret it was, the kept picture is freed;
    // the next blink keeps the screen again.
    if (CaretScreen() != kept_screen) Forget();
    const long blinks = MWinButton::TextEditBlinkRequests() - seen_blink_requests;
    seen_blink_requests += blinks;
    Counted(requests, blinks, other_change);
}

// The screen shown over which a caret may blink; -1 with no screen.
int CaretRedraw::CaretScreen() const {
    MWin* mwin = game->GetMWin();
    return game->IsToolkitOn() && mwin ? (int)mwin->GetCurrentScreen() : -1;
}

char CaretRedraw::Draw(char allowed) {
    const char caret_only = PartOnly(allowed);
    if (BuffersChanged()) return 0;
    if (!caret_only || CannotKeep() || !EngDeviceCanPresentRect()) return Whole();
    // Frames the loop draws for input or a window event are whole.
    if (eng_main_program && eng_main_program->ConstantFrameRateLoopDrawingForAWhile()) return Whole();
    if (RestoreKept(KeptRect())) {
        MWinButton::TextEditRenderCaretAlone();
        return PresentPart(KeptRect());
    }
    return KeepScreen();
}

// The first frame of the blinks: the screen without its caret is drawn and
// kept, the caret drawn over it, and the whole window shown.
char CaretRedraw::KeepScreen() {
    MWinButton::TextEditForgetCaret();
    MWinButton::TextEditLeaveOutCaret(1);
    game->RenderMWinOn();
    MWinButton::TextEditLeaveOutCaret(0);
    Dimension area;
    const EngPixelRect rect = MWinButton::TextEditCaretArea(&area) ? PixelRectOfArea(area, kCaretRedrawMarginPixels) : EngPixelRect();
    // No caret, or no off-screen picture on this renderer: a whole frame.
    const char kept = Keep(rect);
    kept_screen = CaretScreen();
    MWinButton::TextEditRenderCaretAlone();
    return kept ? PresentKept() : 1;
}
