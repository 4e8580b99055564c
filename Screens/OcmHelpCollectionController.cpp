// The OcmHelp layout.
#include "Screens/OcmHelpCollectionController.h"

#include "Screens/FramedLayout.h"

using OcmHelpL = OcmHelpCollectionController;
// Places the help window's controls inside the shared frame: the heading ends at 73.87 + 18 =
// 91.87, just above the script area at 96.57, and the button with id "Ok" reads "Back".
const ScreenControlRow<OcmHelpL> OcmHelpL::kControls[5] = {
    {&OcmHelpL::bg, FramedBg()},
    {&OcmHelpL::title, FramedTitle("Online Challenge Mode")},
    {&OcmHelpL::help, {"Help", MWIN_BUTTON_SCRIPT, "Black", "", 34.57f, 96.57f, 570.85f, 341.16f}},
    {&OcmHelpL::ok, {"Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 268.68f, 446.86f, 102.63f, 26.53f}},
    {&OcmHelpL::help_title,
     {"HelpTitle", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "HELP & RULES", 205.29f, 73.87f, 229.42f, 18,
      kFramedHeadingStyle}},
};
