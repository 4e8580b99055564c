// The game-over strip.
#include "Screens/GameOverCC.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/AnimGameOver.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/Sound.h"
#include "Game/UserClass.h"
#include "Online/ScoresSubmit.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/ScoresCC.h"
#include "Screens/SolScreens.h"

namespace {

using GameOverL = GameOverCollectionController;
constexpr MWinButtonType kGameOverPush = MWIN_BUTTON_PUSH;
constexpr const char* kGameOverDefault = MWIN_TEXBUT_DEFAULT;
constexpr ScreenTextStyle kGameOverSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const double kControlsShownSeconds = 5.0;
// How far the pointer must get from where it stood when the controls were last hidden. Slow drift
// adds up, and 6 across with 8 down is exactly 10 and already counts.
const float kJitter = 10.0f;
// Alpha per second, so a full fade in or out takes half a second.
const float kFadeRate = 2.0f;
// AskSubmitQuestion indexes this with new_best_range, so the words must keep the order of
// ScoresRange.
const char* const kRangeWords[4] = {"all time", "yearly", "monthly", "weekly"};

// Fits Score to GameOverBestFn; the context must be the Score itself. The score just filed is left
// out, since otherwise the game would be compared with itself and could never beat the best.
const ScoresScore* BestNotLast(ScoresRange range, void* score) {
    return static_cast<Score*>(score)->GetUsersBestScoreForCurrentGameNotLastScore(range);
}

}  // namespace

// Bg stays the first row, because ApplyAlpha starts at bg and follows GetNext. From ScoreText on,
// each control begins 5 after the one before it ends (188 + 213 = 401, Submit at 406), so widening
// one means moving all that follow.
const ScreenControlRow<GameOverL> GameOverL::kControls[8] = {
    {&GameOverL::bg, {"Bg", kGameOverPush, MWIN_TEXBUT_NONE, "", 0, 445, 640, 35}},
    {&GameOverL::music, {"Music", kGameOverPush, kGameOverDefault, "Music: On", 6, 450, 78, 25, kGameOverSmall}},
    {&GameOverL::text, {"Text", kGameOverPush, kGameOverDefault, "Text: Repeat", 91, 450, 92, 25, kGameOverSmall}},
    // The score and time of the longest play and the best score ("Score: 99999
    // Time: 2:21:40.0") at their size: the buttons after them close up. The
    // text stands on a black back of its own, as the buttons' texts do: the
    // show under the strip throws cards of every colour past it, and white
    // letters over a card's face could not be read.
    {&GameOverL::score_text, {"ScoreText", kGameOverPush, "Black", "Score: UNSET", 188, 450, 213, 25, kGameOverSmall}},
    {&GameOverL::submit, {"Submit", kGameOverPush, kGameOverDefault, "Submit", 406, 450, 53, 25, kGameOverSmall}},
    {&GameOverL::new_deal, {"New", kGameOverPush, kGameOverDefault, "New", 464, 450, 53, 25, kGameOverSmall}},
    {&GameOverL::scores, {"Scores", kGameOverPush, kGameOverDefault, "Scores", 522, 450, 53, 25, kGameOverSmall}},
    {&GameOverL::main, {"Main", kGameOverPush, kGameOverDefault, "Main", 580, 450, 53, 25, kGameOverSmall}},
};

GameOverCC::GameOverCC(MWinScreens* screens) : GameOverCollectionController(screens) {}

void GameOverCC::PointerPosition(float* x, float* y) { m_mwinp->GetScreenMousePos(x, y); }

void GameOverCC::ApplyAlpha() {
    // All controls share one alpha, 0 hidden and 1 fully shown.
    for (MWinButton* b = bg; b; b = b->GetNext()) b->SetTransparency(controls_alpha);
}

// Leaves controls_alpha alone: FadeControls brings it down over the next frames. The pointer's
// place is noted here as the point from which MouseMoved measures.
void GameOverCC::HideControls() {
    controls_shown = 0;
    if (eng_main_window) eng_main_window->TurnOffCursor();
    PointerPosition(&ref_x, &ref_y);
}

// Prepares the strip for the game that just ended: labels, hidden controls and a fresh question
// first, then new_best and offer_submit, on which TickCB decides whether to ask.
void GameOverCC::StartingCB() {
    UserInfo& info = m_game->GetUser()->info;
    if (music && !resolution.sound) music->Disable();
    if (score_text) {
        UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
        const long score = options ? options->running_score : 0;
        const EngUInt32 tenths = options ? options->play_time : 0;
        score_text->SetTextPrintf("%s: %ld  %s: %s", EngLanguagesGetString("Scores_ScoreTitle"), score,
                                  EngLanguagesGetString("Scores_TimeTitle"),
                                  m_game->GetGameTime()->GetTimeString(tenths, 1));
    }
    // Escape acts as the Main button.
    if (main && main->GetParent()) main->GetParent()->SetEscapeButton(main);
    LabelMusic();
    LabelText();
    (void)info;
    // Set to 0 and applied at once, so the strip starts out invisible instead of fading away from
    // the last game's alpha.
    controls_alpha = 0.0f;
    ApplyAlpha();
    last_move_time = eng_main_current_time;
    HideControls();
    question.Reset();
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    const long score = options ? options->running_score : 0;
    // Only a score the local table took can be a best: one it refused (a
    // tutorial game, no time, a doubtful clock) is not there to be sent.
    Score* table = m_game->GetScore();
    GenClass* gen = m_game->GetGen();
    // The row must also belong to the current solitaire, so a row left from another game does not
    // count as this one's score.
    const char filed = table->GetCurrentRow() >= 0 && table->GetCurrentRowGame() == gen->GetCurrentGame();
    new_best_range = filed ? GameOverFindNewBestRange(score, BestNotLast, table) : -1;
    new_best = new_best_range >= 0;
    // The -1 for no best becomes 0 so that the range stays a valid index into kRangeWords. Only
    // new_best tells whether there is a best at all.
    if (!new_best) new_best_range = 0;
    offer_submit = ScoresSubmitIsSetUp() && !gen->gen_current.vars.player_chose_number;
    if (submit) submit->Show(offer_submit);
}

void GameOverCC::LabelMusic() {
    if (!music) return;
    const int on = m_game->GetUser()->info.game_over_music ? 1 : 0;
    music->SetTextPrintf("%s: %s", EngLanguagesGetString("GameOver_Music"), EngLanguagesGetString("Common_OffOnList", on));
}

void GameOverCC::LabelText() {
    if (!text) return;
    const int mode = m_game->GetUser()->info.game_over_caption;
    text->SetTextPrintf("%s: %s", EngLanguagesGetString("GameOver_Text"), EngLanguagesGetString("GameOver_TextList", mode));
}

// Passes refresh 0, so a real press on Music or Text switches the option as well as its label.
char GameOverCC::ButtonsCallback(MWinButton*, MWinButtonCallbackInfo* info) { return ButtonsCB(info, 0, 0); }

char GameOverCC::ActAs(MWinButton* b) {
    if (!b) return 0;
    MWinButtonCallbackInfo info = {};
    info.button = b;
    // With -1, Music and Text are only relabelled. The other branches of ButtonsCB do not look at
    // refresh, so Main, New, Scores and Submit act in full.
    return ButtonsCB(&info, -1, 0);
}

char GameOverCC::ButtonsCB(MWinButtonCallbackInfo* info, int refresh, int) {
    // The cursor comes back before anything else, even for a call without a button, because
    // HideControls may have turned it off.
    if (eng_main_window) eng_main_window->TurnOnCursor();
    MWinButton* b = info ? info->button : nullptr;
    UserInfo& user = m_game->GetUser()->info;
    GameMenu* menu = m_game->GetGameMenu();
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    // May be null when the screens are not a SolScreens; the buttons then still return to the main
    // menu but choose no tab.
    MainCC* main_cc = set ? set->GetControllerAs<MainCC>(SCREEN_MAIN) : nullptr;
    if (!b) return 0;
    if (b == music) {
        if (refresh >= 0) {
            user.game_over_music = user.game_over_music ? 0 : 1;
            if (user.game_over_music)
                m_game->GetSound()->PlayGameOverMusic();
            else
                m_game->GetSound()->StopGameOverMusic(0);
        }
        LabelMusic();
    } else if (b == text) {
        // Steps through the three caption modes: 0, 1, 2 and back to 0.
        if (refresh >= 0) user.game_over_caption = (EngUInt8)((user.game_over_caption + 1) % 3);
        LabelText();
    } else if (b == submit) {
        // Each way out of the strip resets the question first, so its timing does not run on after
        // the strip is left.
        question.Reset();
        menu->ReturnToMainMenu(GAME_MENU_RMM_GAME_OVER);
        if (main_cc) main_cc->SelectTab(MAIN_PANEL_SCORES);
        // The best goes the scores screen's way.
        ScoresCC* scores = set ? set->GetControllerAs<ScoresCC>(SCREEN_SCORES) : nullptr;
        // Without a new best, new_best_range holds 0 and would read as all time, so -1 is passed
        // instead.
        if (offer_submit && scores) scores->AddBestRangeScoreOnline((char)(new_best ? new_best_range : -1));
    } else if (b == new_deal) {
        // Noted here as End does when asked to, so GetEndTime also holds for a new deal started
        // from the strip.
        end_time = eng_main_current_time;
        question.Reset();
        menu->NewCB();
    } else if (b == scores) {
        question.Reset();
        menu->ReturnToMainMenu(GAME_MENU_RMM_GAME_OVER);
        if (main_cc) main_cc->SelectTab(MAIN_PANEL_SCORES);
    } else if (b == main) {
        question.Reset();
        menu->ReturnToMainMenu(GAME_MENU_RMM_GAME_OVER);
    } else {
        // Bg and ScoreText are push buttons too, but they have no action and end here as not
        // handled.
        return 0;
    }
    return 1;
}

void GameOverCC::AfterSubmitPopupCB_Static(MWin*, char result, void* context) {
    static_cast<GameOverCC*>(context)->AfterSubmitPopupCB(result);
}

void GameOverCC::AfterSubmitPopupCB(char result) {
    // Marked as answered before acting, so TickCB stops fading the popup. Any result but 1 just
    // ends the question.
    question.Answered();
    if (result == 1) ActAs(submit);
}

void GameOverCC::MouseMoved() {
    if (m_mwinp->PopupIsOn()) return;
    float x = 0, y = 0;
    PointerPosition(&x, &y);
    const float dx = x - ref_x, dy = y - ref_y;
    // Squares are compared, which saves the root. The reference point does not move here, so once
    // the pointer is far enough away, each further event restarts the five seconds until the
    // controls hide again.
    if (dx * dx + dy * dy < kJitter * kJitter) return;
    controls_shown = 1;
    last_move_time = eng_main_current_time;
    if (eng_main_window) eng_main_window->TurnOnCursor();
}

void GameOverCC::MousePressed() {
    if (m_mwinp->PopupIsOn() || !bg) return;
    float x = 0, y = 0;
    PointerPosition(&x, &y);
    Dimension area;
    bg->GetArea(&area);
    // Clicks on the strip belong to its buttons, with a margin of 5 above it. With Bg's top at
    // 445, a click at 440 is ignored and one at 439 acts.
    if (y >= area.y - 5) return;
    // The player's after-game option picks the control to act as; a value outside 0 to 2 leaves
    // the click without effect.
    switch (m_game->GetUser()->info.after_game) {
    case 0: ActAs(main); break;
    case 1: ActAs(new_deal); break;
    case 2: ActAs(scores); break;
    default: break;
    }
}

void GameOverCC::End(char note_time) {
    if (note_time) end_time = eng_main_current_time;
    question.Reset();
    // HideControls may have left the cursor off, and the next screen needs it.
    if (eng_main_window) eng_main_window->TurnOnCursor();
}

void GameOverCC::AskSubmitQuestion() {
    char score[32];
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    snprintf(score, sizeof(score), "%u", options ? (unsigned)options->running_score : 0u);
    char message[128];
    GenClass* gen = m_game->GetGen();
    // The popup opens only when the message could be made; the range word, the score and the
    // solitaire's name are its three arguments.
    if (EngLanguagesSetStringFromTokenWith3Args("GameOver_NewHighScoreSubmit", kRangeWords[new_best_range], score,
                                                gen->GetGameName(gen->GetCurrentGame()), message, sizeof(message))) {
        if (eng_main_window) eng_main_window->TurnOnCursor();
        // Applies to the next popup, so it must come before PopupOkCancel.
        m_mwinp->PopupDontLetNextPopupDarkenScreen();
        m_mwinp->PopupOkCancel(nullptr, message, AfterSubmitPopupCB_Static, this);
        if (MWinDesktop* d = m_mwinp->GetDesktop()) d->SetDarken(0, d->GetDarkenAlpha());
    }
    // Called even when no popup opened: it takes the state out of NOT_ASKED, and without that
    // TickCB would try again on every frame.
    question.Asked();
}

void GameOverCC::FadeControls(float dt) {
    if (controls_shown && eng_main_current_time - last_move_time >= kControlsShownSeconds) {
        // Falls through to the fade-out below, which begins in this same frame. While the controls
        // are shown, the other branch returns before reaching it.
        HideControls();
    } else if (controls_shown) {
        if (controls_alpha < 1.0f) {
            // Capped at 1. At a frame of 0.02 s the alpha grows by 0.04, so a full fade takes 25
            // frames.
            controls_alpha = controls_alpha + kFadeRate * dt > 1.0f ? 1.0f : controls_alpha + kFadeRate * dt;
            ApplyAlpha();
        }
        return;
    }
    if (controls_alpha > 0.0f) {
        controls_alpha = controls_alpha - kFadeRate * dt < 0.0f ? 0.0f : controls_alpha - kFadeRate * dt;
        ApplyAlpha();
    }
}

void GameOverCC::TickCB() {
    // No music button means that the strip's controls are not on the window, so there is nothing
    // to run.
    if (!music) return;
    // Despite its name, this value is used as the length of the frame in seconds.
    const float dt = eng_main_frames_per_second;
    // Asked once per game, only after the show's opening fade and never over another popup.
    if (new_best && offer_submit && question.GetState() == GameOverQuestion::NOT_ASKED &&
        m_game->GetAnimGameOver()->IsOnAfterFade() && !m_mwinp->PopupIsOn())
        AskSubmitQuestion();
    // While the question is up, the controls do not fade and the menu's accelerators are not
    // handled.
    if (m_mwinp->PopupIsOn() && question.IsRunning()) {
        if (question.Tick(dt)) {
            m_mwinp->PopupTurnOff();
            // AskSubmitQuestion turned the cursor on for the popup, so it goes off again if the
            // controls are still hidden.
            if (!controls_shown && eng_main_window) eng_main_window->TurnOffCursor();
            return;
        }
        m_mwinp->PopupSetTransparency(question.PopupAlpha());
        return;
    }
    FadeControls(dt);
    m_game->GetGameMenu()->HandleAccelerators();
}
