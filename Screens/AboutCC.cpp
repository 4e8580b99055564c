// The About screen.
#include "Screens/AboutCC.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/EngLinks.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/Program.h"
#include "Game/UserClass.h"
#include "Online/OnlineSettings.h"
#include "Screens/HelpCC.h"
#include "Game/ScreenIds.h"

namespace {

using AboutL = AboutCollectionController;
// Shows the game's name, version and credits, and answers four buttons. The rows of kControls
// place the controls and say which member holds each; StartingCB then fills in the texts that the
// table can't know, and ButtonsCallback sends each press to its action. The what's-new text is a
// heap buffer owned by the controller. It lives from ShowWhatsNew until the popup's closing
// callback, a failed popup or the destructor frees it.
constexpr MWinButtonType kAboutPush = MWIN_BUTTON_PUSH;
constexpr const char* kAboutNone = MWIN_TEXBUT_NONE;
constexpr const char* kAboutDefault = MWIN_TEXBUT_DEFAULT;
constexpr ScreenTextStyle kAboutSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kLarge = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};

// Passed as the last entry of the small caption rows in kControls, so that headings such as
// "Music" stand fainter than the names under them.
void AboutDim(MWinButton* b) { b->SetColour(1, 1, 1, 0.577f); }

}  // namespace

// The class uses these rows both to add the controls and to clear their pointers, so a new control
// needs a member, a row here and a higher count here and in the class. Too many rows won't
// compile, but too few will, leaving empty rows at the end.
const ScreenControlRow<AboutL> AboutL::kControls[18] = {
    {&AboutL::frame1, {"Frame1", kAboutPush, "Back1", "", 160, 27.9f, 320, 392.1f}},
    {&AboutL::title, {"Title", kAboutPush, kAboutNone, "VELLAMY", 160, 32, 320, 33}},
    {&AboutL::version, {"Version", kAboutPush, kAboutNone, "Version", 210, 65, 210, 17, kAboutSmall}},
    {&AboutL::box_created, {"BoxCreated", kAboutPush, "Back2", "", 175, 83, 290, 65}},
    {&AboutL::created1, {"Created1", kAboutPush, kAboutNone, "created by", 175, 94, 285, 18, kAboutSmall, nullptr, 0, AboutDim}},
    {&AboutL::created2, {"Created2", kAboutPush, kAboutNone, "Brackwen", 175, 116, 285, 20, kLarge}},
    // The credits' second box stands apart from the first, their rims clear
    // of each other.
    {&AboutL::box_rest, {"BoxRest", kAboutPush, "Back2", "", 175, 156, 290, 160.6f}},
    {&AboutL::decks1, {"Decks1", kAboutPush, kAboutNone, "card designs drawn by the game", 175, 168, 285, 18, kAboutSmall, nullptr, 0, AboutDim}},
    {&AboutL::decks2, {"Decks2", kAboutPush, kAboutNone, "made in the Vellamy deck editor", 175, 186, 285, 16}},
    {&AboutL::art1, {"Art1", kAboutPush, kAboutNone, "cartoon art", 175, 210, 285, 16, kAboutSmall, nullptr, 0, AboutDim}},
    {&AboutL::art2, {"Art2", kAboutPush, kAboutNone, "drawn for Vellamy", 175, 226, 285, 16}},
    {&AboutL::music1, {"Music1", kAboutPush, kAboutNone, "Music", 175, 251, 285, 18, kAboutSmall, nullptr, 0, AboutDim}},
    {&AboutL::music2, {"Music2", kAboutPush, kAboutNone, "Vellamy Theme", 175, 269, 285, 18.13f}},
    {&AboutL::music3, {"Music3", kAboutPush, kAboutNone, "composed for the game", 195, 287.73f, 245, 18.13f, kAboutSmall, nullptr, 0, AboutDim}},
    {&AboutL::whats_new, {"WhatsNew", kAboutPush, kAboutDefault, "What's New?", 90, 445, 115, 25}},
    {&AboutL::home_page, {"HomePage", kAboutPush, kAboutDefault, "Home Page", 215, 445, 100, 25}},
    {&AboutL::forums, {"Forums", kAboutPush, kAboutDefault, "Forums", 330, 445, 90, 25}},
    {&AboutL::done, {"Done", kAboutPush, kAboutDefault, "Back", 440, 445, 90, 25, kScreenTextDefault, nullptr, SCREEN_CONTROL_ESCAPE}},
};

// Covers a controller that goes while its text is still held.
AboutCC::~AboutCC() { FreeWhatsNewText(); }

// Outside play this runs twice. The first pass sets reentry and goes to the main menu and back
// here; the second finds reentry set, skips that block, writes the texts and clears the flag.
// Without the flag each entry would start another round trip.
void AboutCC::StartingCB() {
    if (done && done->GetParent()) done->GetParent()->SetEscapeButton(done);
    if (!reentry) {
        reentry = 1;
        if (m_game->GetState() != GAME_STATE_PLAYING) {
            // Entered again over a freshly started main menu, which becomes
            // the screen Back returns to; that entry finishes the start.
            m_mwinp->GotoScreen(SCREEN_MAIN);
            m_mwinp->GotoScreen(SCREEN_ABOUT);
            return;
        }
        // Reached during play only, where no menu is entered underneath.
        if (window) window->CenterAllShownButtons(1, 1);
    }
    // Two decimals in a field of six: 1.5 reads "1.50" after two padding spaces.
    if (version) version->SetTextPrintf("%s %6.2f", ScreensText("Startup_Version", "Version"), PROGRAM_GAME_VERSION);
    if (title) title->SetText("Vellamy");
    reentry = 0;
}

// Returns 1 for the four buttons handled here and 0 for others, such as the captions. Null is
// refused first, as it would otherwise match a control pointer that is null itself.
char AboutCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == done) {
        DoneCB();
    } else if (b == whats_new) {
        ShowWhatsNew();
    } else if (b == home_page) {
        VariousGoOnlineToBrackwen(m_mwinp, nullptr, OnlineSitePath(ONLINE_SITE_HOME_PAGE), 0, 0, 1, 0);
    } else if (b == forums) {
        VariousGoOnlineToBrackwen(m_mwinp, nullptr, OnlineSitePath(ONLINE_SITE_FORUMS), 0, 0, 1, 0);
    } else {
        return 0;
    }
    return 1;
}

// Outside play the previous screen is the main menu that StartingCB put there.
void AboutCC::DoneCB() {
    if (m_game->GetState() == GAME_STATE_PLAYING)
        HelpDoneCB(m_game);
    else
        m_mwinp->GoBackToPreviousScreen();
}

// Needs a loaded player, whose extra_unlocked picks one of two Friends lines. The marks <1> to <4>
// are the style numbers that ShowWhatsNew defines. Text beyond WHATS_NEW_SIZE is cut off, still
// terminated. %g drops trailing zeros, so 1.50 reads "1.5" here.
void AboutCC::FormatWhatsNew(char* out, char with_note) const {
    const char* friends = m_game->GetUser()->info.extra_unlocked
                              ? "<2<. The Friends system has been updated\n\n"
                              : "<2<. New way to unlock Tri-Peaks solitaire in the Friends section\n\n";
    snprintf(out, WHATS_NEW_SIZE,
             "<1>New in version %g\n\n"
             "<2<. You can now do quick moves with either mouse button\n\n"
             "<2<. New game speed option, with separate high scores lists for each game speed\n\n"
             "<2<. Any quick moves that do nothing reduce your score slightly\n\n"
             "<2<. Scores can now also be shown during play by pressing 'S' or using the menu\n\n"
             "%s"
             "<2<. Many other minor changes\n\n\n"
             "<3>Note: Due to the new scoring system, all local and online scores have been reset for this version.\n"
             "%s",
             PROGRAM_GAME_VERSION, friends,
             with_note ? "\n<4>Note: This message can also be viewed from the About screen.\n" : "");
}

void AboutCC::ShowWhatsNew() {
    // A text kept from an earlier call would leak once the pointer is overwritten.
    FreeWhatsNewText();
    whats_new_text = static_cast<char*>(malloc(WHATS_NEW_SIZE));
    if (!whats_new_text) return;
    FormatWhatsNew(whats_new_text, m_mwinp->GetCurrentScreen() != SCREEN_ABOUT);
    if (!m_mwinp->PopupScript(nullptr, nullptr, whats_new_text, "Back2", 500, 300, 1, 0, 0,
                              AfterWhatsNewTextPopupCB_Static, this)) {
        // No popup opened, so the text is released here instead of on closing.
        FreeWhatsNewText();
        return;
    }
    if (MWinScriptButton* view = m_mwinp->PopupGetScript()) {
        view->SetStyle(1, 1, 1, 1, 1, 0.9f);
        view->SetStyle(2, 1, 1, 1, 0.8f, 1.0f);
        view->SetStyle(3, 1, 0.282f, 0.235f, 0.9f, 0.9f);
        view->SetStyle(4, 1, 1, 1, 0.8f, 0.9f);
    }
}

void AboutCC::AfterWhatsNewTextPopupCB(char) { FreeWhatsNewText(); }

// A plain function for the popup to call; `about` is the `this` that ShowWhatsNew passed along.
void AboutCC::AfterWhatsNewTextPopupCB_Static(MWin*, char result, void* about) {
    if (about) static_cast<AboutCC*>(about)->AfterWhatsNewTextPopupCB(result);
}

// Nulling the pointer makes a second call harmless and lets GetWhatsNewText report that there is
// no text.
void AboutCC::FreeWhatsNewText() {
    free(whats_new_text);
    whats_new_text = nullptr;
}
