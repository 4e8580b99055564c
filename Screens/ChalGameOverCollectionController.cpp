// The ChalGameOver layout.
#include "Screens/ChalGameOverCollectionController.h"

namespace {

// Describes the window after a challenge game as a table. Each row pairs a pointer to a member of
// the controller with the name, kind, caption, rectangle and, for some, text style of its control.
// The class hands this table to one helper to build the controls and to another to clear the
// pointers, so a new control needs both a member and a row.
const ScreenTextStyle kChalGameOverSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1, MWIN_ALIGN_CENTRE};
// For Title and ChatHeading, which begin at the left edge of their rectangle.
const ScreenTextStyle kChalGameOverLeft = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_LEFT};

}  // namespace

using ChalGameOverL = ChalGameOverCollectionController;
// Rectangles are x, y, width, height: ChatText ends at 370 + 200 = 570, Send starts 10 further on
// and ends at 580 + 45 = 625, level with ChatTexts at 370 + 255.
const ScreenControlRow<ChalGameOverL> ChalGameOverL::kControls[14] = {
    {&ChalGameOverL::chal_bg, {"ChalBg", MWIN_BUTTON_PUSH, "Back1", "", 20, 20, 320, 435}},
    {&ChalGameOverL::title, {"Title", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Challenge", 20, 25, 135, 20, kChalGameOverLeft}},
    {&ChalGameOverL::your_game_heading,
     {"YourGameHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Your game:", 60, 70, 240, 15}},
    {&ChalGameOverL::your_game, {"YourGame", MWIN_BUTTON_STATIC_TEXT, "Black", "", 60, 90, 240, 25}},
    {&ChalGameOverL::opp_game_heading,
     {"OppGameHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Opponent's game:", 60, 135, 240, 15}},
    {&ChalGameOverL::opp_game, {"OppGame", MWIN_BUTTON_STATIC_TEXT, "Black", "", 60, 155, 240, 25}},
    {&ChalGameOverL::status, {"Status", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Status: OK", 25, 385, 310, 25}},
    {&ChalGameOverL::new_button, {"New", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "New Challenge", 115, 419, 130, 25}},
    {&ChalGameOverL::chat_bg, {"ChatBg", MWIN_BUTTON_PUSH, "Back1", "", 365, 20, 265, 250}},
    {&ChalGameOverL::chat_heading, {"ChatHeading", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Chat", 370, 25, 50, 15, kChalGameOverLeft}},
    {&ChalGameOverL::chat_texts, {"ChatTexts", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_DEFAULT, "", 370, 45, 255, 190, kChalGameOverSmall}},
    {&ChalGameOverL::chat_text, {"ChatText", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 370, 240, 200, 20, kChalGameOverSmall}},
    {&ChalGameOverL::chat_send, {"ChatSend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Send", 580, 240, 45, 20, kChalGameOverSmall}},
    {&ChalGameOverL::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 575, 450, 60, 25}},
};
