// The options screen as seen from its pages.
#include "Screens/OptionsPage.h"

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Screens/SolScreens.h"

OptionsPageHost* OptionsPageGetHost(Game* game) {
    SolScreens* screens = game ? game->GetSolScreens() : nullptr;
    return screens ? screens->GetControllerAs<OptionsPageHost>(SCREEN_OPTIONS) : nullptr;
}

void OptionsPageMoveButtons(Game* game, MWinButton* first, MWinButton* title, MWinButton* back) {
    if (OptionsPageHost* host = OptionsPageGetHost(game)) host->MoveButtons(first, title, back);
}

void OptionsPageMoveButtons(MWinScreens* screens, MWinButton* first, MWinButton* title, MWinButton* back) {
    // The cast gives null both for a null set and for a screen set of another kind, so such a page
    // is left where it stands.
    auto* sol = dynamic_cast<SolScreens*>(screens);
    if (!sol) return;
    if (OptionsPageHost* host = sol->GetControllerAs<OptionsPageHost>(SCREEN_OPTIONS))
        host->MoveButtons(first, title, back);
}

// The screen must be on and current before the page is compared. The page number comes from the
// user's settings, not from the controls in the window, so without a user no page counts as shown.
char OptionsPageIsShown(Game* game, int page) {
    if (!game || !game->GetMWin() || !game->GetMWin()->IsOn()) return 0;
    if (game->GetMWin()->GetCurrentScreen() != SCREEN_OPTIONS) return 0;
    UserClass* user = game->GetUser();
    return user && user->info.options_page == page ? 1 : 0;
}
