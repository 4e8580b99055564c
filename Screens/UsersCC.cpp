// The players' start screen.
#include "Screens/UsersCC.h"

#include <cstdio>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/Splash.h"
#include "Game/UserClass.h"
#include "Screens/CountryFlags.h"
#include "Game/ScreenIds.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersTitle.h"

namespace {

// Prepares the start screen's choices and loads the last player, either on Continue or by a short
// timer. StartingCB reads the player list, decides which controls show, sets up the splash and may
// set auto_continue_time. TickCB moves the splash on and calls ContinueCB when that time comes, so
// the button and the timer share one loading path. An auto_continue_time of 0 means that nothing
// is pending. The name to load is taken from resolution.last_player.
const ScreenTextStyle kUsersTitleText = {"Main", 0, 0, 0, 0.7f, 0.7f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kCheckText = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_LEFT};
const double kAutoContinueDelay = 0.1;

void CheckBoxColour(MWinButton* b) { b->SetColour(1, 1, 1, 0.705f); }


// The splash over the start screen holds until a choice or a load ends it.
char SplashNeverDone(double, void*) { return 0; }
const Dimension kSplashArea = {210, 110, 220, 240};

}  // namespace

const ScreenControlRow<UsersCollectionController> UsersCollectionController::kControls[7] = {
    {&UsersCollectionController::cont,
     {"Continue", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Continue ", 90, 375, 460, 39}},
    {&UsersCollectionController::new_button,
     {"New", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Create New ", 31, 429, 180, 39, kScreenTextDefault,
      "Users_New"}},
    {&UsersCollectionController::load,
     {"Load", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Load / Delete ", 230, 429, 180, 39, kScreenTextDefault,
      "Users_Load"}},
    {&UsersCollectionController::exit_button,
     {"Exit", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Exit Game", 430, 429, 180, 39, kScreenTextDefault,
      "Users_Exit"}},
    {&UsersCollectionController::sol_text_pic,
     {"SolTextPic", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "", 170, 10, 300, 90, kUsersTitleText}},
    {&UsersCollectionController::load_progress,
     {"LoadProgress", MWIN_BUTTON_PUSH, "Back3", "Loading: 0%", 202, 375, 236, 40, kScreenTextDefault, nullptr,
      SCREEN_CONTROL_HIDDEN}},
    {&UsersCollectionController::always_load,
     {"AlwaysLoad", MWIN_BUTTON_CHECKBOX, MWIN_TEXBUT_NONE, "Always Load This Player:", 216, 355, 208, 15,
      kCheckText, "Users_AlwaysLoad", 0, CheckBoxColour}},
};


// The context must be the UsersCC that set this callback. A row of -1 means there is no country to
// show, and then no flag is drawn.
void UsersControlContinueExtraRenderCB(MWinButton*, Dimension* area, MWinTextureState, int, void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No context");
    const int row = static_cast<UsersCC*>(context)->GetLastCountryRow();
    if (eng_main_device && row >= 0) CountryDrawFlagOnRightSideOfButton(row, area);
}

UsersCC::UsersCC(MWinScreens* screens, UserScreens* user_screens_p)
    : UsersCollectionController(screens), user_screens(user_screens_p) {
    DebugAssertAlt(user_screens != nullptr, __PRETTY_FUNCTION__, "No user screens");
}

// Keeps the field and the check box in step; ContinueCB falls back on the field when the box does
// not exist.
void UsersCC::AutoLoadUser(char on) {
    auto_load = on;
    if (always_load) always_load->CheckboxSet(on, 0);
}

// Covers only the four choice buttons. The check box is shown and hidden separately, because it
// depends on the last player.
void UsersCC::ShowChoices(char shown) {
    for (MWinButton* b : {load, exit_button, new_button, cont})
        if (b) b->Show(shown);
}

// The last player's profile that is there but cannot be used leaves no
// Continue: the player is told once a run which file and why, as a Load of
// it tells, rather than find their name gone from the screen.
void UsersCC::TellIfTheLastPlayerIsDamaged(char last_ok) {
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    // An empty last player's name is no fault, so a run without one shows no message. The flag is
    // set only when the message is really shown, so earlier quiet starts do not use it up.
    if (last_ok || told_last_player_fault || !resolution.last_player[0] || !user || !user->LoadFoundAFault()) return;
    told_last_player_fault = 1;
    m_mwinp->PopupMessage("Error", user->LoadFailedText());
}

void UsersCC::StartingCB() {
    // Cleared ahead of the module check, so that the early return cannot leave a time from an
    // earlier showing in force.
    auto_continue_time = 0;
    if (!ModulesIsSetup()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Users module is not setup");
        return;
    }
    AutoLoadUser(0);
    if (cont) cont->SetExtraRenderCB(UsersControlContinueExtraRenderCB, 0, this);
    UserLoadCC* list = user_screens->GetUserLoadCC();
    const int players = list ? list->UpdateListAndGetNumUsers() : 0;
    if (load) load->Show(players > 0);
    char always = 0;
    // Reset so that the flag of an earlier last player is not drawn on Continue when no country is
    // found this time.
    last_country_row = -1;
    const char last_ok = list && list->IsLastUserLoadedOk(&always, &last_country_row);
    if (cont) {
        const char* label = ScreensText("Users_ContinuePlayer", "Continue User");
        if (last_ok) {
            // A long name shows its start and "...", clear of the flag.
            float flag_w = 0, height_change = 0, gap = 0;
            CountryGetFlagSizesForDrawingOnButtons(&flag_w, &height_change, &gap);
            // With the label "Continue User" and the last player "Ann" the full text is "Continue
            // User: Ann"; the flag's width plus the gap is what is kept free.
            cont->SetTextCutToFit((std::string(label) + ": " + resolution.last_player).c_str(), flag_w + gap);
        } else
            cont->SetText(label);
        cont->Show(last_ok);
    }
    if (always_load) always_load->Show(last_ok);
    TellIfTheLastPlayerIsDamaged(last_ok);
    // A splash that is already on is left as it is, so coming back to this screen does not set it
    // up a second time.
    if (!SplashIsOn() && eng_main_device &&
        SplashSetupPicture(".", "Splash.ttx", nullptr, nullptr, 0, 0, nullptr, SplashNeverDone, nullptr, this)) {
        SplashSetPictureDimension(kSplashArea.x, kSplashArea.y, kSplashArea.w, kSplashArea.h);
        if (SplashStart()) SplashShowNow();
    }
    // The graphics come before the title button's setup, which attaches only a texture or picture
    // that is already loaded.
    UsersControlCreateGraphics();
    UsersControlSetupTitleButton(sol_text_pic, 0);
    if (load_progress) load_progress->Hide();
    if (last_ok && always) {
        // Hidden so that no choice can be clicked during the delay; ContinueCB shows them again if
        // the load fails.
        ShowChoices(0);
        // Also ticks the box, which ContinueCB reads as the player's wish for automatic loading.
        AutoLoadUser(1);
        if (always_load) always_load->Hide();
        SplashShowNow();
        // Set at 20.0, the time is 20.1, and the first tick at or after it starts the load.
        auto_continue_time = EngMainUpdateCurrentTime() + kAutoContinueDelay;
    } else if (always_load) {
        always_load->CheckboxSet(0, 0);
    }
}

void UsersCC::TickCB() {
    // While another screen is current, neither the splash nor the pending load moves on.
    if (m_mwinp->GetCurrentScreen() != SCREEN_USERS) return;
    SplashTick();
    if (auto_continue_time != 0 && EngMainUpdateCurrentTime() >= auto_continue_time) {
        // Cleared before the call, so a failed load is not tried again on every tick, and a time
        // set while the load runs is not wiped afterwards.
        auto_continue_time = 0;
        ContinueCB();
    }
}

// Returns 1 when one of the four choices was handled. The check box gives 0 here, because its
// state is read only in ContinueCB.
char UsersCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == cont) ContinueCB();
    else if (button == new_button) NewCB();
    else if (button == load) LoadCB();
    else if (button == exit_button) ExitCB();
    else return 0;
    return 1;
}

// Loading takes the game on (and may leave this screen), so the box is read
// first. A ticked box is the player's on disk at once.
void UsersCC::ContinueCB() {
    const char ticked = always_load ? always_load->CheckboxGet() : auto_load;
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    // As large as its source, so the name is not cut. The copy keeps it steady whatever the load
    // does to the settings.
    char name[sizeof(resolution.last_player)];
    snprintf(name, sizeof(name), "%s", resolution.last_player);
    if (user && name[0] && user->Load(name, 0, nullptr, 0)) {
        SplashEnd();
        // Only a tick changes the player: an unticked box leaves the stored setting alone, and a
        // player who already has it is not saved again.
        if (ticked && !user->info.auto_load) {
            user->AlwaysLoadCurrentUser();
            user->Save();
        }
        return;
    }
    // Reached without a user object, with an empty name or after a failed load. It brings back the
    // choices that the automatic load had hidden.
    ShowChoices(1);
}

void UsersCC::RenderCB(MWinRenderStage stage) {
    // The screen check keeps the splash from being drawn over any other screen.
    if (stage == MWIN_RENDER_STAGE_AFTER && m_mwinp->GetCurrentScreen() == SCREEN_USERS) SplashRender(0);
}

void UsersCC::NewCB() {
    m_mwinp->GotoScreen(SCREEN_USER_NEW);
    SplashEnd();
}

void UsersCC::LoadCB() {
    SplashEnd();
    m_mwinp->GotoScreen(SCREEN_USER_LOAD);
}

void UsersCC::ExitCB() {
    SplashEnd();
    EngMiscCloseProgram();
}
