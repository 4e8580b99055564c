// The main menu drawn again only within its fading title's rectangle.
#include "Game/MenuTitleRedraw.h"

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

MainCC* MenuTitleRedraw::Menu() const {
    if (game->GetState() != GAME_STATE_MENUS || game->CurrentScreen() != SCREEN_MAIN) return nullptr;
    return game->GetSolScreens()->GetControllerAs<MainCC>(SCREEN_MAIN);
}

void MenuTitleRedraw::Ticked(long requests, char other_change) {
    MainCC* menu = Menu();
    // Away from the menu its kept picture (a whole window's colour) is
    // freed; the next fade keeps the menu again.
    if (!menu) Forget();
    const long title = menu ? menu->TitleRenderRequests() : seen_title_requests;
    const long title_requests = title - seen_title_requests;
    seen_title_requests = title;
    Counted(requests, title_requests, other_change);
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
    return !CannotKeep() && EngDeviceCanPresentRect() ? title : nullptr;
}

char MenuTitleRedraw::Draw() {
    // A tick of the fade that left the title's step as it was draws the
    // same picture as the title's frames before it.
    const char title_only = PartOnly(1);
    if (BuffersChanged()) return 0;
    MWinButton* title = title_only ? TitleAlone() : nullptr;
    Dimension area;
    if (title) title->GetArea(&area, 0);
    const EngPixelRect rect = title ? PixelRectOfArea(area, kMenuTitleRedrawMarginPixels) : EngPixelRect();
    if (rect.IsEmpty()) return Whole();
    MWin* mwin = game->GetMWin();
    if (RestoreKept(rect)) {
        mwin->RenderButtonAlone(title);
        return PresentPart(rect);
    }
    // The first frame of the fade: the menu without its title is kept, the
    // title drawn over it, and the whole window shown.
    game->RenderMWinOn(title);
    if (!Keep(rect)) return 0;
    mwin->RenderButtonAlone(title);
    return PresentKept();
}
