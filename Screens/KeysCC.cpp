// The keys page.
#include "Screens/KeysCC.h"

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/HelpCC.h"
#include "Game/OptionsPage.h"
#include "Game/ScreenIds.h"

namespace {

using KeysL = KeysCollectionController;
constexpr MWinButtonType kKeysPush = MWIN_BUTTON_PUSH;
constexpr const char* kKeysNone = MWIN_TEXBUT_NONE;
// The actions' column: smaller letters, so the longest action fits beside its key.
constexpr ScreenTextStyle kKeysLabel = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.08f, MWIN_ALIGN_RIGHT};
constexpr ScreenTextStyle kKey = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_LEFT};
constexpr ScreenTextStyle kMouse = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// The key that closes the page opened from play; a held key reads 2.
const int kKeysKey = 'K';
// The solitaire whose foundation key does nothing.
const char* const kNoFoundationKeyGame = "ACUP";

// Keeps the colour white and varies only the fourth value. The small functions below each fix one
// value, because a control row takes a set-up function that is given nothing but the button.
void KeysDim(MWinButton* b, float a) { b->SetColour(1, 1, 1, a); }
void LabelColour(MWinButton* b) { KeysDim(b, 0.67f); }
void ScoresLabelColour(MWinButton* b) { KeysDim(b, 0.667f); }
void KeyColour(MWinButton* b) { KeysDim(b, 0.907f); }
void ScoresKeyColour(MWinButton* b) { KeysDim(b, 0.914f); }
// A row has room for one set-up function, so this one both adds the second text and applies the
// key colour.
void MouseSetUp(MWinButton* b) {
    b->SetText2("Controls");
    KeyColour(b);
}

}  // namespace

// Each label sits on the row of its key; rows are 15.44 apart.
#define KEYS_LABEL(member, id, text, y) \
    {&KeysL::member, {id, kKeysPush, kKeysNone, text, 103.6f, y, 249.27f, 17, kKeysLabel, nullptr, 0, LabelColour}}
// The width is an argument because the lowest keys share their rows with the Mouse button, which
// starts at x 490. Width 130 ends at 487.53 and stays clear of it; the usual 178.93 would end at
// 536.46 and run beneath it.
#define KEYS_KEY(member, id, text, y, w) \
    {&KeysL::member, {id, kKeysPush, kKeysNone, text, 357.53f, y, w, 17, kKey, nullptr, 0, KeyColour}}

// The same table serves to add the controls and to clear their pointers, so a new control needs
// its member, its row here and a larger count in the header. Row n of the list stands at about 115
// + 15.44 * n: the first is at 115 and the last, n = 16, at 362.07. A label and its key must be
// given the same y, as nothing else ties them together.
const ScreenControlRow<KeysL> KeysL::kControls[40] = {
    {&KeysL::bg, {"Bg", kKeysPush, "Back1", "", 69, 87, 502, 300}},
    {&KeysL::note, {"Note", kKeysPush, kKeysNone, "The following keys can be used while playing a game:", 96, 93.5f, 449, 15}},
    {&KeysL::text_bg, {"TextBg", kKeysPush, "Black", "", 75, 111.5f, 490, 270.5f}},
    KEYS_LABEL(new_game, "NewGame", "Start New Game", 115),
    KEYS_LABEL(undo, "Undo", "Undo Last Move", 130.44f),
    KEYS_LABEL(redo, "Redo", "Redo Last Move", 145.88f),
    KEYS_LABEL(deck_card_text, "DeckCardKeyText", "Turn Over Next Deck Card(s)", 161.33f),
    KEYS_LABEL(foundation_text, "FoundationKeyText", "Move Card Under Cursor To Foundation", 176.77f),
    KEYS_LABEL(autoplay, "Auotplay", "Change Autoplay Setting", 192.21f),
    KEYS_LABEL(rules, "Rules", "Show Game Rules", 207.65f),
    KEYS_LABEL(main_options, "MainOptions", "Show Options", 223.09f),
    KEYS_LABEL(cameras, "Cameras2", "Select Camera", 238.54f),
    KEYS_LABEL(boards, "Boards2", "Select Board", 253.98f),
    KEYS_LABEL(edit_board, "EditBoard", "Edit Created Board", 269.42f),
    KEYS_LABEL(edit_deck, "EditDeck", "Edit Created Card Deck", 284.86f),
    {&KeysL::show_scores,
     {"ShowScores", kKeysPush, kKeysNone, "Show Scores", 103.6f, 300.3f, 249.27f, 17, kKeysLabel, nullptr, 0, ScoresLabelColour}},
    KEYS_LABEL(swap_buttons, "SwapButtons", "Swap Mouse Buttons", 315.74f),
    KEYS_LABEL(pause, "Pause", "Pause Game", 331.19f),
    {&KeysL::toggle_mode,
     {"ToggleMode", kKeysPush, kKeysNone, "Toggle Windowed / Fullscreen Mode", 103.13f, 346.63f, 249.27f, 17, kKeysLabel, nullptr,
      0, LabelColour}},
    KEYS_LABEL(main_menu, "MainMenu", "Main Menu", 362.07f),
    {&KeysL::title, {"Title", kKeysPush, "Back1", "KEYS & MOUSE CONTROLS", 91, 51, 459, 36}},
    KEYS_KEY(new_game_key, "NewGameKey", "Control + N", 115, 178.93f),
    KEYS_KEY(undo_key, "UndoKey", "Control + Z", 130.44f, 178.93f),
    KEYS_KEY(redo_key, "RedoKey", "Control + Y", 145.88f, 178.93f),
    KEYS_KEY(deck_card_key, "DeckCardKey", "Tab", 161.33f, 178.93f),
    KEYS_KEY(foundation_key, "FoundationKey", "F", 176.77f, 178.93f),
    KEYS_KEY(autoplay_key, "AutoplayKey", "A", 192.21f, 178.93f),
    KEYS_KEY(rules_key, "RulesKey", "F1", 207.65f, 178.93f),
    KEYS_KEY(main_options_key, "MainOptionsKey", "O", 223.09f, 178.93f),
    KEYS_KEY(cameras_key, "Cameras2Key", "Number Keys", 238.54f, 178.93f),
    KEYS_KEY(boards_key, "Boards2Key", "Control + Number Keys", 253.98f, 178.93f),
    KEYS_KEY(edit_board_key, "EditBoardKey", "Shift + B", 269.42f, 178.93f),
    KEYS_KEY(edit_deck_key, "EditDeckKey", "Shift + D", 284.86f, 178.93f),
    // The two rows below cross: "SwapButtonsKey" stands beside "Show
    // Scores" and "ShowScoresKey" beside "Swap Mouse Buttons".
    KEYS_KEY(swap_buttons_key, "SwapButtonsKey", "S", 300.3f, 178.93f),
    {&KeysL::show_scores_key,
     {"ShowScoresKey", kKeysPush, kKeysNone, "W", 357.53f, 315.74f, 178.93f, 17, kKey, nullptr, 0, ScoresKeyColour}},
    KEYS_KEY(pause_key, "PauseKey", "P", 331.19f, 95),
    KEYS_KEY(toggle_mode_key, "ToggleModeKey", "Alt + Enter", 346.63f, 130),
    KEYS_KEY(main_menu_key, "MainMenuKey", "Escape", 362.07f, 94),
    {&KeysL::mouse,
     {"Mouse", kKeysPush, MWIN_TEXBUT_DEFAULT, "Mouse", 490, 335.45f, 63.34f, 41.38f, kMouse, nullptr, 0, MouseSetUp}},
    {&KeysL::done, {"Done", kKeysPush, MWIN_TEXBUT_DEFAULT, "Done", 264, 397, 112, 28}},
};

#undef KEYS_LABEL
#undef KEYS_KEY

// Adjusts the freshly opened page to the game being played: the foundation row is disabled where
// its key does nothing, and two key texts are replaced.
void KeysCC::StartingCB() {
    GenClass* gen = m_game->GetGen();
    const int no_foundation_key = gen->GamesGetGameNumFromNameCode(kNoFoundationKeyGame, 0);
    // A negative number means the name code was not found. Without the first test it could equal a
    // negative current game and disable the row wrongly.
    if (no_foundation_key >= 0 && gen->GetCurrentGame() == no_foundation_key) {
        if (foundation_text) foundation_text->Disable();
        if (foundation_key) foundation_key->Disable();
    }
    // The Control key plays these commands here, as the table says; only
    // the keys that differ from it are set, with the usual keys of the
    // desktop that do the same.
    if (toggle_mode_key) toggle_mode_key->SetText("Control + F, F11");
    // These texts take the place of "Alt + Enter" and "F1" from the table, so changing the table
    // alone does not change what the player sees for these two rows.
    if (rules_key) rules_key->SetText("R, F1");
    OptionsPageMoveButtons(m_screens, bg, title, done);
}

// Closes the page with its own key. A reading of 1 is ignored and only a higher one acts. The
// screen test comes before the key is cleared, so a K meant for another screen is left alone.
void KeysCC::TickCB() {
    if (eng_key_down[kKeysKey] <= 1 || m_mwinp->GetCurrentScreen() != SCREEN_KEYS) return;
    // Clearing the entry uses up the press. Otherwise it would still read above 1 after the page
    // closed, and code that opens the page with the same key could react to it again.
    eng_key_down[kKeysKey] = 0;
    HelpDoneCB(m_game);
}

// Only Done and Mouse act. The labels and keys are push buttons too, but they serve as text, so a
// press on them returns 0 as not handled.
char KeysCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == done) {
        DoneCB();
    } else if (b == mouse) {
        MouseCB();
    } else {
        return 0;
    }
    return 1;
}

void KeysCC::DoneCB() { HelpDoneCB(m_game); }

// Shows one of two help texts in a popup, picked by the profile's swap-buttons option; any value
// but zero counts as swapped. The option is read at each press, so the text follows a change made
// meanwhile.
void KeysCC::MouseCB() {
    const char swapped = m_game->GetUser()->info.swap_buttons != 0;
    m_mwinp->PopupMessage(ScreensText("Keys_MouseControlsMessageTitle", "Mouse Controls"),
                          swapped ? ScreensText("Keys_MouseControlsMessage1", "")
                                  : ScreensText("Keys_MouseControlsMessage2", ""));
}
