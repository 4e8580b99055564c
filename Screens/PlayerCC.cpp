// The replay player's controls.
#include "Screens/PlayerCC.h"

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"

namespace {

using PlayerL = PlayerCollectionController;
constexpr MWinButtonType kPush = MWIN_BUTTON_PUSH;
// The bar is see-through over the replay: its letters are drawn at full
// strength to read over whatever shows through it.
constexpr ScreenTextStyle kBar = {"Main", 1, 1, 1, 1.0f, 1.0f, 1.2f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kLeft = {"Main", 1, 1, 1, 1.0f, 1.0f, 1.2f, MWIN_ALIGN_LEFT};
constexpr ScreenTextStyle kSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const char* const kDefault = MWIN_TEXBUT_DEFAULT;

// Highest opacity the bar reaches. With the rates below, the controls come back about six times as
// fast as they fade away.
const float kShownAlpha = 0.75f;
const double kShowSeconds = 6.0;
const float kFadeOutPerSecond = 0.333f;
const float kFadeInPerSecond = 2.0f;

void Bar(MWinButton* b) { b->SetColour(1, 1, 1, 0.504f); }
void BarControl(MWinButton* b) { b->SetColour(1, 1, 1, 0.499f); }

// Fills the two row fields before the colour hook with nullptr and 0, so that a row can name its
// hook directly. Title, ViewArea and Back are written out in full because they have no hook.
#define PLAYER_ROW(member, id, kind, skin, text, x, y, w, h, style, colour) \
    {&PlayerL::member, {id, kind, skin, text, x, y, w, h, style, nullptr, 0, colour}}

}  // namespace

// The order of the rows matters, because StartingCB and UpdateTransparency walk the window with
// GetNext. Everything from ControlsBg on fades with the bar, Back included, while Title and
// ViewArea before it do not. Everything from Controls2Bg on is hidden at the start, so a control
// that must stay visible belongs above that row.
const ScreenControlRow<PlayerL> PlayerL::kControls[20] = {
    {&PlayerL::title, {"Title", kPush, "Back1", "", 0, 0, 640, 35}},
    {&PlayerL::view_area, {"ViewArea", kPush, "Back2", "", 0, 35, 640, 445}},
    PLAYER_ROW(controls_bg, "ControlsBg", kPush, "Back1", "", 150, 434, 340, 37, kScreenTextDefault, Bar),
    PLAYER_ROW(play, "Play", kPush, kDefault, "Pause", 162.5f, 441, 55, 22, kBar, BarControl),
    PLAYER_ROW(speed, "Speed", kPush, MWIN_TEXBUT_NONE, "Speed", 329.5f, 441, 53, 22, kBar, BarControl),
    PLAYER_ROW(slower, "Slower", kPush, kDefault, "<", 302.5f, 441, 25, 22, kBar, BarControl),
    PLAYER_ROW(faster, "Faster", kPush, kDefault, ">", 384.5f, 441, 25, 22, kBar, BarControl),
    PLAYER_ROW(restart, "Restart", kPush, kDefault, "Restart", 227.5f, 441, 65, 22, kBar, BarControl),
    PLAYER_ROW(loop, "Loop", MWIN_BUTTON_CHECKBOX, kDefault, "Loop", 422.5f, 441, 60, 22, kLeft, BarControl),
    // Back stands in the middle of the title's strip, clear of the window's
    // top edge.
    {&PlayerL::done, {"Done", kPush, kDefault, "Back", 578, 6, 56, 24}},
    PLAYER_ROW(controls2_bg, "Controls2Bg", kPush, "Back1", "", 70, 395, 500, 36, kScreenTextDefault, Bar),
    PLAYER_ROW(cur_anim_num, "CurAnimNum", kPush, "Back2", "No.", 80, 405, 145, 15, kSmall, Bar),
    PLAYER_ROW(rewind_fast, "RewindFast", kPush, kDefault, "<<", 265, 400, 25, 25, kSmall, Bar),
    PLAYER_ROW(rewind, "Rewind", kPush, kDefault, "<", 295, 400, 25, 25, kSmall, Bar),
    PLAYER_ROW(forward, "Forward", kPush, kDefault, ">", 325, 400, 25, 25, kSmall, Bar),
    PLAYER_ROW(forward_fast, "ForwardFast", kPush, kDefault, ">>", 355, 400, 25, 25, kSmall, Bar),
    PLAYER_ROW(add_text, "AddText", kPush, kDefault, "Add Text", 420, 400, 65, 25, kSmall, Bar),
    PLAYER_ROW(del_text, "DelText", kPush, kDefault, "Del Text", 495, 400, 65, 25, kSmall, Bar),
    PLAYER_ROW(rewind_very_fast, "RewindVeryFast", kPush, kDefault, "<<<", 235, 400, 25, 25, kSmall, Bar),
    PLAYER_ROW(forward_very_fast, "ForwardVeryFast", kPush, kDefault, ">>>", 385, 400, 25, 25, kSmall, Bar),
};

// Brings the controls in line with the player's present state and starts the first six seconds of
// full display. The second bar is hidden before UpdateTransparency runs, since that skips hidden
// controls.
void PlayerCC::StartingCB() {
    AnimPlayer* player = m_game->GetAnimPlayer();
    if (loop) loop->CheckboxSet(player->DoesPlaybackLoop(), 0);
    // A null info means refresh only: the label and the speed buttons are set without toggling or
    // changing playback.
    PlayCB(nullptr, 0, 0);
    SpeedCB(nullptr, 0, 0);
    for (MWinButton* b = controls2_bg; b; b = b->GetNext()) b->Hide();
    controls_alpha = kShownAlpha;
    hide_time = eng_main_current_time + kShowSeconds;
    UpdateTransparency();
    // view_area only marks out the rectangle for the replay, so it is handed to the player and
    // then hidden.
    player->SetViewArea(title, view_area, 0, 0);
    if (view_area) view_area->Hide();
}

char PlayerCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) {
    // Control pointers may be null, and a null button would otherwise match the first of them.
    if (!b) return 0;
    if (b == play) PlayCB(info, 0, 0);
    else if (b == restart) RestartCB();
    else if (b == slower) SpeedCB(info, -1, 0);
    else if (b == faster) SpeedCB(info, 1, 0);
    else if (b == loop) LoopCB();
    else if (b == done) DoneCB();
    else return 0;
    return 1;
}

// Toggles playback only for a real press, then labels the button with what the next press will do:
// "Play" while paused, "Pause" while running.
void PlayerCC::PlayCB(MWinButtonCallbackInfo* info, int, int) {
    AnimPlayer* player = m_game->GetAnimPlayer();
    if (info) player->PlaybackPlayOrPause();
    if (play) play->SetText(player->IsPlaybackPaused() ? "Play" : "Pause");
}

// Changes the speed by step for a real press, then disables the button that has no room left. At
// speed 1 Slower is off; at the player's maximum Faster is off.
void PlayerCC::SpeedCB(MWinButtonCallbackInfo* info, int step, int) {
    AnimPlayer* player = m_game->GetAnimPlayer();
    if (info) player->ChangePlaybackSpeed(step);
    if (slower) slower->Enable(player->GetPlaybackSpeed() > 1);
    if (faster) faster->Enable(player->GetPlaybackSpeed() < player->GetMaxPlaybackSpeedSetting());
}

void PlayerCC::RestartCB() {
    m_game->GetAnimPlayer()->RestartPlayback();
    // The label and the speed buttons are read again from the player, so they stay right whatever
    // the restart did to pause and speed.
    PlayCB(nullptr, 0, 0);
    SpeedCB(nullptr, 0, 0);
}

void PlayerCC::LoopCB() {
    if (loop) m_game->GetAnimPlayer()->LoopPlayback(loop->CheckboxGet());
}

void PlayerCC::DoneCB() { m_game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_REPLAY); }

void PlayerCC::UpdateTransparency() {
    for (MWinButton* b = controls_bg; b; b = b->GetNext())
        if (b->IsShown()) b->SetTransparency(controls_alpha);
}

// Leaves hide_time alone: while it holds a deadline, TickCB keeps the controls invisible until
// MouseMoved sets it to 0 or a popup opens.
void PlayerCC::HideButtons() {
    controls_alpha = 0;
    UpdateTransparency();
}

// Runs the fading from two values, controls_alpha and hide_time. A nonzero hide_time is the moment
// the fade-out may begin; 0 asks for the controls back. With the bar full at time 10 the deadline
// is 16: after that each tick lowers the alpha and turns the cursor off. A mouse move sets
// hide_time to 0, the alpha climbs to 0.75, and the following tick sets a new deadline.
void PlayerCC::TickCB() {
    const double now = eng_main_current_time;
    const char popup = m_mwinp->PopupIsOn();
    if (controls_alpha > 0 && hide_time != 0 && now > hide_time && !popup) {
        // A pointer resting on the bar holds the fade at its present level, even halfway through,
        // so the controls do not vanish under it.
        if (!controls_bg || m_mwinp->IsMouseScreenCursorInArea(controls_bg->GetArea(), nullptr)) return;
        controls_alpha -= eng_main_frames_per_second * kFadeOutPerSecond;
        if (controls_alpha < 0) controls_alpha = 0;
        UpdateTransparency();
        if (eng_main_window && eng_main_window->cursor_shown) eng_main_window->TurnOffCursor();
        return;
    }
    // Still waiting for the deadline, or already faded out: nothing to do. An open popup passes
    // this test, so the controls come back and stay while it is up.
    if (hide_time != 0 && !popup) return;
    if (controls_alpha < kShownAlpha) {
        controls_alpha += eng_main_frames_per_second * kFadeInPerSecond;
        // Stopping exactly at the limit lets the next tick reach the else branch, which sets the
        // deadline.
        if (controls_alpha > kShownAlpha) controls_alpha = kShownAlpha;
        UpdateTransparency();
    } else {
        // Under a popup this runs on every tick at full opacity, so the six seconds count from the
        // popup's end.
        hide_time = now + kShowSeconds;
    }
    if (eng_main_window && !eng_main_window->cursor_shown) eng_main_window->TurnOnCursor();
}
