// The Debug layout.
#include "Screens/DebugCollectionController.h"

namespace {

// Describes the debug settings window as a table that ties each control to a member pointer of its
// controller. Under the title a panel holds three groups, general, startup and playing, each with
// a heading at the left and captioned choice controls at the right; Done stands just below the
// panel.
const ScreenTextStyle kDebugTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kDebugLeft = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_LEFT};
// Differs from kDebugLeft only in alignment: captions run up against the choice at their right,
// group headings start at the left.
const ScreenTextStyle kDebugRight = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_RIGHT};

}  // namespace

using DebugL = DebugCollectionController;
// A caption ends where its choice begins: 250 + 90 and 210 + 130 both give 340, so a wider caption
// must start further left. Choices end at 565, within the panel's 570. Groups start 55 apart (75,
// 130, 185) and the playing rows follow at steps of 35; one more at 325 would end at 348, above
// the panel's bottom at 65 + 312 = 377. A new row also needs a member and a larger size here and
// in the class.
const ScreenControlRow<DebugL> DebugL::kControls[18] = {
    {&DebugL::title, {"Title", MWIN_BUTTON_PUSH, "Back1", "DEBUG SETTINGS", 70, 30, 500, 36, kDebugTitle}},
    {&DebugL::type_bg, {"TypeBg", MWIN_BUTTON_PUSH, "Back1", "", 70, 65, 500, 312}},
    {&DebugL::general_settings_text,
     {"GeneralSettingsText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "GENERAL SETTINGS", 85, 75, 140, 25,
      kDebugLeft}},
    {&DebugL::layouts_text, {"LayoutsText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Layouts", 250, 75, 90, 23, kDebugRight}},
    {&DebugL::layouts, {"Layouts", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, " ", 340, 75, 225, 23}},
    {&DebugL::startup_settings_text,
     {"StartupSettingsText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "STARTUP SETTINGS", 85, 130, 140, 25,
      kDebugLeft}},
    {&DebugL::new_game_text, {"NewGameText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "New Game", 250, 130, 90, 23, kDebugRight}},
    {&DebugL::new_game, {"NewGame", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, " ", 340, 130, 225, 23}},
    {&DebugL::playing_settings_text,
     {"PlayingSettingsText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "PLAYING SETTINGS", 85, 185, 140, 25,
      kDebugLeft}},
    {&DebugL::instant_anims_text,
     {"InstantAnimsText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Anims", 210, 185, 130, 23,
      kDebugRight}},
    {&DebugL::instant_anims, {"InstantAnims", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, " ", 340, 185, 225, 23}},
    {&DebugL::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Done", 265, 380, 110, 30}},
    {&DebugL::test_quick_moves_text,
     {"TestQuickMovesText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Test Quick Moves", 210, 220, 130, 23,
      kDebugRight}},
    {&DebugL::test_quick_moves, {"TestQuickMoves", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 340, 220, 225, 23}},
    {&DebugL::test_game_over_text,
     {"TestGameOverText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Test Game Over", 210, 255, 130, 23,
      kDebugRight}},
    {&DebugL::test_game_over, {"TestGameOver", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 340, 255, 225, 23}},
    {&DebugL::run_test_text, {"RunTestText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Run Test", 210, 290, 130, 23, kDebugRight}},
    {&DebugL::run_test, {"RunTest", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 340, 290, 225, 23}},
};
