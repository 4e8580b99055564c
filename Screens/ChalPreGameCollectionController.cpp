// The ChalPreGame layout.
#include "Screens/ChalPreGameCollectionController.h"

namespace {

// Describes the window before a challenge game as a table that ties each control to a member
// pointer of the controller. The upper panel compares two players in columns, with the labels of
// the compared values between them; the chat, the status line and Start stand below. The class
// uses the same table to build the controls and to clear their pointers.
const ScreenTextStyle kChalPreGameSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kChalPreGameLeft = {"Main", 1, 1, 1, 0.7f, 1, 1.2f, MWIN_ALIGN_LEFT};
// For the four win counters, which start with the text 0.
const ScreenTextStyle kBig = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
// White in its first three numbers like kSideColour; this one is for the labels between the
// columns, the other for the You and Opponent headings above the panel.
const float kHeadingColour[4] = {1, 1, 1, 0.752f};
const float kSideColour[4] = {1, 1, 1, 0.495f};

}  // namespace

using ChalPreGameL = ChalPreGameCollectionController;
// The opponent's column is the player's moved right by 320, half of the 640 wide space: YouName at
// 100 gives OppName at 420, YouWinsAll at 130 gives OppWinsAll at 450. Labels between them centre
// on 320, as SolHeading does with 270 + 100 / 2. Move a control together with its partner to keep
// the columns even. Fields are positional and the colour comes last, so rows with a colour must
// spell out the default style and the empty fields before it. The size has to match the class
// declaration.
const ScreenControlRow<ChalPreGameL> ChalPreGameL::kControls[27] = {
    {&ChalPreGameL::you_bg, {"YouBg", MWIN_BUTTON_PUSH, "Back1", "", 20, 45, 600, 195}},
    {&ChalPreGameL::you_country, {"YouCountry", MWIN_BUTTON_STATIC_TEXT, "Black", "", 55, 60, 40, 25}},
    {&ChalPreGameL::you_name, {"YouName", MWIN_BUTTON_STATIC_TEXT, "Black", "", 100, 60, 120, 25}},
    {&ChalPreGameL::you_platform, {"YouPlatform", MWIN_BUTTON_STATIC_TEXT, "Black", "", 225, 60, 40, 25}},
    {&ChalPreGameL::sol_heading,
     {"SolHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Solitaire", 270, 110, 100, 25,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&ChalPreGameL::you_sol, {"YouSol", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "", 60, 110, 200, 25}},
    {&ChalPreGameL::status, {"Status", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Status: OK", 170, 405, 300, 25}},
    {&ChalPreGameL::opp_sol, {"OppSol", MWIN_BUTTON_STATIC_TEXT, "Black", "", 380, 110, 200, 25}},
    {&ChalPreGameL::start, {"Start", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Start", 285, 440, 70, 30}},
    {&ChalPreGameL::chat_bg, {"ChatBg", MWIN_BUTTON_PUSH, "Back1", "", 110, 260, 420, 135}},
    {&ChalPreGameL::chat_heading, {"ChatHeading", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Chat", 115, 265, 40, 15, kChalPreGameLeft}},
    {&ChalPreGameL::chat_texts, {"ChatTexts", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_DEFAULT, "", 165, 270, 310, 90, kChalPreGameSmall}},
    {&ChalPreGameL::chat_text, {"ChatText", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 165, 365, 310, 20, kChalPreGameSmall}},
    {&ChalPreGameL::chat_send, {"ChatSend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Send", 485, 365, 40, 20, kChalPreGameSmall}},
    {&ChalPreGameL::done, {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 585, 440, 45, 30}},
    {&ChalPreGameL::opp_heading,
     {"OppHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Opponent", 425, 20, 110, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kSideColour}},
    {&ChalPreGameL::opp_name, {"OppName", MWIN_BUTTON_STATIC_TEXT, "Black", "", 420, 60, 120, 25}},
    {&ChalPreGameL::wins_all_heading,
     {"WinsAllHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Total wins", 275, 160, 90, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&ChalPreGameL::opp_country, {"OppCountry", MWIN_BUTTON_STATIC_TEXT, "Black", "", 375, 60, 40, 25}},
    {&ChalPreGameL::opp_platform, {"OppPlatform", MWIN_BUTTON_STATIC_TEXT, "Black", "", 545, 60, 40, 25}},
    {&ChalPreGameL::you_heading,
     {"YouHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "You", 105, 20, 110, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kSideColour}},
    {&ChalPreGameL::wins_sol_heading,
     {"WinsSolHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Wins for this solitaire", 205, 205, 230, 20,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
    {&ChalPreGameL::you_wins_all, {"YouWinsAll", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 130, 155, 60, 30, kBig}},
    {&ChalPreGameL::opp_wins_all, {"OppWinsAll", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 450, 155, 60, 30, kBig}},
    {&ChalPreGameL::you_wins_sol, {"YouWinsSol", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 130, 200, 60, 30, kBig}},
    {&ChalPreGameL::opp_wins_sol, {"OppWinsSol", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "0", 450, 200, 60, 30, kBig}},
    {&ChalPreGameL::player_heading,
     {"PlayerHeading", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Player", 275, 60, 90, 25,
      kScreenTextDefault, nullptr, 0, nullptr, kHeadingColour}},
};
