// The Bonus2 layout.
#include "Screens/Bonus2CollectionController.h"

#include "Screens/FramedLayout.h"

using Bonus2L = Bonus2CollectionController;
// Describes a framed page as six rows, each tying a member pointer to its control's name, look,
// text and place; the class goes through the same rows to add the controls to a window and to
// clear their pointers.
const ScreenControlRow<Bonus2L> Bonus2L::kControls[6] = {
    {&Bonus2L::bg, FramedBg()},
    {&Bonus2L::title, FramedTitle("Bonus Solitaires!")},
    {&Bonus2L::text, {"Text", MWIN_BUTTON_SCRIPT, "Black", "", 150.87f, 79.7f, 338.25f, 160.36f}},
    {&Bonus2L::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&Bonus2L::invite_friends,
     {"Invite Friends", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Invite Friends", 248.6f, 248.47f, 142.8f, 26.53f}},
    {&Bonus2L::email,
     {"Email", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "I don't use Facebook", 459.72f, 248.47f, 142.8f, 26.53f}},
};

void BonusInviteViaFacebookCB() {}
