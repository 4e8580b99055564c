// The Bonus2 layout.
#include "Screens/Bonus2CollectionController.h"

namespace {

const ScreenTextStyle kBg = {"Main", 1, 1, 1, 0.7f, 1.8f, 2.3f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kTitle = {"Main", 1, 1, 1, 0.7f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const float kWhite[4] = {1, 1, 1, 1};
const float kTitleColour[4] = {1, 1, 1, 0.8f};

}  // namespace

using L = Bonus2CollectionController;
const ScreenControlRow<L> L::kControls[6] = {
    {&L::bg,
     {"Bg", MWIN_BUTTON_PUSH, "Back1", "", 29.57f, 64.89f, 580.85f, 376.43f,
      kBg, nullptr, 0, nullptr, kWhite}},
    {&L::title,
     {"Title", MWIN_BUTTON_PUSH, "Back1", "Bonus Solitaires!", 29.57f, 11.74f, 580.85f, 50,
      kTitle, nullptr, 0, nullptr, kTitleColour}},
    {&L::text, {"Text", MWIN_BUTTON_SCRIPT, "Black", "", 150.87f, 79.7f, 338.25f, 160.36f}},
    {&L::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&L::invite_friends,
     {"Invite Friends", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Invite Friends", 248.6f, 248.47f, 142.8f, 26.53f}},
    {&L::email,
     {"Email", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "I don't use Facebook", 459.72f, 248.47f, 142.8f, 26.53f}},
};

void BonusInviteViaFacebookCB() {}
