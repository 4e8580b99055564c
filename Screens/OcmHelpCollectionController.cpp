// The OcmHelp layout.
#include "Screens/OcmHelpCollectionController.h"

namespace {

const ScreenTextStyle kBg = {"Main", 1, 1, 1, 0.7f, 1.8f, 2.3f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kTitle = {"Main", 1, 1, 1, 0.7f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kHeading = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const float kWhite[4] = {1, 1, 1, 1};
const float kTitleColour[4] = {1, 1, 1, 0.8f};

}  // namespace

using L = OcmHelpCollectionController;
const ScreenControlRow<L> L::kControls[5] = {
    {&L::bg,
     {"Bg", MWIN_BUTTON_PUSH, "Back1", "", 29.57f, 64.89f, 580.85f, 376.43f,
      kBg, nullptr, 0, nullptr, kWhite}},
    {&L::title,
     {"Title", MWIN_BUTTON_PUSH, "Back1", "Online Challenge Mode", 29.57f, 11.74f, 580.85f, 50,
      kTitle, nullptr, 0, nullptr, kTitleColour}},
    {&L::help, {"Help", MWIN_BUTTON_SCRIPT, "Black", "", 34.57f, 96.57f, 570.85f, 341.16f}},
    {&L::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&L::help_title,
     {"HelpTitle", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "HELP & RULES", 205.29f, 73.87f, 229.42f, 18,
      kHeading}},
};
