// The Challenge layout.
#include "Screens/ChallengeCollectionController.h"

namespace {


}  // namespace

using ChallengeL = ChallengeCollectionController;
// Places the choice between an online and a local network game. Both buttons share the frame's
// centre line: 230 + 180 / 2 and 160 + 320 / 2 are 320. The size must match the class declaration.
const ScreenControlRow<ChallengeL> ChallengeL::kControls[5] = {
    {&ChallengeL::frame1, {"Frame1", MWIN_BUTTON_PUSH, "Back1", "", 160, 27.9f, 320, 430}},
    {&ChallengeL::title, {"Title", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Challenge", 160, 32, 320, 28}},
    {&ChallengeL::online_game, {"OnlineGame", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Online Game", 230, 217.5f, 180, 45}},
    {&ChallengeL::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 570, 445, 60, 25}},
    {&ChallengeL::local_game, {"LocalGame", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Local Network Game", 230, 285, 180, 45}},
};
