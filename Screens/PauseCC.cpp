// The pause and question screens.
#include "Screens/PauseCC.h"

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/UserClass.h"
#include "Screens/HelpCC.h"

namespace {

constexpr MWinButtonType kPausePush = MWIN_BUTTON_PUSH;
// The pause key; a held key reads 2 in the key table.
const int kPauseKey = 'P';

}  // namespace

// Resume stands clear of the box's rim, which its back draws 4 units below
// the box's area, with room the eye sees between them over the table.
const ScreenControlRow<PauseCollectionController> PauseCollectionController::kControls[2] = {
    {&PauseCollectionController::done, {"Done", kPausePush, MWIN_TEXBUT_DEFAULT, "Resume", 264, 314, 112, 30}},
    {&PauseCollectionController::box, {"Box", kPausePush, "Back1", "GAME PAUSED", 167, 178, 306, 124}},
};

const ScreenControlRow<PopupCollectionController> PopupCollectionController::kControls[5] = {
    {&PopupCollectionController::frame1, {"Frame1", kPausePush, "Back1", "", 149, 125, 343, 231}},
    {&PopupCollectionController::title, {"Title", kPausePush, MWIN_TEXBUT_NONE, "Unset", 186, 133, 268, 15}},
    {&PopupCollectionController::text, {"Text", kPausePush, "Back2", "", 155, 161, 333, 90}},
    {&PopupCollectionController::ok, {"Ok", kPausePush, MWIN_TEXBUT_DEFAULT, "OK", 270, 319, 101, 23}},
    {&PopupCollectionController::show_again,
     {"ShowAgain", MWIN_BUTTON_CHECKBOX, MWIN_TEXBUT_DEFAULT, "Show this message again", 205, 273, 230, 20}},
};

// Stops the clock on entry and makes Resume the window's Escape button, so that Escape leaves the
// pause as a click does.
void PauseCC::StartingCB() {
    m_game->GetGameTime()->PauseGame(1);
    if (done && done->GetParent()) done->GetParent()->SetEscapeButton(done);
}

void PauseCC::TickCB() {
    if (eng_key_down[kPauseKey] != 2) return;
    // Clearing the entry uses up the key press, so that code reading the key table after this does
    // not take the same press for a new one.
    eng_key_down[kPauseKey] = 0;
    DoneCB();
}

char PauseCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    // The whole box is a push button too, so a click anywhere on the panel resumes. The null test
    // comes first because done and box can be null themselves and would then match a null button.
    if (!b || (b != done && b != box)) return 0;
    DoneCB();
    return 1;
}

// The exit is shared with the help screen, so a change to HelpDoneCB also changes how a pause
// ends.
void PauseCC::DoneCB() { HelpDoneCB(m_game); }

// Fills in the undo question, but only when SetPendingQuestion was called beforehand; an opening
// without it goes straight to Close.
void PopupCC::StartingCB() {
    if (!pending_question) {
        Close();
        return;
    }
    if (text) {
        text->SetText2("");
        text->SetMultilineText(EngLanguagesGetString("Popup_UndoCheatLevelMessage"));
    }
    if (title) title->SetTextLanguageToken("Popup_UndoCheatLevel");
    // The checkbox is tied to the user's own undo_warning field, so OkCB has no value to copy
    // back.
    if (show_again)
        show_again->CheckboxRegisterCharVariable(reinterpret_cast<char*>(&m_game->GetUser()->info.undo_warning), 0);
    // The flag serves one opening only: the next one needs SetPendingQuestion again or it closes
    // at once.
    pending_question = 0;
}

void PopupCC::Close() {
    m_mwinp->EndScreens(1);
    m_game->GetMisc()->TurnOnMenuButton(1);
}

void PopupCC::OkCB() { Close(); }

char PopupCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b || b != ok) return 0;
    OkCB();
    return 1;
}
