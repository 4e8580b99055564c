// The game-options panel: its controls, the ratings and decks, the autoplay
// level and the deal by number. The table picture is in GameCCPicture.cpp.
#include "Screens/GameCC.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/SolScreens.h"

namespace {

// SetNextAutoplayOption gets only a pointer and cannot check the buffer, so its callers must
// supply at least this many characters.
const int kAutoplayTextSize = 128;
// The deal number: 1 to 10 digits, at most the largest 32-bit number.
const int kMaxDealDigits = 10;
const unsigned long long kMaxDeal = 4294967295ull;
// The camera preset of the view behind the menus.
const int kMenusCamera = 10;

using GameL = GameCollectionController;
constexpr MWinButtonType kGamePush = MWIN_BUTTON_PUSH;
constexpr ScreenTextStyle kGameSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// The labels of the panel's controls, in the top bar and in the bottom one,
// at one size.
constexpr ScreenTextStyle kGameLabel = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.08f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kGameLabelRight = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.08f, MWIN_ALIGN_RIGHT};

}  // namespace

// The Difficulty and Skill bars must have the same width, here 76: StartingCB measures only Skill
// and uses the result as the full width of both.
const ScreenControlRow<GameL> GameL::kControls[20] = {
    {&GameL::temp_bg, {"TempBg", kGamePush, "Back2", "", 215, 105, 410, 320}},
    {&GameL::bg, {"Bg", kGamePush, "Back3", "", 225, 114.67f, 390, 35}},
    {&GameL::render_bg, {"RenderBg", kGamePush, "Black", "", 225, 155, 390, 220}},
    {&GameL::decks_text, {"DecksText", kGamePush, MWIN_TEXBUT_NONE, "Decks", 227, 122.67f, 47, 19, kGameLabel}},
    {&GameL::difficulty_text, {"DifficultyText", kGamePush, MWIN_TEXBUT_NONE, "Difficulty", 325, 122.67f, 72, 19, kGameLabel}},
    {&GameL::difficulty_back, {"DifficultyBack", kGamePush, "Black", "", 399, 120.67f, 82, 22}},
    {&GameL::difficulty, {"Difficulty", kGamePush, "Start", "", 402, 123.67f, 76, 16}},
    {&GameL::skill_text, {"SkillText", kGamePush, MWIN_TEXBUT_NONE, "Skill", 486, 122.67f, 40, 19, kGameLabel}},
    {&GameL::skill_back, {"SkillBack", kGamePush, "Black", "", 529, 120.67f, 81, 22}},
    {&GameL::skill, {"Skill", kGamePush, "Start", "", 532, 123.67f, 76, 16}},
    {&GameL::decks_back, {"DecksBack", kGamePush, "Black", "", 275, 120.67f, 42, 22}},
    {&GameL::deck1, {"Deck1", kGamePush, "Start", "", 278, 123.67f, 11, 16}},
    {&GameL::deck2, {"Deck2", kGamePush, "Start", "", 290.5f, 123.67f, 11, 16}},
    {&GameL::deck3, {"Deck3", kGamePush, "Start", "", 303, 123.67f, 11, 16}},
    {&GameL::bot_bg, {"BotBg", kGamePush, "Back3", "", 225, 379.87f, 390, 36}},
    {&GameL::game_num_text, {"GameNumText", kGamePush, MWIN_TEXBUT_NONE, "Game #", 232, 387.87f, 55, 21, kGameLabelRight}},
    {&GameL::game_num, {"GameNum", kGamePush, "Main", "1234567890", 288, 385.87f, 83.27f, 24, kGameSmall}},
    {&GameL::autoplay_text, {"AutoplayText", kGamePush, MWIN_TEXBUT_NONE, "Autoplay", 396.77f, 387.87f, 59.89f, 21, kGameLabelRight}},
    {&GameL::autoplay, {"Autoplay", MWIN_BUTTON_LIST, "Main", "Row 1", 458.22f, 385.87f, 120, 24, kGameSmall}},
    {&GameL::autoplay_info, {"AutoplayInfo", kGamePush, MWIN_TEXBUT_DEFAULT, "?", 583.66f, 386.87f, 23, 22, kGameSmall}},
};

GameCC::GameCC(MWinScreens* screens) : GameCollectionController(screens) {
    // gen stays null when there is no game, so its users test it before each use.
    gen = m_game ? m_game->GetGen() : nullptr;
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No genp.");
    // UpdateViewport can return without setting anything, so the viewport gets a defined state
    // here.
    EngDeviceResetViewportStruct(&viewport);
}

void GameCC::StartingCB() {
    if (temp_bg) temp_bg->Hide();
    // The width has to be read before UpdateUpdateItems narrows this same bar; the other way
    // round, the shortened bar would be taken for the full one.
    if (skill) full_bar_width = skill->GetArea()->w;
    UpdateUpdateItems();
    UpdateViewport();
    if (gen && eng_main_device) {
        gen->UpdateLights();
        m_game->GetCameras()->SetView(kMenusCamera);
        m_game->CameraChanged();
    }
    SetupCardsForRendering();
    SetupAutoplayEntries();
    SetupAutoplayButton();
    if (game_num) {
        char text[GAME_DEAL_TEXT_SIZE] = "";
        // The read fills gen_read, so it must come before the test of its vars. The number appears
        // only if the player chose it; otherwise the control is left blank.
        if (gen && gen->ReadFromSavedGameToGenTemp() && gen->gen_read.vars.player_chose_number)
            snprintf(text, sizeof(text), "%lu", (unsigned long)gen->gen_read.vars.deal_num);
        game_num->SetText(text);
    }
    UpdateLayoutIfNeeded();
}

void GameCC::UpdateUpdateItems() {
    const GenGame* row = gen ? gen->GetCurrentGamesEntry(gen->GetCurrentGame()) : nullptr;
    // No entry counts as no decks, which hides all three markers. With 2 decks the first two are
    // shown.
    const int decks = row ? row->decks : 0;
    MWinButton* markers[3] = {deck1, deck2, deck3};
    for (int i = 0; i < 3; i++)
        if (markers[i]) markers[i]->Show(decks >= i + 1);
    auto set_width = [](MWinButton* bar, float w) {
        if (!bar) return;
        // A bar may be narrower than the toolkit's smallest control; a
        // rating of nothing draws no bar at all.
        Dimension d = *bar->GetArea();
        d.w = w < 1.0f ? 1.0f : w;
        bar->SetPosNoBoundsCheck(&d);
        bar->Show(w > 0.0f);
    };
    // Without an entry there are no ratings to draw, and the bars keep their last state.
    if (!row) return;
    // Ease runs against difficulty, so it is turned round: at a full width of 76, ease 1 fills the
    // bar, ease 51 gives 50 * 76 / 100 = 38, and ease 101 gives 0 and hides it. Skill below is
    // used directly as a percentage.
    set_width(difficulty, (101 - row->ease) * full_bar_width / 100);
    set_width(skill, row->skill * full_bar_width / 100);
}

void GameCC::UpdateViewport() {
    // Under another tab, or while the menu is rebuilt, the panel's controls
    // are gone and the menu has cleared them here.
    if (!m_mwinp->IsOn() || m_mwinp->GetCurrentScreen() != SCREEN_MAIN || !render_bg) return;
    const Dimension* d = render_bg->GetArea();
    // The edges are cut to whole pixels, not the size, so that the right and bottom edges stay
    // true. With x 225.5 and w 100.5 the right edge is 326 and the width 326 - 225 = 101, where
    // cutting w alone would give 100.
    const int ix = (int)d->x, iy = (int)d->y;
    const int iw = (int)(d->x + d->w) - ix, ih = (int)(d->y + d->h) - iy;
    // A margin of 4 pixels on each side takes 8 off the width and the height.
    EngDeviceSetViewportStructToSizeRatioed(&viewport, ix + 4, iy + 4, iw - 8, ih - 8);
}

void GameCC::DisplayChanged() {
    UpdateViewport();
    // A new device starts with the engine's own lights: the picture's table
    // is lit by the player's again.
    if (gen && eng_main_device) gen->UpdateLights();
}

char GameCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == autoplay) AutoplayCB();
    else if (b == autoplay_info) AutoplayInfoCB();
    else if (b == game_num) GameNumCB();
    else return 0;
    return 1;
}

// ---- Autoplay ----

void GameCC::SetupAutoplayEntries() {
    // Clearing first means that a solitaire without autoplay, which returns early below, offers no
    // level at all.
    for (EngUInt8& offered : autoplay_offered) offered = 0;
    const GenGame* row = gen ? gen->GetCurrentGamesEntry(gen->GetCurrentGame()) : nullptr;
    if (!row || !row->autoplay) return;
    // Level 0 comes with autoplay itself, and the others by their own flags: a solitaire with only
    // level2 set gives 1, 0, 1, 0. Other code can therefore test entry 0 to learn whether there is
    // any autoplay.
    autoplay_offered[0] = 1;
    autoplay_offered[1] = row->level1 ? 1 : 0;
    autoplay_offered[2] = row->level2 ? 1 : 0;
    autoplay_offered[3] = row->level3 ? 1 : 0;
    if (!row->level1 && !row->level2 && !row->level3) DebugErrorAlt(__PRETTY_FUNCTION__, "Autoplay problem");
}

// Counts row down on offered levels only, as the && skips the decrement for the rest. With 1, 0,
// 1, 1 offered, row 1 drops to 0 at level 0, passes level 1 and stops at level 2. A negative row
// or one past the end gives -1.
int GameCC::LevelOfRow(int row) const {
    for (int level = 0; level < GAME_NUM_AUTOPLAY_LEVELS; level++)
        if (autoplay_offered[level] && row-- == 0) return level;
    return -1;
}

void GameCC::SetupAutoplayButton() {
    if (!autoplay || !autoplay_info) return;
    int offered = 0;
    // The entries are 0 or 1, so their sum is the number of rows in the list.
    for (EngUInt8 o : autoplay_offered) offered += o;
    if (!offered) {
        autoplay->Disable();
        autoplay->SetText(ScreensText("Game_AutoplayNotAvailable", "Not available"));
        return;
    }
    autoplay->Enable();
    // The list shows offered levels without gaps, so its rows are not level numbers; the callback
    // converts them through LevelOfRow. SetupAutoplayEntries must have run before this.
    autoplay->ListSetStringsCallback(offered, FillAutoplayChoiceCB_Static, this);
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    const int level = options ? options->autoplay : -1;
    if (level < 0 || level >= GAME_NUM_AUTOPLAY_LEVELS) return;
    int row = 0;
    // This is LevelOfRow in reverse. With 1, 0, 1, 1 offered, level 2 gives row 1, and so does
    // level 1, which is not offered. With 1, 1, 0, 0, level 3 gives row 2, which equals offered,
    // and nothing is selected.
    for (int below = 0; below < level; below++) row += autoplay_offered[below];
    // A level not offered selects the next offered one; past the last
    // offered level there is none to select.
    if (row < offered) autoplay->ListSetPos(row, 0);
}

const char* GameCC::FillAutoplayChoiceCB(int row) {
    const int level = LevelOfRow(row);
    if (level < 0) return "Autoplay: ???";
    return EngLanguagesGetString("Game_AutoplayList", level);
}

const char* GameCC::FillAutoplayChoiceCB_Static(int row, MWinButton*, void* context) {
    return static_cast<GameCC*>(context)->FillAutoplayChoiceCB(row);
}

void GameCC::AutoplayCB() {
    if (!autoplay) return;
    // The level is stored, not the row, because the same row can mean another level in another
    // solitaire.
    const int level = LevelOfRow(autoplay->ListGetPos());
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    if (level < 0 || !options) return;
    options->autoplay = (EngUInt8)level;
}

void GameCC::AutoplayInfoCB() {
    m_mwinp->PopupMessage(ScreensText("Game_AutoplayLevels", "Autoplay Levels"),
                          ScreensText("GameAutoplayMessage1", ""), GameCC_AutoplayInfo2CB, this);
}

// The result is ignored, so the next page opens however this one was closed.
void GameCC_AutoplayInfo2CB(MWin* mwin, char, void* context) {
    mwin->PopupMessage(nullptr, ScreensText("GameAutoplayMessage2", ""), GameCC_AutoplayInfo3CB, context);
}

void GameCC_AutoplayInfo3CB(MWin* mwin, char, void*) {
    mwin->PopupMessage(nullptr, ScreensText("GameAutoplayMessage3", ""));
}

char GameCC::SetNextAutoplayOption(char* text) {
    if (!text) return 0;
    // The entries are worked out afresh, as a call from play cannot count on the panel having been
    // started for the current solitaire.
    SetupAutoplayEntries();
    if (!autoplay_offered[0]) {
        EngSafeStrcpy(text, EngLanguagesGetString("Game_AutoplayNotAvailable2"), kAutoplayTextSize);
        return 0;
    }
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    int next = -1;
    // The search starts just above the current level. Without options it starts past the last
    // level, so the loop does not run and the error text below is given.
    for (int level = options ? options->autoplay + 1 : GAME_NUM_AUTOPLAY_LEVELS;
         level < GAME_NUM_AUTOPLAY_LEVELS && next < 0; level++)
        if (autoplay_offered[level]) next = level;
    // Past the highest offered level it wraps to the first: with 1, 0, 1, 1 offered, the steps go
    // 0, 2, 3 and back to 0.
    if (next < 0) next = LevelOfRow(0);
    if (!options || next < 0) {
        EngSafeStrcpy(text, "Internal error changing autoplay options", kAutoplayTextSize);
        return 0;
    }
    EngSafeStrcpy(text, EngLanguagesGetString("Game_Autoplay2List", next), kAutoplayTextSize);
    options->autoplay = (EngUInt8)next;
    return 1;
}

// ---- Dealing a game by number ----

unsigned int GameCC::ParseDealNumber(const char* text) {
    // Zero is the refusal value, so a typed "0" is refused like any other bad text.
    if (!text) return 0;
    const size_t n = strlen(text);
    if (n < 1 || n > (size_t)kMaxDealDigits) return 0;
    // Read wide: ten digits can go past the largest 32-bit number.
    unsigned long long value = 0;
    // Signs and spaces are refused, while leading zeros are read but count towards the ten digits:
    // "0000000007" gives 7. "4294967295" is accepted and "4294967296" gives 0.
    for (size_t i = 0; i < n; i++) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (unsigned)(text[i] - '0');
    }
    return value <= kMaxDeal ? (unsigned int)value : 0;
}

void GameCC::GameNumCB() {
    // The text is a member because the popup's answer arrives in a later callback, and the step
    // after that reads it again. It is emptied first so that the field starts blank when there is
    // no saved game.
    deal_text[0] = 0;
    if (gen && gen->IsSavedGameOk())
        snprintf(deal_text, sizeof(deal_text), "%u", (unsigned)gen->ReadGameNumberFromSavedGame());
    m_mwinp->PopupGetText(nullptr, ScreensText("Game_EnterNewDealNumber", "Enter a deal number:"),
                          reinterpret_cast<char(*)[1]>(deal_text), GAME_DEAL_TEXT_SIZE, AfterGameNumPopupCB_Static,
                          this);
    // The number shown is selected: typing a new one replaces it.
    if (MWinButton* field = m_mwinp->PopupGetTextEdit()) field->TextEditSelectAll();
}

// The popup calls a plain function; context is the controller that GameNumCB passed as this.
void GameCC::AfterGameNumPopupCB_Static(MWin*, char result, void* context) {
    static_cast<GameCC*>(context)->AfterGameNumPopupCB(result);
}

void GameCC::AfterGameNumPopupCB(char result) {
    if (result != MWIN_POPUP_OK) return;
    // A refused number ends the exchange here, and the player has to click the number again to
    // retry.
    if (!ParseDealNumber(deal_text)) {
        m_mwinp->PopupMessage(nullptr, ScreensText("Game_DealNumberRefused", ""));
        return;
    }
    // The new deal ends a saved game of this solitaire: the note says that
    // an unfinished one counts as given up only when there is one.
    std::string note = ScreensText("Game_GameNumberNote", "");
    // game_over is only meaningful once the saved game has been read into gen_read, so the order
    // of these tests matters.
    if (gen && gen->IsSavedGameOk() && gen->ReadFromSavedGameToGenTemp() && !gen->gen_read.game_over)
        note = note + "\n\n" + ScreensText("Game_GameNumberNoteUnfinished", "");
    m_mwinp->PopupMessage(nullptr, note.c_str(), AfterGameNumPopup2CB_Static, this);
}

void GameCC::AfterGameNumPopup2CB_Static(MWin*, char result, void* context) {
    static_cast<GameCC*>(context)->AfterGameNumPopup2CB(result);
}

// Runs when the note is closed, whatever the result, and starts the deal. The number is parsed
// again because only its text is kept between the steps.
void GameCC::AfterGameNumPopup2CB(char) {
    const unsigned int deal = ParseDealNumber(deal_text);
    if (!deal) return;
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    // The deal goes through the main menu's controller; if the screens are of another type or have
    // no such controller, nothing is dealt.
    if (MainCC* menu = set ? set->GetControllerAs<MainCC>(SCREEN_MAIN) : nullptr) menu->NewGameWithSeed(deal);
}
