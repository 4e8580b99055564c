// The General options page.
#include "Screens/GeneralCC.h"

#include <strings.h>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/Misc.h"
#include "Game/Resolution.h"
#include "Game/Sound.h"
#include "Game/Stats.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/HelpCC.h"
#include "Screens/MainCC.h"
#include "Screens/SolScreens.h"

namespace {

// A row's type decides which calls it accepts: StartingCB uses the Choice functions on
// kGeneralChoice rows and the List functions on kList rows, so a row whose type changes in
// kControls needs its binding changed too. Labels, titles and "?" buttons are all push buttons.
constexpr MWinButtonType kGeneralPush = MWIN_BUTTON_PUSH;
constexpr MWinButtonType kGeneralChoice = MWIN_BUTTON_CHOICE;
constexpr MWinButtonType kList = MWIN_BUTTON_LIST;
const char* const GeneralD = MWIN_TEXBUT_DEFAULT;
const char* const N = MWIN_TEXBUT_NONE;
const ScreenTextStyle kGeneralLabel = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const ScreenTextStyle kGeneralTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kText = kScreenTextDefault;

// The card animation speed of each game-speed entry.
const float kAnimationSpeeds[2] = {7.0f, 12.0f};

}  // namespace

using GeneralL = GeneralCollectionController;
// The rows' controls end at one right edge, that of the widest choice.
// Rows stand 23 units apart (6 between their boxes: the room stacked rows
// keep, 3 units, and the rims their pictures and the "?" buttons' draw past
// their boxes).
const ScreenControlRow<GeneralL> GeneralL::kControls[36] = {
    {&GeneralL::title, {"Title", kGeneralPush, "Back1", "MAIN OPTIONS", 64, 45, 512, 36, kGeneralTitle, "General_Title"}},
    {&GeneralL::main_bg, {"MainBg", kGeneralPush, "Back1", "", 64, 85, 512, 310}},
    {&GeneralL::game_speed_text, {"GameSpeedText", kGeneralPush, N, "Game Speed", 110, 90, 160.87f, 17, kGeneralLabel, "General_GameSpeedText"}},
    {&GeneralL::game_speed, {"GameSpeed", kGeneralChoice, GeneralD, " ", 270, 90, 239, 17}},
    {&GeneralL::game_speed_info, {"GameSpeedInfo", kGeneralPush, GeneralD, "?", 517, 90, 21, 17}},
    {&GeneralL::undo_text, {"UndoText", kGeneralPush, N, "Undo Level", 109.13f, 113, 160.87f, 17, kGeneralLabel, "General_UndoText"}},
    {&GeneralL::undo, {"Undo", kGeneralChoice, GeneralD, " ", 270, 113, 239, 17}},
    {&GeneralL::undo_info, {"UndoInfo", kGeneralPush, GeneralD, "?", 517, 113, 21, 17}},
    {&GeneralL::card_sounds_text,
     {"CardSoundsText", kGeneralPush, N, "Card Sounds", 109.13f, 136, 160.87f, 17, kGeneralLabel, "General_CardSoundsText"}},
    {&GeneralL::card_sounds, {"CardSounds", kGeneralChoice, GeneralD, " ", 270, 136, 92, 17}},
    // The volume's label stands beside its slider, whose thumb would run over it.
    {&GeneralL::card_sounds_vol_text,
     {"CardSoundsVolText", kGeneralPush, N, "Volume", 368, 136, 62, 17, kGeneralLabel, "General_VolumeText"}},
    {&GeneralL::card_sounds_vol, {"CardSoundsVol", MWIN_BUTTON_HORZ_SCROLLBAR, GeneralD, " ", 432, 136, 106, 17, kText}},
    {&GeneralL::fnd_effects_text,
     {"FndEffectsText", kGeneralPush, N, "Foundation Effects", 109.13f, 159, 160.87f, 17, kGeneralLabel, "General_FndEffectsText"}},
    {&GeneralL::fnd_effects, {"FndEffects", kList, GeneralD, "Row 1", 270, 159, 268, 17}},
    {&GeneralL::show_play_moves_text,
     {"ShowPlayMovesText", kGeneralPush, N, "Highlight Playable Moves", 72, 182, 198, 17, kGeneralLabel,
      "General_ShowPlayMovesText"}},
    {&GeneralL::show_play_moves, {"ShowPlayMoves", kGeneralChoice, GeneralD, " ", 270, 182, 268, 17}},
    {&GeneralL::swap_buttons_text,
     {"SwapButtonsText", kGeneralPush, N, "Swap mouse buttons", 109.13f, 205, 160.87f, 17, kGeneralLabel, "General_SwapButtonsText"}},
    {&GeneralL::swap_buttons, {"SwapButtons", kGeneralChoice, GeneralD, " ", 270, 205, 268, 17}},
    {&GeneralL::cursor_speed_text,
     {"CursorSpeedText", kGeneralPush, N, "Cursor Speed", 109.13f, 228, 160.87f, 17, kGeneralLabel, "General_CursorSpeedText"}},
    {&GeneralL::cursor_speed, {"CursorSpeed", kGeneralChoice, GeneralD, " ", 270, 228, 243, 17}},
    {&GeneralL::cursor_speed_info, {"CursorSpeedInfo", kGeneralPush, GeneralD, "?", 518, 228, 20, 17}},
    {&GeneralL::date_format_text,
     {"DateFormatText", kGeneralPush, N, "Date Format", 109.13f, 251, 160.87f, 17, kGeneralLabel, "General_DateFormatText"}},
    {&GeneralL::date_format, {"DateFormat", kGeneralChoice, GeneralD, " ", 270, 251, 268, 17}},
    {&GeneralL::update_scores_text,
     {"UpdateScoresText", kGeneralPush, N, "Update World Scores", 109.13f, 274, 160.87f, 17, kGeneralLabel,
      "General_UpdateScoresText"}},
    {&GeneralL::update_scores, {"UpdateScores", kGeneralChoice, GeneralD, " ", 270, 274, 268, 17}},
    {&GeneralL::power_saving_text,
     {"PowerSavingText", kGeneralPush, N, "Power Saving", 109.13f, 297, 160.87f, 17, kGeneralLabel, "General_PowerSavingText"}},
    {&GeneralL::power_saving, {"PowerSaving", kGeneralChoice, GeneralD, " ", 270, 297, 239, 17}},
    {&GeneralL::power_saving_info, {"PowerSavingInfo", kGeneralPush, GeneralD, "?", 517, 297, 21, 17}},
    {&GeneralL::lang_text, {"LangText", kGeneralPush, N, "Language", 163.94f, 16.09f, 152.05f, 19, kGeneralLabel}},
    {&GeneralL::lang, {"Lang", kList, GeneralD, "Row 1", 316.22f, 16.09f, 267.59f, 19}},
    {&GeneralL::end_game_text,
     {"EndGameText", kGeneralPush, N, "END GAME OPTIONS", 101, 322, 438, 19, kText, "General_EndGameText"}},
    {&GeneralL::end_game_cards_text,
     {"EndGameCardsText", kGeneralPush, N, "Move Cards Sequence", 108.14f, 345.5f, 183.46f, 17, kGeneralLabel,
      "General_EndGameCardsText"}},
    {&GeneralL::end_game_cards, {"EndGameCards", kGeneralChoice, GeneralD, " ", 293, 345.5f, 245, 17}},
    {&GeneralL::end_game_after_text,
     {"EndGameAfterText", kGeneralPush, N, "After End Game", 108.14f, 368.5f, 183.46f, 17, kGeneralLabel, "General_EndGameAfterText"}},
    {&GeneralL::end_game_after, {"EndGameAfter", kList, GeneralD, "Row 1", 293, 368.5f, 245, 17}},
    {&GeneralL::done, {"Done", kGeneralPush, GeneralD, "Done", 264, 405, 112, 30, kText, "Common_ButtonDone"}},
};

namespace {

// A choice filled from a language list and bound to a profile byte.
void GeneralBindChoice(MWinButton* b, const char* token, int count, void* field) {
    // A control pointer may be null, so the row is then skipped instead of failing the whole page.
    if (!b) return;
    b->ChoiceSetStringsLanguageToken(count, token);
    b->ChoiceScaleItemsToFit(1);
    // The field comes in as void* and is treated as a single byte. The compiler can't check this,
    // so a wider field passed here would be read and written only in part. The binding keeps the
    // address, so the field has to outlive it.
    b->ChoiceRegisterCharVariable(static_cast<char*>(field), 0);
}

// The list counterpart of GeneralBindChoice, with the same one-byte rule for the field but no
// scaling of the items.
void GeneralBindList(MWinButton* b, const char* token, int count, void* field) {
    if (!b) return;
    b->ListSetStringsLanguageToken(count, token);
    b->ListRegisterCharVariable(static_cast<char*>(field));
}

}  // namespace

// Fills the rows with their texts in the current language and ties them to the current player's
// profile. Corrections to the profile come before the binding they affect, and CardSoundsCB runs
// once the sound rows are set up.
void GeneralCC::StartingCB() {
    UserInfo& info = m_game->GetUser()->info;
    if (game_speed) {
        game_speed->ChoiceSetStringsLanguageToken(2, "General_GameSpeedList");
        // The speed is only shown here, not bound: a change may first have to be confirmed, and
        // until then the profile must keep the old value. AfterGameSpeedPopupCB does the storing.
        game_speed->ChoiceSetSel(info.game_speed, 0);
    }
    GeneralBindChoice(undo, "General_UndoLevelList", 3, &info.undo_level);
    // With sound off in the start-up settings the profile's switch is cleared before it is bound,
    // so the row reads Off. Example: card_sounds 1 with resolution.sound 0 becomes 0; when the
    // player then switches it on, CardSoundsCB(1) finds resolution.sound still 0 and gives the
    // restart message.
    if (!resolution.sound) info.card_sounds = 0;
    GeneralBindChoice(card_sounds, "Common_OffOnList", 2, &info.card_sounds);
    // The cast is unchecked and relies on this row being created as a scrollbar in kControls. A
    // null pointer stays null through it, so the test covers a missing control.
    if (auto* vol = static_cast<MWinScrollbar*>(card_sounds_vol)) {
        vol->SetValuesFloat(0.05f, 1.0f, 0, 0);
        // The slider writes straight to the profile; the sound engine is told of the new volume in
        // DoneCB.
        vol->RegisterFloatVariable(&info.card_sound_volume, 1.0f, 1);
    }
    GeneralBindChoice(show_play_moves, "Common_NoYesList", 2, &info.highlight_moves);
    GeneralBindList(fnd_effects, "General_FndEffectsList", 4, &info.foundation_effects);
    GeneralBindChoice(swap_buttons, "Common_OffOnList", 2, &info.swap_buttons);
    GeneralBindChoice(cursor_speed, "General_CursorSpeedList", 6, &info.cursor_speed);
    // The desktop's pointer speed is not the program's to change here: the
    // row, its label with it, reads as switched off ("?" says why).
    if (cursor_speed) cursor_speed->Disable();
    if (cursor_speed_text) cursor_speed_text->Disable();
    GeneralBindChoice(date_format, "General_DateFormatList", 2, &info.date_format);
    GeneralBindChoice(update_scores, "General_UpdateScoresList", 2, &info.update_world_scores);
    // A start-up setting: every player shares it.
    GeneralBindChoice(power_saving, "Common_OffOnList", 2, &resolution.power_saving);
    // The language row is created with the others but hidden whenever the page starts. Its list
    // gets no strings or selection here, so it would have to be filled before being shown.
    if (lang_text) lang_text->Hide();
    if (lang) lang->Hide();
    GeneralBindChoice(end_game_cards, "Common_OffOnList", 2, &info.move_cards_at_end);
    GeneralBindList(end_game_after, "GameOver_AfterEngGameList", 3, &info.after_game);
    // Passing 0 only brings the volume row in line with the switch; opening the page must not
    // raise the restart message.
    CardSoundsCB(0);
    if (done) OptionsPageMoveButtons(m_game, main_bg, title, done);
}

// Returns 1 for a button dealt with here and 0 for the rest. Bound rows such as the date format
// need no case, since their new value is already in the profile. In each return the comma runs the
// handler first and then yields 1.
char GeneralCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) {
    // Needed before the comparisons: a null button would equal the first control pointer that is
    // null and run its handler.
    if (!b) return 0;
    if (b == game_speed) return GameSpeedCB(), 1;
    if (b == game_speed_info) return GameSpeedInfoCB(), 1;
    if (b == undo) return 1;
    if (b == undo_info) return UndoInfoCB(), 1;
    if (b == card_sounds) return CardSoundsCB(1), 1;
    if (b == cursor_speed) return CursorSpeedCB(), 1;
    if (b == cursor_speed_info) return CursorSpeedInfoCB(), 1;
    if (b == power_saving) return PowerCB(), 1;
    if (b == power_saving_info) return PowerInfoCB(), 1;
    if (b == lang) return LangCB(info, 0, 0), 1;
    if (b == done) return DoneCB(info, 0, 0), 1;
    // The window's own hide button counts as leaving the page, so the sound options are applied as
    // they are for Done.
    if (window && b == window->GetHideButton()) return Done2CB(), 1;
    return 0;
}

// Pushes the bound sound values to the sound engine. A null info means the caller looks after
// leaving the page, as Done2CB does; otherwise HelpDoneCB resumes a game in play, while in the
// menus it changes no screen.
void GeneralCC::DoneCB(MWinButtonCallbackInfo* info, int, int) {
    m_game->UpdateCardSoundsOnOrOff();
    m_game->GetSound()->UpdateCardSoundsVolume();
    if (info) HelpDoneCB(m_game);
}

// Null keeps DoneCB from going back into the game, because this path returns to the previous
// screen instead.
void GeneralCC::Done2CB() {
    DoneCB(nullptr, 0, 0);
    m_mwinp->GoBackToPreviousScreen();
}

// Each token doubles as its own fallback, so a text missing from the language shows up as the
// token's name. Only the title may be left out, by passing null.
void GeneralCC::Message(const char* title_token, const char* token) {
    const char* title = title_token ? EngLanguagesGetStringIfExists(title_token, title_token) : nullptr;
    m_mwinp->PopupMessage(title, EngLanguagesGetStringIfExists(token, token));
}

// Reads the switch from the profile, not from the button, so it works both for a click and for the
// first set-up. The volume slider and its label are enabled only while card sounds are on.
void GeneralCC::CardSoundsCB(char from_player) {
    const UserInfo& info = m_game->GetUser()->info;
    if (card_sounds_vol) card_sounds_vol->Enable(info.card_sounds ? 1 : 0);
    if (card_sounds_vol_text) card_sounds_vol_text->Enable(info.card_sounds ? 1 : 0);
    // The message is for a player who has just switched sounds on while the start-up setting is
    // off. Since that setting is then turned on, switching off and on again returns here without a
    // second message.
    if (!from_player || !info.card_sounds || resolution.sound) return;
    // Sound starts with the program: the player is told it comes next time.
    resolution.sound = 1;
    Message(nullptr, "General_RestartGameSettingMsg");
}

// True only when no tutorial is on, the statistics would count the current game and it isn't over
// yet. It is asked twice per change: first to decide whether to warn, then to decide whether to
// end the game.
char GeneralCC::SpeedChangeEndsGame() {
    return !m_game->GetTutorials()->AreOn() && m_game->GetStats()->ShouldCurrentGameBeAdded() &&
           !m_game->GetGen()->gen_current.game_over;
}

void GeneralCC::GameSpeedCB() {
    if (SpeedChangeEndsGame()) {
        // The answer arrives through the callback, so nothing may be stored yet. The popup holds
        // this controller as its context, which must still exist when the player answers.
        m_mwinp->PopupOkCancel(nullptr, EngLanguagesGetStringIfExists("General_EngGameMsg", "General_EngGameMsg"),
                               AfterGameSpeedPopupCB_Static, this);
        return;
    }
    // With no counted game at stake the change goes ahead as if OK had been pressed, 1 being the
    // accepting result.
    AfterGameSpeedPopupCB(1);
}

void GeneralCC::AfterGameSpeedPopupCB_Static(MWin*, char result, void* context) {
    if (context) static_cast<GeneralCC*>(context)->AfterGameSpeedPopupCB(result);
}

// Takes the popup's answer, or the direct call from GameSpeedCB, and either puts the choice back
// or carries the new speed out.
void GeneralCC::AfterGameSpeedPopupCB(char result) {
    UserInfo& info = m_game->GetUser()->info;
    if (result != 1) {
        // The profile still holds the old speed, so it serves as the undo. Example: stored 0,
        // player picks 1 and cancels, and the row goes back to 0.
        if (game_speed) game_speed->ChoiceSetSel(info.game_speed, 0);
        return;
    }
    // Read into a local before anything else, because the control may not be used once the screens
    // are rebuilt below.
    const int chosen = game_speed ? game_speed->ChoiceGetSel() : info.game_speed;
    // Anything but 0 becomes 1, which keeps the stored value within the two entries of the speed
    // list.
    const EngUInt8 speed = (EngUInt8)(chosen == 0 ? 0 : 1);
    if (SpeedChangeEndsGame()) {
        // Leaving play for the menus rebuilds the screens: no control of this
        // page is used after it.
        if (m_game->GetState() == GAME_STATE_PLAYING && !m_game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_ESCAPE))
            return;
        // The counted game is quit while the profile still has the old speed; the new one is
        // stored only afterwards.
        if (MainCC* menu = SolScreensOf(m_game)->GetControllerAs<MainCC>(SCREEN_MAIN)) menu->QuitGame(-1);
        info.game_speed = speed;
    } else {
        // Nothing has to be ended, so the game goes on at the new speed. UpdateSpeed is passed no
        // value, hence the store comes first.
        info.game_speed = speed;
        m_game->GetAnim()->UpdateSpeed();
    }
    // The explanation comes up by itself once at most; having opened it with the "?" button counts
    // as well, since GameSpeedInfoCB sets the flag.
    if (!speed_message_shown) GameSpeedInfoCB();
}

void GeneralCC::GameSpeedInfoCB() {
    Message(nullptr, "General_GameSpeedMsg");
    speed_message_shown = 1;
}

void GeneralCC::UndoInfoCB() { Message("General_UndoMessageHeading", "General_UndoMessage"); }

void GeneralCC::CursorSpeedCB() {
    // Restoring has to come first: in the other order it would be the last call to act on the
    // cursor speed.
    m_game->RestoreCursorSpeedIfNeeded();
    m_game->SetCursorSpeedIfNeeded();
}

void GeneralCC::CursorSpeedInfoCB() { Message(nullptr, "General_CursorSpeedInfo"); }

// The row is bound to the start-up settings, so resolution.power_saving already holds the new
// choice when this runs.
void GeneralCC::PowerCB() { PowerSavingChosen(m_game); }

void PowerSavingChosen(Game* game) {
    // The player's copy follows, and the start-up settings are written at
    // once: the next start keeps the choice even if this run ends badly.
    if (UserClass* user = game->GetUser()) user->info.power_saving = resolution.power_saving;
    ResolutionSaveSettings();
}

void GeneralCC::PowerTypeInfoCB() { Message("General_PowerTypeMessageHeading", "General_PowerTypeMessage"); }

void GeneralCC::PowerInfoCB() { Message("General_PowerMessageHeading", "General_PowerTypeMessage"); }

// Makes language `number` current and stores its English name as the
// player's and the start-up settings' language.
void GeneralCC::SetLanguage(int number) {
    // The language is switched before the windows and the game's texts are told of it, and its
    // name is read back last, so the name stored is that of the language actually current. The
    // number must be valid; LangCB checks it.
    EngLanguagesSetCurrentLanguage(number);
    m_mwinp->NewLanguageSet();
    m_game->GetMisc()->NewLanguageSet();
    const char* name = EngLanguagesGetCurrentLanguageNameInEnglish();
    UserInfo& info = m_game->GetUser()->info;
    // The size comes from sizeof, which works only while language is an array in both records. A
    // missing name is stored as an empty string.
    EngSafeStrcpy(info.language, name ? name : "", sizeof(info.language));
    EngSafeStrcpy(resolution.language, name ? name : "", sizeof(resolution.language));
    // The player's language is now settled, so SetupLanguageForUser must not overwrite the next
    // loaded player's with the program's.
    resolution.language_for_next_player = 0;
}

void GeneralCC::LangCB(MWinButtonCallbackInfo* info, int, int) {
    if (!info || info->button != lang || !lang) return;
    // The list position is used directly as the language number, so the list has to keep the order
    // of the engine's languages. With 5 languages, 0 to 4 are accepted and -1 or 5 is ignored.
    const int chosen = lang->ListGetPos();
    if (chosen >= 0 && chosen < EngLanguagesGetNumberOfLanguages()) SetLanguage(chosen);
}

// Works in one of two directions. When language_for_next_player is set, the program's language is
// copied to the player; otherwise the player's stored name is looked up and the program switches
// to it.
void GeneralCC::SetupLanguageForUser() {
    UserInfo& info = m_game->GetUser()->info;
    const char* current_name = EngLanguagesGetCurrentLanguageNameInEnglish();
    if (resolution.language_for_next_player) {
        EngSafeStrcpy(info.language, current_name ? current_name : "", sizeof(info.language));
        // Cleared after one use, so that players loaded later keep their own language.
        resolution.language_for_next_player = 0;
        return;
    }
    const int current = EngLanguagesGetCurrentLanguageNumber();
    int found = -1;
    for (int i = 0; i < EngLanguagesGetNumberOfLanguages(); i++) {
        const char* name = EngLanguagesGetLanguageNameInEnglish(i);
        // Profiles store the English name, not a number, and letter case is ignored. The loop
        // doesn't stop at a match, so if two languages shared a name the later one would win.
        if (name && strcasecmp(name, info.language) == 0) found = i;
    }
    // An unknown name leaves the program's language as it is, and a player who already has the
    // current one causes no needless switch.
    if (found < 0 || found == current) return;
    EngLanguagesSetCurrentLanguage(found);
    const char* name = EngLanguagesGetCurrentLanguageNameInEnglish();
    // The start-up settings follow the player's language, while the profile already names it and
    // is left alone.
    EngSafeStrcpy(resolution.language, name ? name : "", sizeof(resolution.language));
    m_mwinp->NewLanguageSet();
}
