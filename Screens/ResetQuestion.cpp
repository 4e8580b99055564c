// The reset questions.
#include "Screens/ResetQuestion.h"

#include "Game/ScreenLayout.h"

namespace {

// Both questions look up their texts by token, with the caller's English as the other argument,
// and hand the answer to the caller's callback.
const float kResetButtonWidth = 90;
// Puts the popups' button width back to the toolkit's default.
const float kDefaultWidth = -2;

}  // namespace

void ScreensAskResetThisOrAll(MWin* mwin, const char* title_token, const char* title, const char* question_token,
                              const char* question, MWinPopupCallback cb, void* context) {
    // With no window system nothing is asked and the callback is not called.
    if (!mwin) return;
    mwin->PopupChangeButtonTextsForNextPopup(ScreensText("Stats_ThisGame", "This Game"),
                                             ScreensText("Stats_AllGames", "All Games"), nullptr);
    // Has to come before the popup call, which takes no width of its own.
    mwin->PopupSetupButtonWidths(kResetButtonWidth);
    mwin->PopupYesNoCancel(ScreensText(title_token, title), ScreensText(question_token, question), cb, context);
    // Without this, later popups would keep the width of 90.
    mwin->PopupSetupButtonWidths(kDefaultWidth);
}

void ScreensAskResetAll(MWin* mwin, const char* title_token, const char* title, const char* question_token,
                        const char* question, MWinPopupCallback cb, void* context) {
    if (mwin) mwin->PopupOkCancel(ScreensText(title_token, title), ScreensText(question_token, question), cb, context);
}
