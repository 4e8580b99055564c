// The in-game bar.
#include "Screens/InGameCC.h"

#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/GameLinks.h"
#include "Game/GameMenu.h"
#include "Game/Misc.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/HelpCC.h"
#include "Screens/InGameUndoButtons.h"
#include "Screens/PauseCC.h"
#include "Screens/SolScreens.h"

namespace {

using InGameL = InGameCollectionController;
constexpr ScreenTextStyle kInGameBar = {"Main", 1, 1, 1, 0.7f, 0.75f, 0.75f, MWIN_ALIGN_CENTRE};
constexpr MWinButtonType kInGamePush = MWIN_BUTTON_PUSH;

}  // namespace

// Ten buttons 254/9 apart from y 6 to y 260 over their frame.
const ScreenControlRow<InGameL> InGameL::kControls[11] = {
    {&InGameL::frame1, {"Frame1", kInGamePush, "Back3", "", 574, 0, 66, 292, kInGameBar}},
    {&InGameL::undo, {"Undo", kInGamePush, "Main", "Undo", 577, 6, 60, 26, kInGameBar}},
    {&InGameL::redo, {"Redo", kInGamePush, "Main", "Redo", 577, 34.22f, 60, 26, kInGameBar}},
    {&InGameL::pause, {"Pause", kInGamePush, "Main", "Pause", 577, 62.44f, 60, 26, kInGameBar}},
    {&InGameL::autoplay, {"Autoplay", kInGamePush, "Main", "Autoplay", 577, 90.67f, 60, 26, kInGameBar}},
    {&InGameL::new_deal, {"New", kInGamePush, "Main", "New", 577, 118.89f, 60, 26, kInGameBar}},
    {&InGameL::rules, {"Rules", kInGamePush, "Main", "Rules", 577, 147.11f, 60, 26, kInGameBar}},
    {&InGameL::scores, {"Scores", kInGamePush, "Main", "Scores", 577, 175.33f, 60, 26, kInGameBar}},
    {&InGameL::options, {"Options", kInGamePush, "Main", "Options", 577, 203.56f, 60, 26, kInGameBar}},
    {&InGameL::main, {"Main", kInGamePush, "Main", "Main", 577, 231.78f, 60, 26, kInGameBar}},
    {&InGameL::exit, {"Exit", kInGamePush, "Main", "Exit", 577, 260, 60, 26, kInGameBar}},
};

// Runs as the bar opens. The collection is reached through the window that holds the Main button,
// so a missing button or window leaves bar null and the area untouched. Undo and Redo are then set
// from the present state of play.
void InGameCC::StartingCB() {
    bar = main && main->GetParent() ? main->GetParent()->GetCollection() : nullptr;
    if (bar) bar->SetOverallAreaToSizeOfFirstWindow();
    ActivateUndoButtons();
    // The scores and options screens are not built yet.
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    // A screen set that is not a SolScreens makes the cast give null, which counts as having no
    // such screen: the button is disabled rather than left to lead nowhere.
    if (scores) scores->Enable(set && set->GetController(SCREEN_SCORES) ? 1 : 0);
    if (options) options->Enable(set && set->GetController(SCREEN_OPTIONS) ? 1 : 0);
    m_game->GetMisc()->TurnOnMenuButton(1);
}

// Gathers what the decision needs into a plain struct, lets InGameUndoButtonsFor decide, then
// applies the answer. With both buttons gone there is nothing to set and the rules engine is not
// asked.
void InGameCC::ActivateUndoButtons() {
    if (!undo && !redo) return;
    GenClass* gen = m_game->GetGen();
    InGameUndoState s = {};
    s.anim_on = m_game->GetAnim()->IsOn();
    // The rules engine is asked only while no animation runs. During one the zeros from the
    // initialiser stay, which does no harm because the result then says to change nothing.
    if (!s.anim_on) {
        // CanUndo also reports through its argument whether a refused step was a cheat. With
        // can_undo 0, cheat 1, undo_level 1 and undo_question 1 the Undo button still ends up
        // enabled.
        s.can_undo = gen->CanUndo(&s.cheat);
        s.can_redo = gen->CanRedo();
    }
    const UserInfo& info = m_game->GetUser()->info;
    s.undo_level = info.undo_level;
    s.undo_question = (char)info.undo_warning;
    const InGameUndoButtons result = InGameUndoButtonsFor(s);
    // Returning here keeps both buttons as they were, so they do not flicker off and on around
    // each animated move.
    if (!result.change) return;
    if (undo) undo->Enable(result.undo);
    if (redo) redo->Enable(result.redo);
}

// The way back to play shared by the actions and DoneCB; none of its three arguments is read. The
// viewport is made full again before HelpDoneCB.
void InGameCC::DoDoneCB(char, MWinButton*, char) {
    bar = nullptr;
    if (eng_main_device) eng_main_device->SetViewportFullScreen();
    HelpDoneCB(m_game);
}

// Does the same resetting as DoDoneCB but without HelpDoneCB, since here the screens have already
// finished.
void InGameCC::Cleanup() {
    bar = nullptr;
    if (eng_main_device) eng_main_device->SetViewportFullScreen();
}

// Takes the answer about starting a new game, where 1 means yes. An open pause page is closed
// whatever the answer was; only then does the answer decide whether the bar closes and a new deal
// starts.
void InGameCC::AfterNewPopupCB(char result) {
    if (m_mwinp->IsOn() && m_mwinp->GetCurrentScreen() == SCREEN_PAUSE) {
        if (auto* set = dynamic_cast<SolScreens*>(m_screens))
            if (PauseCC* pause_cc = set->GetControllerAs<PauseCC>(SCREEN_PAUSE)) pause_cc->DoneCB();
    }
    if (result != 1) return;
    // The bar is closed before the new deal is asked for, the same order ButtonsCallback keeps for
    // the other actions.
    DoDoneCB(0, nullptr, 1);
    m_game->GetGameMenu()->NewCB();
}

char InGameCC::MenuAllowed() { return m_game->GetLinks()->TutorialsAllowGameMenuToOperate(); }

// Returns 1 for a press that was dealt with, also when a tutorial swallowed it, and 0 for a
// control without an action, such as the frame.
char InGameCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    // Exit is tested ahead of the tutorial check, so the program can be left even while a tutorial
    // holds the other buttons back.
    if (b == exit) {
        EngMiscCloseProgram();
        return 1;
    }
    // The action is taken before the bar closes: closing forgets the controls.
    enum Action { NONE, MAIN, UNDO, REDO, AUTOPLAY, NEW, OPTIONS, RULES, SCORES, PAUSE };
    // b is not null here, so a control pointer that was cleared cannot match it by accident.
    const Action action = b == main       ? MAIN
                          : b == undo     ? UNDO
                          : b == redo     ? REDO
                          : b == autoplay ? AUTOPLAY
                          : b == new_deal ? NEW
                          : b == options  ? OPTIONS
                          : b == rules    ? RULES
                          : b == scores   ? SCORES
                          : b == pause    ? PAUSE
                                          : NONE;
    if (action == NONE) return 0;
    // A tutorial waiting for the player keeps the bar open and does nothing.
    if (!MenuAllowed()) return 1;
    // New leaves early because AfterNewPopupCB closes the bar itself; going on to the common path
    // would close it a second time.
    if (action == NEW) {
        AfterNewPopupCB(1);
        return 1;
    }
    GameMenu* menu = m_game->GetGameMenu();
    DoDoneCB(0, nullptr, 1);
    switch (action) {
    case MAIN: menu->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR); break;
    case UNDO: menu->UndoCB(); break;
    case REDO: menu->RedoCB(); break;
    case AUTOPLAY: menu->ChangeAutoplayCB(); break;
    case OPTIONS: menu->OptionsCB(); break;
    case RULES: menu->HelpCB(); break;
    case SCORES: menu->ScoresCB(); break;
    case PAUSE: m_mwinp->StartScreensAtScreen(SCREEN_PAUSE, 1); break;
    default: break;
    }
    // The step may have changed what can be undone or redone, so the buttons are worked out again.
    // If closing has cleared both pointers, the call returns at once.
    if (action == UNDO || action == REDO) ActivateUndoButtons();
    return 1;
}
