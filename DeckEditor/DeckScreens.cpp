// Shared helpers of the deck screens.
#include "DeckEditor/DeckScreens.h"

#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Platform/EngLaunchApp_LNX.h"
#include "Game/Game.h"
#include "Game/GameLinks.h"
#include "Game/GameTime.h"
#include "Game/UserClass.h"
#include "Game/ScreenLayout.h"

// Gives the deck screens null-tolerant access to the game's objects and wraps their slow or
// failing steps. Generation goes through DeckScreensWithNotice, so the player sees a text before
// the program blocks. File choice goes through one replaceable function pointer shared by all
// callers.
CardsGameLink* DeckScreensLink(Game* game) { return game ? game->GetLinks() : nullptr; }

UserInfo* DeckScreensUserInfo(Game* game)
{
    // The result points into the user object, which keeps ownership.
    return game && game->GetUser() && game->GetUser()->IsLoaded() ? &game->GetUser()->info : nullptr;
}

void DeckScreensLeave(Game* game)
{
    if (!game || !game->GetMWin()) return;
    MWin* mwin = game->GetMWin();
    // During a game the screens are ended before the game clock resumes; in other states only one
    // screen is left.
    if (game->GetState() == GAME_STATE_PLAYING) {
        mwin->EndScreens(1);
        if (game->GetGameTime()) game->GetGameTime()->ResumeGame();
        return;
    }
    mwin->GoBackToPreviousScreen();
}

namespace {

char DesktopChooser(const char* title, const char* folder, DeckChooseKind kind, std::string* out)
{
    return EngChooseFile_LNX(title, folder, "bmp;jpg;tga", kind == DECK_CHOOSE_PROGRAM, out);
}

// Returns a reference to the one static pointer, so DeckScreensSetChooser can assign through it.
// Passing null there restores the desktop chooser.
DeckScreensChooser& Chooser()
{
    static DeckScreensChooser chooser = DesktopChooser;
    return chooser;
}

}  // namespace

void DeckScreensSetChooser(DeckScreensChooser chooser) { Chooser() = chooser ? chooser : DesktopChooser; }

char DeckScreensChooseFile(const char* title, const char* folder, DeckChooseKind kind, std::string* out)
{
    return Chooser()(title, folder, kind, out);
}

void DeckScreensWithNotice(CardsGameLink* link, const char* token, const std::function<void()>& work)
{
    // Without a link the work is not run at all; when only the notice fails to show, it still
    // runs.
    if (!link) return;
    const char shown = link->PopupNotice(EngLanguagesGetStringIfExists(token, token));
    if (shown) {
        link->RenderAndSwapBuffers();
        link->RenderAndSwapBuffers();
    }
    work();
    if (shown) link->PopupTurnOff();
}

void DeckScreensGenerateDeckIfNeeded(CardsGameLink* link, const char* token)
{
    LoadCards* lc = link ? link->GetLoadCards() : nullptr;
    // The call with 1 only decides whether a notice and the real call with 0 follow.
    if (!lc || !lc->GenerateDeckIfNeeded(1, 0)) return;
    DeckScreensWithNotice(link, token, [lc] { lc->GenerateDeckIfNeeded(0, 0); });
}

char DeckScreensAddRows(MWinWindow* window, const ScreenControl* rows, int count, MWinButton** out)
{
    // Cleared before the window test, so all count entries can be read even after a failure.
    for (int i = 0; i < count; i++) out[i] = nullptr;
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    char ok = 1;
    for (int i = 0; i < count; i++) {
        out[i] = ScreensAddControl(window, rows[i]);
        if (!out[i]) ok = 0;
    }
    if (!ok) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add button(s) to window");
    return ok;
}
