// The in-game menu's actions and the keyboard shortcuts of play.
#include "Game/GameMenu.h"

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Game/Cameras.h"
#include "Game/AnimGameOver.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/Score.h"
#include "Game/Sets.h"
#include "Game/Stats.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

constexpr int GameMenuFourChars(char a, char b, char c, char d) {
    return (int)(((unsigned)(unsigned char)a << 24) | ((unsigned)(unsigned char)b << 16) |
                 ((unsigned)(unsigned char)c << 8) | (unsigned)(unsigned char)d);
}

const int kLightingScreen = GameMenuFourChars('m', 'L', 'I', 'G');
const int kDeckScreen = GameMenuFourChars('c', 'D', 'E', 'K');
const int kSetsScreen = GameMenuFourChars('m', 'S', 'E', 'T');
const int kEditSetScreen = GameMenuFourChars('m', 'S', 'E', 'D');
const int kEditDeckScreen = GameMenuFourChars('c', 'D', 'G', 'N');
const int kCameraScreen = GameMenuFourChars('m', 'C', 'A', 'M');

const int kCameraSettingsScreen = 10;
const double kNoticeSeconds = 1.0;

}  // namespace

GameMenu::GameMenu(Game* game_p, MWin* mwin_p) : game(game_p), mwin(mwin_p) {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No mwin_p.");
}

int GameMenu::SaveDecision(int type, char normal_game) {
    switch (type) {
    case GAME_MENU_RMM_START_TUTORIAL:
    case GAME_MENU_RMM_9:
        if (!normal_game) return -1;
        return 1;
    case GAME_MENU_RMM_IN_GAME_BAR:
    case GAME_MENU_RMM_LAYOUT_CHANGED:
    case GAME_MENU_RMM_ESCAPE:
    case GAME_MENU_RMM_FRIENDS:
        return normal_game ? 1 : 0;
    case GAME_MENU_RMM_GAME_OVER:
    case GAME_MENU_RMM_TUTORIAL:
    case GAME_MENU_RMM_REPLAY:
    case GAME_MENU_RMM_10:
    case GAME_MENU_RMM_11:
    case GAME_MENU_RMM_CARD_CHECK:
        return 0;
    default:
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown return type %d.", type);
        return 0;
    }
}

// Every screen opened over play ends an open game-over strip first.
void GameMenu::Pause() {
    EndGameOver(0);
    game->GetGameTime()->PauseGame(1);
}

char GameMenu::ShowRunning() { return game->GetAnimGameOver()->IsOn(); }

// An open game-over strip is left (note_time 1: for a new deal).
void GameMenu::EndGameOver(char note_time) {
    if (!mwin->IsOn() || game->CurrentScreen() != GAME_MENU_SCREEN_GAME_OVER) return;
    game->GetGameScreens()->GameOverEnd(note_time);
}

void GameMenu::StartScreen(int id) {
    if (mwin->IsOn()) mwin->Shutdown();
    mwin->StartScreensAtScreen((euint)id, 1);
}

void GameMenu::GotoOrStartScreen(int id) {
    if (mwin->IsOn())
        mwin->GotoScreen((euint)id);
    else
        StartScreen(id);
}

void GameMenu::PauseAndStartIfOff(int id) {
    Pause();
    if (!mwin->IsOn()) StartScreen(id);
}

char GameMenu::IsPlayingWithToolkitOff() {
    return !mwin->IsOn() && !mwin->PopupIsOn() && game->GetState() == GAME_STATE_PLAYING;
}

char GameMenu::GameOverOrHoldingCards() {
    GenClass* gen = game->GetGen();
    return gen->gen_current.game_over || gen->GetHeldCount() > 0;
}

void GameMenu::ShowInGameMenu() {
    if (mwin->IsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Mwin already on");
        return;
    }
    // A tutorial box that asks is answered first: the bar would open over it
    // with none of its buttons acting.
    if (!game->GetTutorials()->AllowGameMenuToOperate()) return;
    StartScreen(GAME_MENU_SCREEN_IN_GAME_BAR);
}

void GameMenu::StartupCB() { PauseAndStartIfOff(GAME_MENU_SCREEN_STARTUP); }

void GameMenu::HelpCB() {
    if (ShowRunning()) return;
    Pause();
    GotoOrStartScreen(GAME_MENU_SCREEN_HELP);
}

void GameMenu::ScoresCB() {
    if (ShowRunning()) return;
    Pause();
    GotoOrStartScreen(GAME_MENU_SCREEN_SCORES);
}

void GameMenu::KeysCB() {
    Pause();
    GotoOrStartScreen(GAME_MENU_SCREEN_KEYS);
}

void GameMenu::DisplayCB() {
    Pause();
    GotoOrStartScreen(GAME_MENU_SCREEN_DISPLAY);
}

void GameMenu::PauseCB() { PauseAndStartIfOff(GAME_MENU_SCREEN_PAUSE); }
void GameMenu::LightingCB() { PauseAndStartIfOff(kLightingScreen); }

void GameMenu::DeckCB() {
    Pause();
    GotoOrStartScreen(kDeckScreen);
}

// The options open over the game without stopping its clock.
void GameMenu::OptionsCB() {
    if (ShowRunning()) return;
    EndGameOver(0);
    if (mwin->IsOn())
        mwin->GotoScreen(GAME_MENU_SCREEN_OPTIONS);
    else
        StartScreen(GAME_MENU_SCREEN_OPTIONS_FROM_PLAY);
}

void GameMenu::SetsCB() { PauseAndStartIfOff(kSetsScreen); }

void GameMenu::EditSetCB() {
    Pause();
    if (!IsPlayingWithToolkitOff()) return;
    const int board = game->GetUser()->info.sets.board;
    // Only the player's own boards, after the built-in ones, can be edited.
    if (board >= SETS_NUM_BUILT_IN && board < game->GetSets()->GetNumSets()) StartScreen(kEditSetScreen);
}

void GameMenu::EditDeckCB() {
    Pause();
    if (!IsPlayingWithToolkitOff()) return;
    const Cards* cards = game->GetCards();
    const int deck = game->GetUser()->info.deck.deck_num;
    if (deck >= cards->decks_num_std && deck < cards->decks_num) StartScreen(kEditDeckScreen);
}

void GameMenu::CameraCB(char n) {
    if (n == kCameraSettingsScreen) {
        Pause();
        StartScreen(kCameraScreen);
    } else if (n < 0) {
        return;
    } else {
        game->GetUser()->info.camera_preset = n;
    }
    game->GetCameras()->SetView(-1);
    game->CameraChanged();
}

void GameMenu::BoardsCB(char n) {
    EndGameOver(0);
    if (n == 'c') {
        Pause();
        SetsCB();
        return;
    }
    if (n < 0 || n >= game->GetSets()->GetNumSets()) return;
    game->GetUser()->info.sets.board = n;
    // The board is put on the table as the boards screen puts it there.
    game->GetGameScreens()->BoardChosen();
}

void GameMenu::RedoCB() {
    if (GameOverOrHoldingCards()) return;
    game->GetGen()->Redo();
}

void GameMenu::UndoCB() {
    if (GameOverOrHoldingCards()) return;
    GenClass* gen = game->GetGen();
    char warn = 0;
    const UserInfo& info = game->GetUser()->info;
    if (!gen->CanUndo(&warn) && warn && info.undo_level == 1 && info.undo_warning && !mwin->IsOn() &&
        game->GetState() == GAME_STATE_PLAYING) {
        game->GetGameScreens()->UndoQuestionPending();
        StartScreen(GAME_MENU_SCREEN_UNDO_WARNING);
        return;
    }
    gen->Undo();
}

void GameMenu::NewCB() {
    EndGameOver(1);
    const char toolkit_was_on = mwin->IsOn();
    if (toolkit_was_on) mwin->EndScreens(1);
    // The game given up is counted before the next is dealt.
    game->GetStats()->AddCurrentGame(0, 1, 0);
    game->GetAnimGameOver()->Stop(0);
    game->GetGen()->NewGame(1);
    game->SetState(GAME_STATE_PLAYING);
    game->GetGameTime()->ResetForNewGame();
    game->GetScore()->ResetForNewGame();
    game->GetTutorials()->NewGame();
    game->GetAnim()->WaitABitBeforeStarting();
    if (toolkit_was_on) game->GetMisc()->TurnOffMenuButton();
}

// The game-options panel steps the level and names it in a short notice.
void GameMenu::ChangeAutoplayCB() {
    if (ShowRunning() || mwin->PopupIsOn() || game->GetState() != GAME_STATE_PLAYING) return;
    char text[128];
    if (!game->GetGameScreens()->GamePanelNextAutoplay(text)) return;
    const char was_on = mwin->IsOn();
    if (!was_on) mwin->Startup();
    mwin->PopupNoticeForTime(nullptr, text, kNoticeSeconds, 0);
    if (!was_on) mwin->Shutdown();
}

void GameMenu::SwapMouseButtonsCB() {
    if (!IsPlayingWithToolkitOff()) return;
    UserInfo& info = game->GetUser()->info;
    info.swap_buttons = info.swap_buttons ? 0 : 1;
    mwin->Startup();
    mwin->PopupNoticeForTime(nullptr,
                             EngLanguagesGetString(info.swap_buttons ? "Game_MouseButtonsSwapped"
                                                                     : "Game_MouseButtonsNormal"),
                             kNoticeSeconds, 0);
    mwin->Shutdown();
}

void GameMenu::QuitCB() { EngMiscCloseProgram(); }

char GameMenu::ReturnToMainMenu(int type) {
    const int decision = SaveDecision(type, game->GetGen()->IsNormalGame());
    if (decision < 0) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Not returning to menu as not a normal game.");
        return 0;
    }
    if (eng_main_window && !eng_main_window->cursor_shown) eng_main_window->TurnOnCursor();
    game->RestoreCursorSpeedIfNeeded();
    if (mwin->IsOn()) {
        if (game->CurrentScreen() == 0)
            mwin->Shutdown();
        else
            mwin->EndScreens(1);
    }
    // A recording played from the videos list returns to that list; the
    // table it played is never kept as the player's game. The clock's last
    // word goes into the recording's options, which the end of the playback
    // then gives back as the player had them.
    AnimPlayer* player = game->GetAnimPlayer();
    const int replay_from = player->PlayingBackFromWhere(0);
    const char replay = player->IsActive();
    player->Exit();
    // The tutorial belongs to the game left: off before the save, which an
    // open offer would refuse.
    game->GetTutorials()->TurnOff();
    game->GetGameTime()->UpdateTimeStr(1);
    if (decision > 0 && !replay) game->SaveGameInPlay();
    game->GetAnimGameOver()->Stop(0);
    game->SetState(GAME_STATE_MENUS);
    if (player->IsSetUp()) player->EndVideoPlayback();
    mwin->StartScreensAtScreen(replay_from == APL_FROM_VIDEOS ? GAME_MENU_SCREEN_VIDEOS : GAME_MENU_SCREEN_MAIN, 1);
    game->SetClearColour(0);
    return 1;
}

char GameMenu::TakeKey(int key) {
    if (eng_key_down[key] <= 1) return 0;
    eng_key_down[key] = 0;
    return 1;
}

char GameMenu::HandleCommandKeys(char shift_fresh) {
    if (shift_fresh) {
        if (TakeKey('Z')) RedoCB();
        return 1;
    }
    if (TakeKey('N')) {
        NewCB();
    } else if (TakeKey('Z')) {
        UndoCB();
    } else if (TakeKey('Y')) {
        // The usual redo key beside Shift+Command+Z.
        RedoCB();
    } else {
        for (int key = '0'; key <= '9'; key++) {
            if (!TakeKey(key)) continue;
            BoardsCB((char)(key == '0' ? 9 : key - '1'));
            break;
        }
    }
    return 1;
}

char GameMenu::HandlePlainKeys() {
    // F1 is the usual help key beside R.
    if (TakeKey('R') || TakeKey(ENG_KEY_F1)) {
        HelpCB();
        return 1;
    }
    for (int key = '1'; key <= '9'; key++) {
        if (TakeKey(key)) {
            CameraCB((char)(key - '1'));
            return 1;
        }
    }
    if (TakeKey('0')) {
        CameraCB(9);
        return 1;
    }
    struct KeyAction {
        int key;
        void (GameMenu::*action)();
    };
    static const KeyAction kActions[] = {
        {'O', &GameMenu::OptionsCB},        {'P', &GameMenu::PauseCB},
        {'A', &GameMenu::ChangeAutoplayCB}, {'S', &GameMenu::ScoresCB},
        {'W', &GameMenu::SwapMouseButtonsCB},
    };
    for (const KeyAction& a : kActions) {
        if (TakeKey(a.key)) {
            (this->*a.action)();
            return 1;
        }
    }
    if (TakeKey(ENG_KEY_TAB)) {
        game->GetGen()->TurnOverNextCardInDeckIfPossible();
        return 1;
    }
    if (TakeKey('F')) {
        game->GetGen()->MoveCardUnderCursorToFoundationsIfPossible();
        return 1;
    }
    if (TakeKey(ENG_KEY_ESCAPE)) {
        ReturnToMainMenu(GAME_MENU_RMM_ESCAPE);
        return 1;
    }
    return 0;
}

// With the toolkit on the screens take the keys, except over the end-of-game
// show, whose screen asks for the shortcuts each tick.
void GameMenu::HandleAccelerators() {
    // A replay takes no shortcut: Escape alone leaves it.
    if (game->GetAnimPlayer()->IsPlaying() != APL_IDLE) {
        if (TakeKey(ENG_KEY_ESCAPE)) ReturnToMainMenu(GAME_MENU_RMM_REPLAY);
        return;
    }
    if (mwin->IsOn() && !ShowRunning()) return;
    // An open tutorial box asks first: its buttons answer it.
    if (!game->GetTutorials()->AllowGameMenuToOperate()) return;
    const unsigned char command = eng_key_down[ENG_KEY_COMMAND];
    const unsigned char shift = eng_key_down[ENG_KEY_SHIFT];
    if (command > 1) {
        if (shift == 0) {
            HandleCommandKeys(0);
            return;
        }
        if (shift > 1) {
            HandleCommandKeys(1);
            return;
        }
    } else if (shift > 1) {
        if (TakeKey('D'))
            EditDeckCB();
        else if (TakeKey('B'))
            EditSetCB();
        return;
    }
    HandlePlainKeys();
}
