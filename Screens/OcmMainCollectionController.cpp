// The OcmMain layout.
#include "Screens/OcmMainCollectionController.h"

#include "Screens/FramedLayout.h"

namespace {

// Lays out the challenge window as a table of rows over the shared frame: a line of choices at the
// top, the results and the standings side by side below it, and the command buttons along the
// bottom. The styles here serve the two panels and the two field labels, and stand above the table
// that uses them.
const ScreenTextStyle kOcmMainSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kOcmMainRight = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_RIGHT};

}  // namespace

using OcmMainL = OcmMainCollectionController;
// Both panels start at 149.37 and are 259.56 high, so they end level at 408.93; change them
// together. "Update" lies inside the standings panel, ending at 402.45, and has to move with it.
const ScreenControlRow<OcmMainL> OcmMainL::kControls[16] = {
    {&OcmMainL::bg, FramedBg()},
    {&OcmMainL::title, FramedTitle("Online Challenge Mode")},
    {&OcmMainL::standings, {"Standings", MWIN_BUTTON_PUSH, "Black", "", 280.31f, 149.37f, 312.91f, 259.56f, kOcmMainSmall}},
    {&OcmMainL::help, {"Help", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Help & Rules", 29.57f, 446.86f, 126.16f, 26.53f}},
    {&OcmMainL::play_game,
     {"PlayGame", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Start Game 1 of 20", 179.38f, 446.86f, 161.95f, 26.53f}},
    {&OcmMainL::end_game, {"EndGame", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "End Game", 364.98f, 446.86f, 95.63f, 26.53f}},
    {&OcmMainL::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Main Menu", 484.26f, 446.86f, 126.16f, 26.53f}},
    {&OcmMainL::sol_text,
     {"SolText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Solitaire:", 300.75f, 80.07f, 65.75f, 24,
      kOcmMainRight}},
    {&OcmMainL::sol, {"Sol", MWIN_BUTTON_LIST, "Back3", "Row 1", 370.96f, 80.07f, 179.15f, 24}},
    {&OcmMainL::comp_text,
     {"CompText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Competition:", 41.08f, 80.07f, 84.11f, 24,
      kOcmMainRight}},
    {&OcmMainL::comp, {"Comp", MWIN_BUTTON_PUSH, "Back3", "None", 129.23f, 80.07f, 151.38f, 24}},
    {&OcmMainL::standings_title,
     {"StandingsTitle", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "ONLINE STANDINGS", 280.31f, 131.67f, 312.91f, 18,
      kFramedHeadingStyle}},
    {&OcmMainL::add_sol, {"AddSol", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Add", 556.13f, 80.07f, 43.79f, 24}},
    {&OcmMainL::results, {"Results", MWIN_BUTTON_PUSH, "Black", "", 46.78f, 149.37f, 189.61f, 259.56f, kOcmMainSmall}},
    {&OcmMainL::results_title,
     {"ResultsTitle", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "GAME RESULTS", 46.78f, 131.67f, 189.61f, 18,
      kFramedHeadingStyle}},
    {&OcmMainL::update, {"Update", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Update", 523.58f, 380.19f, 65.44f, 22.26f}},
};
