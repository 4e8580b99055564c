// The main menu drawn again only within its fading title's rectangle.
#include "Game/MenuTitleRedraw.h"

#include <cmath>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Screens/MainCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

// Pixels added round the title's control: its picture's smoothed edges.
const int kMenuTitleRedrawMarginPixels = 2;

}  // namespace

MenuTitleRedraw::MenuTitleRedraw(Game* game) : game(game) {}

void MenuTitleRedraw::Release() {
    kept = cannot_keep = 0;
    still.Forget();
}

MainCC* MenuTitleRedraw::Menu() const {
    if (game->GetState() != GAME_STATE_MENUS || game->CurrentScreen() != SCREEN_MAIN) return nullptr;
    return game->GetSolScreens()->GetControllerAs<MainCC>(SCREEN_MAIN);
}

void MenuTitleRedraw::Ticked(long requests, char other_change) {
    MainCC* menu = Menu();
    // Away from the menu its kept picture (a whole window's colour) is
    // freed; the next fade keeps the menu again.
    if (!menu && still.IsKept()) {
        kept = 0;
        still.Forget();
    }
    const long title = menu ? menu->TitleRenderRequests() : seen_title_requests;
    const long title_requests = title - seen_title_requests;
    seen_title_requests = title;
    if (other_change || requests != title_requests)
        whole_owed = 1;
    else if (title_requests > 0)
        title_owed = 1;
}

// The title's control when it alone is to be drawn: no popup over the
// menu, no frames the loop draws for input or a window event, and a display
// that can show a part of a frame.
MWinButton* MenuTitleRedraw::TitleAlone() const {
    MainCC* menu = Menu();
    MWinButton* title = menu ? menu->GetTitleControl() : nullptr;
    MWin* mwin = game->GetMWin();
    if (!title || !title->IsAlive() || !mwin || mwin->PopupIsOn()) return nullptr;
    if (eng_main_program && eng_main_program->ConstantFrameRateLoopDrawingForAWhile()) return nullptr;
    return !cannot_keep && EngDeviceCanPresentRect() ? title : nullptr;
}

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

char MenuTitleRedraw::Draw() {
    // A frame after nothing changed (a loop that draws every pass, a tick of
    // the fade that left the title's step as it was) shows the same
    // picture: after the title's own frames it is drawn as one of them.
    const char title_only = !whole_owed && (title_owed || last != FRAME_WHOLE);
    title_owed = whole_owed = 0;
    // The window's buffers changed (a resize, another display, a new
    // device): the menu is drawn whole and kept again later.
    if (generation != EngDeviceBuffersGeneration()) {
        generation = EngDeviceBuffersGeneration();
        kept = 0;
        last = FRAME_WHOLE;
        return 0;
    }
    MWinButton* title = title_only ? TitleAlone() : nullptr;
    Dimension area;
    if (title) title->GetArea(&area, 0);
    const EngPixelRect rect = title ? PixelRectOfArea(area, kMenuTitleRedrawMarginPixels) : EngPixelRect();
    if (rect.IsEmpty()) {
        kept = 0;
        last = FRAME_WHOLE;
        return 0;
    }
    MWin* mwin = game->GetMWin();
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    if (kept && still.IsKept() && kept_w == all.w && kept_h == all.h && rect.x == kept_rect.x &&
        rect.y == kept_rect.y && rect.w == kept_rect.w && rect.h == kept_rect.h && still.Restore(rect)) {
        mwin->RenderButtonAlone(title);
        last = FRAME_PART;
        shown = rect;
        EngDevicePresentOnlyRect(rect);
        return 1;
    }
    // The first frame of the fade: the menu without its title is kept, the
    // title drawn over it, and the whole window shown with the back buffer
    // left as it is.
    game->RenderMWinOn(title);
    kept = still.KeepColour(all.w, all.h);
    if (!kept) {
        // No off-screen picture on this renderer: whole frames from now on.
        cannot_keep = 1;
        last = FRAME_WHOLE;
        return 0;
    }
    kept_rect = rect;
    kept_w = all.w;
    kept_h = all.h;
    mwin->RenderButtonAlone(title);
    last = FRAME_KEPT;
    shown = all;
    EngDevicePresentOnlyRect(all);
    return 1;
}
