// The main menu's control table.
#include "Screens/MainCollectionController.h"

namespace {

using L = MainCollectionController;
constexpr MWinButtonType kPush = MWIN_BUTTON_PUSH;
constexpr const char* kDefault = MWIN_TEXBUT_DEFAULT;
constexpr const char* kNone = MWIN_TEXBUT_NONE;
// The bottom row, and the two hidden challenge buttons.
constexpr ScreenTextStyle kRow = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kFaint = {"Main", 1, 1, 1, 0.299f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};

}  // namespace

const ScreenTextStyle L::kTitle = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_LEFT};

const ScreenControlRow<L> L::kControls[25] = {
    {&L::sol_text_pic, {"SolTextPic", kPush, "Back1", "", 10, 4, 190, 46}},
    {&L::game_sel_bg, {"GameSelBg", kPush, kNone, "", 5, 49.9f, 200, 385.1f}},
    {&L::games, {"Games", MWIN_BUTTON_PANEL, kDefault, "", 10, 100, 190, 325}},
    {&L::games_favs, {"GamesFavs", MWIN_BUTTON_PANEL, kDefault, "", 10, 100, 190, 295}},
    {&L::favs_add, {"FavsAdd", kPush, kDefault, "Add", 10, 405, 85, 25}},
    {&L::favs_del, {"FavsDel", kPush, kDefault, "Remove", 115, 405, 85, 25}},
    {&L::tab, {"Tab", MWIN_BUTTON_CHOICE, kDefault, "Tab", 10, 60, 190, 30}},
    {&L::game_bg, {"GameBg", kPush, kNone, "", 205, 2, 430, 433}},
    {&L::game_title, {"GameTitle", kPush, kNone, "Klondike", 210, 11, 230, 30, kTitle}},
    {&L::game_div, {"GameDiv", kPush, "HorzLine", "", 207, 54, 426, 4}},
    {&L::challenge, {"Challenge", kPush, kDefault, "Challenge", 500, 425, 70, 20, kFaint}},
    {&L::ocm, {"OCM", kPush, kDefault, "OCM", 580, 425, 45, 20, kFaint}},
    {&L::type_bg, {"TypeBg", kPush, "Back2", "", 215, 105, 410, 320}},
    {&L::type, {"Type", MWIN_BUTTON_CHOICE, kDefault, "", 215, 65, 410, 30}},
    {&L::new_game, {"NewGame", kPush, kDefault, "New", 450, 10, 52, 35}},
    {&L::continue_game, {"ContinueGame", kPush, kDefault, "Continue", 507, 10, 80, 35}},
    {&L::quit_game, {"QuitGame", kPush, kDefault, "End", 592, 10, 44, 35}},
    {&L::options, {"Options", kPush, kDefault, "Options", 5, 447, 62, 27, kRow}},
    {&L::videos, {"Videos", kPush, kDefault, "Videos", 73, 447, 58, 27, kRow}},
    {&L::friends, {"Friends", kPush, kDefault, "Friends", 137, 447, 60, 27, kRow}},
    {&L::tips, {"Tips", kPush, kDefault, "Tips", 203, 447, 44, 27, kRow}},
    {&L::other_games, {"OtherGames", kPush, kDefault, "Other Games", 253, 447, 92, 27, kRow}},
    {&L::player_change, {"PlayerChange", kPush, kDefault, "Player: Unset", 351, 447, 169, 27, kRow}},
    {&L::about, {"About", kPush, kDefault, "About", 526, 447, 55, 27, kRow}},
    {&L::exit, {"Exit", kPush, kDefault, "Exit", 587, 447, 48, 27, kRow}},
};
