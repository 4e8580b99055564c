// The Bonus2 layout.
#include "Screens/Bonus2CollectionController.h"

#include "Screens/FramedLayout.h"

using L = Bonus2CollectionController;
const ScreenControlRow<L> L::kControls[6] = {
    {&L::bg, FramedBg()},
    {&L::title, FramedTitle("Bonus Solitaires!")},
    {&L::text, {"Text", MWIN_BUTTON_SCRIPT, "Black", "", 150.87f, 79.7f, 338.25f, 160.36f}},
    {&L::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&L::invite_friends,
     {"Invite Friends", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Invite Friends", 248.6f, 248.47f, 142.8f, 26.53f}},
    {&L::email,
     {"Email", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "I don't use Facebook", 459.72f, 248.47f, 142.8f, 26.53f}},
};

void BonusInviteViaFacebookCB() {}
