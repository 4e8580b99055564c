// The Start-up options page.
#include "Screens/StartupCC.h"

#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/GeneralCC.h"
#include "Screens/HelpCC.h"
#include "Screens/OptionsCC.h"

namespace {

// Lays out the page from a table and ties its three choices to the settings they change. The table
// links each control to a member pointer, which the base class fills when the window is built and
// clears again. StartingCB then registers the settings' addresses with the choices, and
// ButtonsCallback does the work that a stored value alone doesn't cover, such as saving or showing
// help.
constexpr MWinButtonType kStartupPush = MWIN_BUTTON_PUSH;
constexpr MWinButtonType kStartupChoice = MWIN_BUTTON_CHOICE;
const char* const StartupD = MWIN_TEXBUT_DEFAULT;
// Right-aligned so that each label ends next to its choice: 108.6 + 239.4 = 348, and the choices
// start at 352.
const ScreenTextStyle kStartupLabel = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};

}  // namespace

using StartupL = StartupCollectionController;
// The numbers are left, top, width and height. Rows stand 27 units apart (185, 212, 239).
// AlwaysStart is narrower than the other choices to leave room for its "?" button: it ends at 502,
// the button runs from 508 to 529, and the other choices end at 530. The array size is repeated in
// the header and has to change with the rows.
const ScreenControlRow<StartupL> StartupL::kControls[10] = {
    {&StartupL::title, {"Title", kStartupPush, "Back1", "STARTUP OPTIONS", 89, 137, 462, 36, kScreenTextDefault, "Startup_Title"}},
    {&StartupL::startup_bg, {"StartupBg", kStartupPush, "Back1", "", 89, 173, 462, 100.73f}},
    {&StartupL::show_res_win_text,
     {"ShowResWinText", kStartupPush, MWIN_TEXBUT_NONE, "Startup Window", 108.6f, 185, 239.4f, 22, kStartupLabel,
      "Startup_ShowResWinText"}},
    {&StartupL::show_res_win, {"ShowResWin", kStartupChoice, StartupD, " ", 352, 185, 178, 22}},
    {&StartupL::always_start_text,
     {"AlwaysStartText", kStartupPush, MWIN_TEXBUT_NONE, "Always Start With Current Player", 108.6f, 212, 239.4f, 22, kStartupLabel,
      "Startup_AlwaysStartWithCurrentPlayer"}},
    {&StartupL::always_start, {"AlwaysStart", kStartupChoice, StartupD, " ", 352, 212, 150, 22}},
    {&StartupL::always_start_info, {"AlwaysStartInfo", kStartupPush, StartupD, "?", 508, 213.5f, 21, 19}},
    {&StartupL::power_saving_text,
     {"PowerSavingText", kStartupPush, MWIN_TEXBUT_NONE, "Power Saving", 108.6f, 239, 239.4f, 22, kStartupLabel,
      "General_PowerSavingText"}},
    {&StartupL::power_saving, {"PowerSaving", kStartupChoice, StartupD, " ", 352, 239, 178, 22}},
    {&StartupL::done, {"Done", kStartupPush, StartupD, "Done", 264, 284, 112, 30, kScreenTextDefault, "Common_ButtonDone"}},
};

// The choices work directly on the registered variables, so these must outlive the page's
// controls. Each is registered through a char pointer and so has to be one byte wide. auto_load
// belongs to the current user, while the other two are in the shared resolution settings.
void StartupCC::StartingCB() {
    UserInfo& info = m_game->GetUser()->info;
    if (always_start) {
        always_start->ChoiceSetStringsLanguageToken(2, "Common_NoYesList");
        always_start->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info.auto_load), 0);
    }
    if (show_res_win) {
        show_res_win->ChoiceSetStringsLanguageToken(2, "Common_OffOnList");
        show_res_win->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&resolution.show_dialog), 0);
    }
    if (power_saving) {
        power_saving->ChoiceSetStringsLanguageToken(2, "Common_OffOnList");
        power_saving->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&resolution.power_saving), 0);
    }
    if (done) OptionsPageMoveButtons(m_game, startup_bg, title, done);
}

// Returns 1 for a button handled here. A change of always_start falls through to 0, as its
// registered variable already holds the new value and nothing else has to follow. The comma form
// calls a void handler and returns 1 in one statement.
char StartupCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == always_start_info) return AlwaysStartInfoCB(), 1;
    if (b == show_res_win) return ShowResWinCB(), 1;
    if (b == power_saving) return PowerSavingChosen(m_game), 1;
    if (b == done) return DoneCB(), 1;
    return 0;
}

// The choice has already put its value in resolution.show_dialog, so saving is all that remains.
void StartupCC::ShowResWinCB() { ResolutionSaveSettings(); }

// The title falls back to English when the language has no such string; the message falls back to
// an empty text.
void StartupCC::AlwaysStartInfoCB() {
    m_mwinp->PopupMessage(
        EngLanguagesGetStringIfExists("Startup_AlwaysStartWithCurrentPlayer", "Always Start With Current Player"),
        EngLanguagesGetStringIfExists("Startup_AlwaysStartWithCurrentPlayerMessage", ""));
}

void StartupCC::DoneCB() { HelpDoneCB(m_game); }

void StartupCC::Done2CB() { m_mwinp->GoBackToPreviousScreen(); }
