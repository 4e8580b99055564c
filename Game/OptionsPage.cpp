// The options screen as seen from its pages.
#include "Game/OptionsPage.h"

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/ScreenIds.h"
#include "Game/UserClass.h"

// Finds the options screen's host through the game's screen set and hands it a page's controls to
// lay out; a null on the way drops the request.
OptionsPageHost* OptionsPageGetHost(Game* game) {
    GameScreens* screens = game ? game->GetGameScreens() : nullptr;
    return screens ? screens->OptionsHost() : nullptr;
}

void OptionsPageMoveButtons(Game* game, MWinButton* first, MWinButton* title, MWinButton* back) {
    if (OptionsPageHost* host = OptionsPageGetHost(game)) host->MoveButtons(first, title, back);
}

void OptionsPageMoveButtons(MWinScreens* screens, MWinButton* first, MWinButton* title, MWinButton* back) {
    // The cast gives null for a null pointer as well as for a set of another class, and the page
    // then stays unmoved.
    auto* set = dynamic_cast<GameScreens*>(screens);
    if (!set) return;
    if (OptionsPageHost* host = set->OptionsHost()) host->MoveButtons(first, title, back);
}

char OptionsPageIsShown(Game* game, int page) {
    if (!game || !game->GetMWin() || !game->GetMWin()->IsOn()) return 0;
    if (game->GetMWin()->GetCurrentScreen() != SCREEN_OPTIONS) return 0;
    UserClass* user = game->GetUser();
    return user && user->info.options_page == page ? 1 : 0;
}
