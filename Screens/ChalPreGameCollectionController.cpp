// The ChalPreGame layout.
#include "Screens/ChalPreGameCollectionController.h"

namespace {

const ScreenTextStyle kSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kLeft = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_LEFT};
const ScreenTextStyle kBig = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const float kHeadingColour[4] = {1, 1, 1, 0.752f};
const float kSideColour[4] = {1, 1, 1, 0.495f};

}  // namespace

using L = ChalPreGameCollectionController;
const ScreenControlRow<L> L::kControls[27] = {
    {&L::you_bg, {"YouBg", MWIN_BUTTON_PUSH, "Back1", "", 20, 45, 600, 195}},
    {&L::you_country, {"YouCountry", MWIN_BUTTON_STATIC_TEXT, "Black", "", 55, 60, 40, 25}},
    {&L::you_name, {"YouName", MWIN_BUTTON_STATIC_TEXT, "Black", "", 100, 60, 120, 25}},
    {&L::you_platform, {"YouPlatform", MWIN_BUTTON_STATIC_TEXT, "Black", "", 225, 60, 40, 25}},
    {&L::sol_heading,
     {"SolHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Solitaire", 270, 110, 100, 25,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&L::you_sol, {"YouSol", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "", 60, 110, 200, 25}},
    {&L::status, {"Status", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Status: OK", 170, 405, 300, 25}},
    {&L::opp_sol, {"OppSol", MWIN_BUTTON_STATIC_TEXT, "Black", "", 380, 110, 200, 25}},
    {&L::start, {"Start", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Start", 285, 440, 70, 30}},
    {&L::chat_bg, {"ChatBg", MWIN_BUTTON_PUSH, "Back1", "", 110, 260, 420, 135}},
    {&L::chat_heading, {"ChatHeading", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Chat", 115, 265, 40, 15, kLeft}},
    {&L::chat_texts, {"ChatTexts", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_DEFAULT, "", 165, 270, 310, 90, kSmall}},
    {&L::chat_text, {"ChatText", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 165, 365, 310, 20, kSmall}},
    {&L::chat_send, {"ChatSend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Send", 485, 365, 40, 20, kSmall}},
    {&L::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 585, 440, 45, 30}},
    {&L::opp_heading,
     {"OppHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Opponent", 425, 20, 110, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kSideColour}},
    {&L::opp_name, {"OppName", MWIN_BUTTON_STATIC_TEXT, "Black", "", 420, 60, 120, 25}},
    {&L::wins_all_heading,
     {"WinsAllHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Total wins", 275, 160, 90, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&L::opp_country, {"OppCountry", MWIN_BUTTON_STATIC_TEXT, "Black", "", 375, 60, 40, 25}},
    {&L::opp_platform, {"OppPlatform", MWIN_BUTTON_STATIC_TEXT, "Black", "", 545, 60, 40, 25}},
    {&L::you_heading,
     {"YouHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "You", 105, 20, 110, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kSideColour}},
    {&L::wins_sol_heading,
     {"WinsSolHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Wins for this solitaire", 205, 205, 230, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&L::you_wins_all, {"YouWinsAll", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 130, 155, 60, 30, kBig}},
    {&L::opp_wins_all, {"OppWinsAll", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 450, 155, 60, 30, kBig}},
    {&L::you_wins_sol, {"YouWinsSol", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 130, 200, 60, 30, kBig}},
    {&L::opp_wins_sol, {"OppWinsSol", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 450, 200, 60, 30, kBig}},
    {&L::player_heading,
     {"PlayerHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Player", 275, 60, 90, 25,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
};
