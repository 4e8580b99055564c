// The menus drawn again only within the rectangle of the one control that
// changes by itself.
#include "Game/MenuPartRedraw.h"

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Screens/HelpCC.h"
#include "Screens/MainCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

// Pixels added round the control: its picture's smoothed edges.
const int kMenuPartRedrawMarginPixels = 2;

}  // namespace

MenuPartRedraw::MenuPartRedraw(Game* game, MenuPart part) : game(game), part(part) {}

MWinButton* MenuPartRedraw::Control(long* requests) const {
    *requests = seen_part_requests;
    if (game->GetState() != GAME_STATE_MENUS || !game->IsToolkitOn()) return nullptr;
    if (part == MENU_PART_TITLE) {
        MainCC* menu = game->CurrentScreen() == SCREEN_MAIN
                           ? game->GetSolScreens()->GetControllerAs<MainCC>(SCREEN_MAIN)
                           : nullptr;
        if (!menu) return nullptr;
        *requests = menu->TitleRenderRequests();
        return menu->GetTitleControl();
    }
    HelpCC* rules = game->GetSolScreens()->GetControllerAs<HelpCC>(SCREEN_HELP);
    MWinButton* tutorial = rules ? rules->GetTutorialControl() : nullptr;
    if (!tutorial || !tutorial->IsAlive() || !tutorial->IsShown()) return nullptr;
    *requests = rules->TutorialRenderRequests();
    return tutorial;
}

void MenuPartRedraw::Ticked(long requests, char other_change) {
    long part_total = 0;
    // Away from the control's screen its kept picture (a whole window's
    // colour) is freed; the next run keeps the screen again.
    if (!Control(&part_total)) Forget();
    const long part_requests = part_total - seen_part_requests;
    seen_part_requests = part_total;
    Counted(requests, part_requests, other_change);
}

// The control when it alone is to be drawn: no popup over the screen, no
// frames the loop draws for input or a window event, and a display that
// can show a part of a frame.
MWinButton* MenuPartRedraw::ControlAlone() const {
    long requests = 0;
    MWinButton* control = Control(&requests);
    MWin* mwin = game->GetMWin();
    if (!control || !control->IsAlive() || !mwin || mwin->PopupIsOn()) return nullptr;
    if (eng_main_program && eng_main_program->ConstantFrameRateLoopDrawingForAWhile()) return nullptr;
    return !CannotKeep() && EngDeviceCanPresentRect() ? control : nullptr;
}

char MenuPartRedraw::Draw(char allowed) {
    // A tick that left the control's picture as it was draws the same
    // picture as the control's frames before it.
    const char part_only = PartOnly(allowed);
    if (BuffersChanged()) return 0;
    MWinButton* control = part_only ? ControlAlone() : nullptr;
    Dimension area;
    if (control) control->GetArea(&area, 0);
    const EngPixelRect rect = control ? PixelRectOfArea(area, kMenuPartRedrawMarginPixels) : EngPixelRect();
    if (rect.IsEmpty()) return Whole();
    MWin* mwin = game->GetMWin();
    if (RestoreKept(rect)) {
        mwin->RenderButtonAlone(control);
        return PresentPart(rect);
    }
    // The first frame of the run: the screen without the control is kept,
    // the control drawn over it, and the whole window shown.
    game->RenderMWinOn(control);
    if (!Keep(rect)) return 0;
    mwin->RenderButtonAlone(control);
    return PresentKept();
}
