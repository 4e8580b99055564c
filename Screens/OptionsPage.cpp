// The option pages' way to the Options frame.
#include "Screens/OptionsPage.h"

#include "Engine/MWin/MWinCollectionController.h"
#include "Screens/SolScreens.h"

void OptionsPageMoveButtons(MWinScreens* screens, MWinButton* first, MWinButton* title, MWinButton* back) {
    auto* sol = dynamic_cast<SolScreens*>(screens);
    if (!sol) return;
    if (auto* frame = sol->GetControllerAs<OptionsPageFrame>(SCREEN_OPTIONS)) frame->MoveButtons(first, title, back);
}
