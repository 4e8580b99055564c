// The menus drawn again only within the rectangles of the controls that
// change by themselves.
#include "Game/MenuPartRedraw.h"

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/ScreenIds.h"

namespace {

// Pixels added round a control: its picture's smoothed edges.
const int kMenuPartRedrawMarginPixels = 2;

}  // namespace

MenuPartRedraw::MenuPartRedraw(Game* game) : game(game) {}

int MenuPartRedraw::Controls(MWinButton* out[]) const {
    if (game->GetState() != GAME_STATE_MENUS || !game->IsToolkitOn()) return 0;
    int n = 0;
    GameScreens* screens = game->GetGameScreens();
    MWinButton* title = game->CurrentScreen() == SCREEN_MAIN ? screens->MenuTitleControl() : nullptr;
    if (title) out[n++] = title;
    MWinButton* tutorial = screens->RulesTutorialControl();
    if (tutorial && tutorial->IsAlive() && tutorial->IsShown()) out[n++] = tutorial;
    return n;
}

long MenuPartRedraw::TitleRequests() const {
    GameScreens* screens = game->GetGameScreens();
    const long requests = screens ? screens->MenuTitleRequests() : -1;
    return requests >= 0 ? requests : seen_title_requests;
}

long MenuPartRedraw::TutorialRequests() const {
    GameScreens* screens = game->GetGameScreens();
    const long requests = screens ? screens->RulesTutorialRequests() : -1;
    return requests >= 0 ? requests : seen_tutorial_requests;
}

void MenuPartRedraw::Ticked(long requests, char other_change) {
    MWinButton* controls[kMostParts];
    // Away from the controls' screens the kept picture (a whole window's
    // colour) is freed; the next run keeps the screen again.
    if (Controls(controls) == 0) Forget();
    const long title = TitleRequests() - seen_title_requests;
    const long tutorial = TutorialRequests() - seen_tutorial_requests;
    seen_title_requests += title;
    seen_tutorial_requests += tutorial;
    title_changed |= title > 0;
    tutorial_changed |= tutorial > 0;
    Counted(requests, title + tutorial, other_change);
}

// The controls when they alone are to be drawn: no popup over the screen,
// no frames the loop draws for input or a window event, and a display that
// can show a part of a frame.
int MenuPartRedraw::ControlsAlone(MWinButton* out[]) const {
    const int n = Controls(out);
    MWin* mwin = game->GetMWin();
    if (n == 0 || !mwin || mwin->PopupIsOn()) return 0;
    for (int i = 0; i < n; i++)
        if (!out[i]->IsAlive()) return 0;
    if (eng_main_program && eng_main_program->ConstantFrameRateLoopDrawingForAWhile()) return 0;
    return !CannotKeep() && EngDeviceCanPresentRect() ? n : 0;
}

char MenuPartRedraw::Draw(char allowed) {
    // A tick that left the controls' pictures as they were draws the same
    // picture as their frames before it.
    const char part_only = PartOnly(allowed);
    if (BuffersChanged()) return 0;
    MWinButton* controls[kMostParts];
    const int n = part_only ? ControlsAlone(controls) : 0;
    EngPixelRect rects[kMostParts];
    for (int i = 0; i < n; i++) {
        Dimension area;
        controls[i]->GetArea(&area, 0);
        rects[i] = PixelRectOfArea(area, kMenuPartRedrawMarginPixels);
        if (rects[i].IsEmpty()) return Whole();
    }
    if (n == 0) return Whole();
    MWin* mwin = game->GetMWin();
    const char changed[kMostParts] = {n > 1 ? title_changed : (char)(title_changed | tutorial_changed),
                                      tutorial_changed};
    const char any = title_changed || tutorial_changed;
    title_changed = tutorial_changed = 0;
    // Only the controls that changed are drawn again and shown (all of them
    // on a frame after nothing did); the others stand as they were shown.
    EngPixelRect again[kMostParts];
    MWinButton* again_controls[kMostParts];
    int m = 0;
    for (int i = 0; i < n; i++)
        if (changed[i] || !any) {
            again[m] = rects[i];
            again_controls[m++] = controls[i];
        }
    if (KeptAt(rects, n) && RestoreWithin(again, m)) {
        for (int i = 0; i < m; i++) mwin->RenderButtonAlone(again_controls[i]);
        return PresentPart(again, m);
    }
    // The first frame of the run: the screen without the controls is kept,
    // the controls drawn over it, and the whole window shown.
    game->RenderMWinOn(controls[0], n > 1 ? controls[1] : nullptr);
    if (!Keep(rects, n)) return 0;
    for (int i = 0; i < n; i++) mwin->RenderButtonAlone(controls[i]);
    return PresentKept();
}
