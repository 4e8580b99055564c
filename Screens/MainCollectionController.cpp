// The main menu's control table.
#include "Screens/MainCollectionController.h"

namespace {

using MainL = MainCollectionController;
// Lays the main menu out as one table of rows, each tying a button pointer of the controller to an
// id, a kind, a texture, a starting text, a place and sometimes a text style. The controller
// passes the same table when it adds the controls to a window and when it clears its pointers, so
// a control is described once. Pictures, panels and plain texts are push buttons here too, such as
// "GameTitle".
constexpr MWinButtonType kMainPush = MWIN_BUTTON_PUSH;
constexpr const char* kMainDefault = MWIN_TEXBUT_DEFAULT;
constexpr const char* kMainNone = MWIN_TEXBUT_NONE;
// The bottom row, and the two hidden challenge buttons.
constexpr ScreenTextStyle kRow = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// The same as kRow but for 0.299 in place of 0.7.
constexpr ScreenTextStyle kFaint = {"Main", 1, 1, 1, 0.299f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};

}  // namespace

// Stands above kControls because the "GameTitle" row uses it: objects of one file that are
// initialised at run time are set up in the order they are defined.
const ScreenTextStyle MainL::kTitle = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_LEFT};

// The places are worked out by hand, so a wider button means moving its neighbours. The bottom row
// keeps 6 units between buttons: "Options" ends at 5 + 62 = 67 and "Videos" starts at 73. The two
// lists share a corner; "GamesFavs" ends at 100 + 295 = 395 to leave room for "Add" and "Remove"
// at 405.
const ScreenControlRow<MainL> MainL::kControls[25] = {
    {&MainL::sol_text_pic, {"SolTextPic", kMainPush, "Back1", "", 10, 4, 190, 46}},
    {&MainL::game_sel_bg, {"GameSelBg", kMainPush, kMainNone, "", 5, 49.9f, 200, 385.1f}},
    {&MainL::games, {"Games", MWIN_BUTTON_PANEL, kMainDefault, "", 10, 100, 190, 325}},
    {&MainL::games_favs, {"GamesFavs", MWIN_BUTTON_PANEL, kMainDefault, "", 10, 100, 190, 295}},
    {&MainL::favs_add, {"FavsAdd", kMainPush, kMainDefault, "Add", 10, 405, 85, 25}},
    {&MainL::favs_del, {"FavsDel", kMainPush, kMainDefault, "Remove", 115, 405, 85, 25}},
    {&MainL::tab, {"Tab", MWIN_BUTTON_CHOICE, kMainDefault, "Tab", 10, 60, 190, 30}},
    {&MainL::game_bg, {"GameBg", kMainPush, kMainNone, "", 205, 2, 430, 433}},
    {&MainL::game_title, {"GameTitle", kMainPush, kMainNone, "Klondike", 210, 11, 230, 30, kTitle}},
    {&MainL::game_div, {"GameDiv", kMainPush, "HorzLine", "", 207, 54, 426, 4}},
    {&MainL::challenge, {"Challenge", kMainPush, kMainDefault, "Challenge", 500, 425, 70, 20, kFaint}},
    {&MainL::ocm, {"OCM", kMainPush, kMainDefault, "OCM", 580, 425, 45, 20, kFaint}},
    {&MainL::type_bg, {"TypeBg", kMainPush, "Back2", "", 215, 105, 410, 320}},
    {&MainL::type, {"Type", MWIN_BUTTON_CHOICE, kMainDefault, "", 215, 65, 410, 30}},
    {&MainL::new_game, {"NewGame", kMainPush, kMainDefault, "New", 450, 10, 52, 35}},
    {&MainL::continue_game, {"ContinueGame", kMainPush, kMainDefault, "Continue", 507, 10, 80, 35}},
    {&MainL::quit_game, {"QuitGame", kMainPush, kMainDefault, "End", 592, 10, 44, 35}},
    {&MainL::options, {"Options", kMainPush, kMainDefault, "Options", 5, 447, 62, 27, kRow}},
    {&MainL::videos, {"Videos", kMainPush, kMainDefault, "Videos", 73, 447, 58, 27, kRow}},
    {&MainL::friends, {"Friends", kMainPush, kMainDefault, "Friends", 137, 447, 60, 27, kRow}},
    {&MainL::tips, {"Tips", kMainPush, kMainDefault, "Tips", 203, 447, 44, 27, kRow}},
    {&MainL::other_games, {"OtherGames", kMainPush, kMainDefault, "Other Games", 253, 447, 98, 27, kRow}},
    {&MainL::player_change, {"PlayerChange", kMainPush, kMainDefault, "Player: Unset", 357, 447, 163, 27, kRow}},
    {&MainL::about, {"About", kMainPush, kMainDefault, "About", 526, 447, 55, 27, kRow}},
    {&MainL::exit, {"Exit", kMainPush, kMainDefault, "Exit", 587, 447, 48, 27, kRow}},
};
