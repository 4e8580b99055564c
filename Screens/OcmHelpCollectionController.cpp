// The OcmHelp layout.
#include "Screens/OcmHelpCollectionController.h"

#include "Screens/FramedLayout.h"

using L = OcmHelpCollectionController;
const ScreenControlRow<L> L::kControls[5] = {
    {&L::bg, FramedBg()},
    {&L::title, FramedTitle("Online Challenge Mode")},
    {&L::help, {"Help", MWIN_BUTTON_SCRIPT, "Black", "", 34.57f, 96.57f, 570.85f, 341.16f}},
    {&L::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&L::help_title,
     {"HelpTitle", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "HELP & RULES", 205.29f, 73.87f, 229.42f, 18,
      kFramedHeadingStyle}},
};
