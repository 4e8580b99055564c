// Shared helpers of the deck screens.
#include "DeckEditor/DeckScreens.h"

#include "Engine/MWin/MWin.h"
#include "Engine/Platform/EngLaunchApp_LNX.h"
#include "Game/Game.h"
#include "Game/GameLinks.h"
#include "Game/GameTime.h"
#include "Game/UserClass.h"

CardsGameLink* DeckScreensLink(Game* game) { return game ? game->GetLinks() : nullptr; }

UserInfo* DeckScreensUserInfo(Game* game)
{
    return game && game->GetUser() && game->GetUser()->IsLoaded() ? &game->GetUser()->info : nullptr;
}

void DeckScreensLeave(Game* game)
{
    if (!game || !game->GetMWin()) return;
    MWin* mwin = game->GetMWin();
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
