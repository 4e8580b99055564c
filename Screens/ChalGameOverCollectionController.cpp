// The ChalGameOver layout.
#include "Screens/ChalGameOverCollectionController.h"

namespace {

const ScreenTextStyle kSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kLeft = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_LEFT};

}  // namespace

using L = ChalGameOverCollectionController;
const ScreenControlRow<L> L::kControls[14] = {
    {&L::chal_bg, {"ChalBg", MWIN_BUTTON_PUSH, "Back1", "", 20, 20, 320, 435}},
    {&L::title, {"Title", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Challenge", 20, 25, 135, 20, kLeft}},
    {&L::your_game_heading,
     {"YourGameHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Your game:", 60, 70, 240, 15}},
    {&L::your_game, {"YourGame", MWIN_BUTTON_STATIC_TEXT, "Black", "", 60, 90, 240, 25}},
    {&L::opp_game_heading,
     {"OppGameHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Opponent's game:", 60, 135, 240, 15}},
    {&L::opp_game, {"OppGame", MWIN_BUTTON_STATIC_TEXT, "Black", "", 60, 155, 240, 25}},
    {&L::status, {"Status", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Status: OK", 25, 385, 310, 25}},
    {&L::new_button, {"New", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "New Challenge", 115, 419, 130, 25}},
    {&L::chat_bg, {"ChatBg", MWIN_BUTTON_PUSH, "Back1", "", 365, 20, 265, 250}},
    {&L::chat_heading, {"ChatHeading", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Chat", 370, 25, 50, 15, kLeft}},
    {&L::chat_texts, {"ChatTexts", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_DEFAULT, "", 370, 45, 255, 190, kSmall}},
    {&L::chat_text, {"ChatText", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 370, 240, 200, 20, kSmall}},
    {&L::chat_send, {"ChatSend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Send", 580, 240, 45, 20, kSmall}},
    {&L::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 575, 450, 60, 25}},
};
