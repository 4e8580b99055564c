// The overlay: menu button, panels, wall clock and battery indicator.
#include "Game/Misc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"
#include "Game/AnimPlayer.h"
#include "Game/Battery.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Score.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"

namespace {

const char kMenuButtonToken[] = "Game_MenuButton";
const double kBatteryPollSeconds = 5.0;
// Shorter than kAutoHideSeconds, so with auto-hide on, a hover opens the bar after 0.5 s, before
// the button would hide at 1 s.
const double kHoverOpensBarSeconds = 0.5;
const double kAutoHideSeconds = 1.0;
// GetTimeStr rebuilds its text after this long and PanelChangeDue predicts that moment, so both
// must go on using the same value.
const double kClockRebuildSeconds = 60.0;
const float kMiscFadeInRate = 2.0f;
// The button fades out about six times slower than it fades in (2.0 / 0.333).
const float kMiscFadeOutRate = 0.333f;
const float kPanelH = 20.0f;
const float kPanelTextHeight = 18.0f;
// Round a panel's rectangle: its letters' smoothing, in 640 x 480 units.
const float kPanelMargin = 3.0f;
const float kTextR = 0.7f, kTextG = 0.6f, kTextB = 0.4f;
const float kThrobStep = 3.0f;
// The score panel's text while a tutorial runs.
const char kTutorialScoreText[] = "TUT";

}  // namespace

Misc::Misc(Game* game_p) : game(game_p) {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    // GetTimeStr returns this buffer even when localtime_r fails on the first build, so it must
    // start as an empty string.
    clock_text[0] = 0;
}

void Misc::Setup() {
    NewLanguageSet();
    SetLayout();
}

void Misc::ResolutionChanged() { SetLayout(); }

// The label's token number is looked up once and kept, so this has to run again after a language
// change. A negative token draws the box without a label.
void Misc::NewLanguageSet() { label_token = EngLanguagesGetTokenNumForToken(kMenuButtonToken); }

// All positions are in 640 x 480 units. A right-hand box ends at the screen's edge (580 + 60 =
// 640) with its text at the middle (580 + 30 = 610); the wide one does the same (550 + 90 = 640,
// middle 595). Changing a width means moving the matching x and text x too.
void Misc::SetLayout() {
    box_w = 60.0f;
    left_box_x = 0.0f;
    left_text_x = 30.0f;
    right_box_x = 580.0f;
    right_text_x = 610.0f;
    wide_box_w = 90.0f;
    wide_box_x = 550.0f;
    spare_x = 595.0f;
    text_scale = 0.9f;
    label_scale = 1.0f;
}

// Shows the button, and unless `instant` starts the hover that opens the in-game bar. Each call
// restarts shown_time, so the hover and auto-hide delays both count from the latest call.
void Misc::TurnOnMenuButton(char instant) {
    // Not at once after the game-over strip closed for a new deal.
    GameScreens* screens = game->GetGameScreens();
    if (screens && eng_main_current_time - screens->GameOverEndTime() < 0.5) return;
    button_on = 1;
    if (instant) alpha = 1.0f;
    // An instant button is shown at full strength but is no hover, so it does not open the bar by
    // itself.
    hovering = !instant;
    shown_time = eng_main_current_time;
}

// Leaving the corner always ends the hover, so the bar never opens after the
// pointer has gone; the button itself goes only with the auto-hide option.
void Misc::TurnOffMenuButton() {
    hovering = 0;
    UserClass* user = game->GetUser();
    if (!user || user->info.menu_auto_hide != 1) return;
    // Zero stands for "not timed yet". alpha is left alone here: with button_on cleared, Tick
    // fades the button out from whatever strength it had.
    shown_time = 0.0;
    button_on = 0;
}

// Whether the button's look may differ on a coming frame. A button that is off still counts while
// it fades out, and one that is on counts for as long as auto-hide may take it away.
// StillOverlayKey gives no key meanwhile.
char Misc::IsMenuButtonChanging() const {
    if (!button_on) return alpha > 0.0f;
    UserClass* user = game->GetUser();
    return alpha < 1.0f || hovering || (user && user->info.menu_auto_hide == 1);
}

// Reads the user without a null check, so call it only once there is one.
void Misc::ShowBatteryAsChosen() {
    const UserInfo& info = game->GetUser()->info;
    BatterySetPosition(info.battery_position, info.battery_opacity);
    ReadBatteryNow();
}

void Misc::PollBattery() {
    UserClass* user = game->GetUser();
    if (!user || user->info.battery_display == BATTERY_SHOW_NEVER) return;
    // Tick calls this on every pass; the due time limits the reading to once in
    // kBatteryPollSeconds.
    if (eng_main_current_time < next_battery_poll) return;
    BatteryUpdateDetails(0);
    next_battery_poll = eng_main_current_time + kBatteryPollSeconds;
}

// One step of a button that is on during play: fade in, then the hover's delay, then auto-hide.
// Sets *changed when the picture changes and otherwise leaves it as the caller set it.
void Misc::TickMenuButton(char* changed) {
    const double now = eng_main_current_time;
    if (alpha < 1.0f) {
        alpha += kMiscFadeInRate * eng_main_frames_per_second;
        if (alpha > 1.0f) alpha = 1.0f;
        *changed = 1;
    }
    if (hovering) {
        if (shown_time == 0.0) shown_time = now;
        if (now - shown_time > kHoverOpensBarSeconds) {
            hovering = 0;
            game->GetGameMenu()->ShowInGameMenu();
            *changed = 1;
            // The bar has been opened, so the auto-hide step is skipped for this tick.
            return;
        }
    }
    UserClass* user = game->GetUser();
    if (user && user->info.menu_auto_hide == 1 && (shown_time == 0.0 || now - shown_time > kAutoHideSeconds)) {
        shown_time = 0.0;
        // Nothing is reported as changed, since alpha is still the same; the next Tick takes the
        // fade-out path and reports each step of it.
        button_on = 0;
    }
}

// Advances the battery reading and the button, and returns 1 when the button's picture changed.
// The battery is polled first so that it stays current even while the toolkit is on.
char Misc::Tick(char toolkit_on) {
    PollBattery();
    char changed = 0;
    if (!toolkit_on && button_on && game->GetState() == GAME_STATE_PLAYING && !Replaying()) {
        TickMenuButton(&changed);
        return changed;
    }
    // While the toolkit is on, alpha and the timers stand still, so the button carries on from the
    // same strength afterwards.
    if (toolkit_on) return 0;
    // Reached when the button is off, or on but outside play or during a replay. In the second
    // case button_on survives, and the cleared time makes a continuing hover count from its start
    // again.
    shown_time = 0.0;
    if (alpha > 0.0f) {
        alpha -= kMiscFadeOutRate * eng_main_frames_per_second;
        if (alpha < 0.0f) alpha = 0.0f;
        hovering = 0;
        changed = 1;
    }
    return changed;
}

void Misc::FormatClock(int hour, int minute, char* out, int size) {
    // Hours after 12 are shown on a 12-hour face without a suffix: 15 and 7 give "3:07".
    if (hour > 12) hour -= 12;
    snprintf(out, (size_t)size, "%d:%02d", hour, minute);
}

const char* Misc::GetTimeStr() {
    // A negative clock_text_time means no text was built yet. A current time before the last build
    // means the program's clock went back, and without that test the text would stay until the
    // clock caught up.
    if (clock_text_time < 0.0 || eng_main_current_time - clock_text_time >= kClockRebuildSeconds ||
        eng_main_current_time < clock_text_time) {
        const time_t now = time(nullptr);
        struct tm local;
        if (localtime_r(&now, &local)) FormatClock(local.tm_hour, local.tm_min, clock_text, sizeof(clock_text));
        // Set even when localtime_r failed: the old text then stays and the next try comes a full
        // interval later.
        clock_text_time = eng_main_current_time;
    }
    return clock_text;
}

void Misc::RenderBox(float x, float y, float w, float a) {
    EngTexture* bg = game->GetScoreBg();
    if (!bg || !bg->IsOk()) return;
    bg->PositionRatioed(x, y, w, kPanelH);
    bg->DrawWithColour(1.0f, 1.0f, 1.0f, a);
}

// The scales are meant for a face whose letters fit the 20-unit panel: the
// game's font is brought to that height first. Its letters are rasterised
// at 150 dpi against the line height's 72.
float Misc::PanelFontScale(EngFont* font, float scale) const {
    const float line = font->GetFontHeight(0) * 150.0f / 72.0f;
    // With a font height of 12 the line is 12 * 150 / 72 = 25, the fit 18 / 25 = 0.72, and a scale
    // of 0.9 becomes 0.648. A height of zero leaves the scale as given instead of dividing by it.
    const float fit = line > 0.0f ? kPanelTextHeight / line : 1.0f;
    return scale * fit;
}

void Misc::RenderText(float x, float y, float scale, float a, const char* text) {
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated() || !text || !text[0]) return;
    float old_x = 1.0f, old_y = 1.0f;
    // The font is the game's own and others draw with it, so its scale is saved here and put back
    // at the end.
    font->GetScale(&old_x, &old_y);
    EngFontPrepareForDrawing(1);
    const float fitted = PanelFontScale(font, scale);
    font->SetScale(fitted, fitted);
    font->SetColour(kTextR, kTextG, kTextB, a);
    font->DrawStringAlign(x, y, 1, 1, text, 0);
    EngFontRestoreAfterDrawing();
    font->SetScale(old_x, old_y);
}

// Describes the overlay's look apart from the panels' texts, which PanelChanged follows, so equal
// keys mean the same settings, button strength and battery state. Returns 0 and leaves *key alone
// when there is no loaded user, or while the button or the battery is animating.
char Misc::StillOverlayKey(std::string* key) {
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) return 0;
    const UserInfo& info = user->info;
    if (IsMenuButtonChanging()) return 0;
    const BatteryIndicator battery = BatteryIndicatorFor(info.battery_display, battery_details,
                                                         info.battery_flash_level);
    if (battery == BATTERY_FLASHING) return 0;
    char head[96];
    std::snprintf(head, sizeof(head), "%d%d%d %.3f %.3f %d %d %d %d %d|", info.show_time, info.show_score,
                  info.show_clock, info.panel_level, alpha, label_token, (int)battery, info.battery_opacity,
                  battery_details.level, battery_details.charging);
    *key = head;
    return 1;
}

// Fills `out` with the panels to show and returns their count, at most three: time, score and
// clock, in that order. RenderScoreAndTime draws from this list, so positions are decided here
// alone.
int Misc::GetPanels(MiscPanel out[MISC_MAX_PANELS]) {
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded() || Replaying()) return 0;
    const UserInfo& info = user->info;
    const Layout layout =
        !info.show_score ? LAYOUT_NO_SCORE : info.show_time ? LAYOUT_SCORE_AND_TIME : LAYOUT_SCORE_ONLY;
    const float row = 480.0f - kPanelH, text_row = 480.0f - kPanelH / 2;
    int n = 0;
    const auto add = [&](float box_x, float box_y, float text_x, float text_y, const char* text) {
        MiscPanel& p = out[n++];
        p.box_x = box_x;
        p.box_y = box_y;
        p.text_x = text_x;
        p.text_y = text_y;
        p.text = text ? text : "";
    };
    if (info.show_time) add(left_box_x, row, left_text_x, text_row, game->GetGameTime()->GetTimeStr());
    if (info.show_score) add(right_box_x, row, right_text_x, text_row, ScorePanelText());
    if (info.show_clock) {
        // The clock takes a free place: bottom left when time and score hold both top corners, top
        // right when there is no score, and top left when only the score is shown.
        if (layout == LAYOUT_SCORE_AND_TIME)
            add(left_box_x, 0.0f, left_text_x, kPanelH / 2, GetTimeStr());
        else if (layout == LAYOUT_NO_SCORE)
            add(right_box_x, row, right_text_x, text_row, GetTimeStr());
        else
            add(left_box_x, row, left_text_x, text_row, GetTimeStr());
    }
    return n;
}

EngPixelRect Misc::PanelRect(const MiscPanel& panel) {
    return BoxRect(panel.box_x, panel.box_y, panel.text_x, panel.text.c_str(), text_scale);
}

// The menu button's box and label, as PanelRect takes a panel's.
EngPixelRect Misc::MenuButtonRect() {
    const char* label = label_token >= 0 ? EngLanguagesGetString(label_token) : nullptr;
    return BoxRect(right_box_x, 0.0f, right_text_x, label ? label : "", label_scale);
}

// The window rectangle that covers a box and its text, whichever is wider. The scale must be the
// one the text is drawn with, or the rectangle would not match the letters.
EngPixelRect Misc::BoxRect(float box_x, float box_y, float text_x, const char* text, float scale) {
    float left = box_x, right = box_x + box_w;
    EngFont* font = game->GetFont();
    if (font && font->IsCreated() && text[0]) {
        float old_x = 1.0f, old_y = 1.0f;
        font->GetScale(&old_x, &old_y);
        const float fitted = PanelFontScale(font, scale);
        font->SetScale(fitted, fitted);
        // RenderText centres its string on text_x, so half the width goes to each side. It is
        // measured at the fitted scale, which is undone straight after.
        const float half = font->GetStringWidth(text) / 2;
        font->SetScale(old_x, old_y);
        left = std::min(left, text_x - half);
        right = std::max(right, text_x + half);
    }
    // The window's pixels run downwards from its top, OpenGL's upwards.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EngWindowVirtualToPixels(left - kPanelMargin, box_y - kPanelMargin, &x0, &y0);
    EngWindowVirtualToPixels(right + kPanelMargin, box_y + kPanelH + kPanelMargin, &x1, &y1);
    EngPixelRect r;
    r.x = (int)std::floor(x0);
    r.w = (int)std::ceil(x1) - r.x;
    // Edges are rounded outwards so no partly covered pixel is lost, and y is flipped. In a window
    // 960 high, y0 = 914 and y1 = 966 give r.y = -6 and r.h = 52, and the clipping then removes
    // what lies above the window.
    r.y = eng_main_window_height - (int)std::ceil(y1);
    r.h = eng_main_window_height - (int)std::floor(y0) - r.y;
    return r.ClippedTo(eng_main_window_width, eng_main_window_height);
}

void Misc::RenderMenuButton() {
    if (alpha <= 0.0f || !eng_main_device || Replaying()) return;
    UserClass* user = game->GetUser();
    const float level = user ? user->info.panel_level : 0.5f;
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(0);
    // The fade multiplies the panels' own level: halfway in at a level of 0.8, the button is drawn
    // at 0.4.
    RenderBox(right_box_x, 0.0f, box_w, alpha * level);
    const char* label = label_token >= 0 ? EngLanguagesGetString(label_token) : nullptr;
    RenderText(right_text_x, kPanelH / 2, label_scale, alpha * level, label ? label : "");
    eng_main_device->RestoreAfter2D();
}

void Misc::RenderBattery() {
    const UserInfo& info = game->GetUser()->info;
    const BatteryIndicator shown = BatteryIndicatorFor(info.battery_display, battery_details,
                                                       info.battery_flash_level);
    if (shown == BATTERY_HIDDEN) return;
    // battery_opacity is a percentage: 40 gives 0.4.
    const float opacity = info.battery_opacity / 100.0f;
    if (shown == BATTERY_FLASHING) {
        battery_render_settings.a = opacity * EngMiscThrobEffect(&throb_phase, kThrobStep * eng_main_frames_per_second,
                                                                 nullptr);
    } else {
        // The phase goes back to zero so that the next flashing starts from the beginning of its
        // throb.
        throb_phase = 0.0f;
        battery_render_settings.a = opacity;
    }
    BatteryRender();
}

char Misc::Replaying() const { return game->GetAnimPlayer() && game->GetAnimPlayer()->IsPlaying() != APL_IDLE; }

const char* Misc::ScorePanelText() {
    if (game->GetTutorials() && game->GetTutorials()->AreOn()) return kTutorialScoreText;
    return game->GetScore()->GetGameScoreStr();
}

// Compares what the panels show now with what the last call saw, then remembers it, so a change is
// reported once and a second caller would miss it. Flashing reports a change on every call. With
// no loaded user or in a replay the text is empty, so the panels' going and coming back count as
// changes too.
char Misc::PanelChanged() {
    std::string shown;
    UserClass* user = game->GetUser();
    char flashing = 0;
    if (user && user->IsLoaded() && !Replaying()) {
        const UserInfo& info = user->info;
        const BatteryIndicator battery =
            BatteryIndicatorFor(info.battery_display, battery_details, info.battery_flash_level);
        flashing = battery == BATTERY_FLASHING;
        // Every text whole, however long: a change past a fixed length
        // would go unseen.
        shown = std::to_string(info.show_time) + std::to_string(info.show_score) + std::to_string(info.show_clock) +
                " " + std::to_string(battery) + " " + (info.show_time ? game->GetGameTime()->GetTimeStr() : "") +
                "|" + (info.show_score ? ScorePanelText() : "") + "|" + (info.show_clock ? GetTimeStr() : "");
    }
    const char changed = flashing || shown != panel_seen;
    panel_seen = std::move(shown);
    return changed;
}

// The earliest time at which a panel's text may change, on the scale of eng_main_current_time;
// 1e300 means none is due. The battery is not counted here.
double Misc::PanelChangeDue() {
    double due = 1e300;
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded() || Replaying()) return due;
    const UserInfo& info = user->info;
    if (info.show_time) due = game->GetGameTime()->NextChangeDue();
    if (info.show_score) due = std::min(due, game->GetGameTime()->NextRefreshDue());
    // Before the first build there is no time to count from, so the clock adds nothing until
    // GetTimeStr has run.
    if (info.show_clock && clock_text_time >= 0.0 && clock_text_time + kClockRebuildSeconds < due)
        due = clock_text_time + kClockRebuildSeconds;
    return due;
}

// The panels are the player's own game's: a replay shows none. Within a
// rectangle, a panel or the menu button wholly outside it is left out: the
// scissor would keep all of it off the frame.
void Misc::RenderScoreAndTime(const EngPixelRect* within) {
    UserClass* user = game->GetUser();
    if (!eng_main_device || !user || !user->IsLoaded() || Replaying()) return;
    MiscPanel panels[MISC_MAX_PANELS];
    const int n = GetPanels(panels);
    if (n == 0 && alpha <= 0.0f) return;
    char drawn[MISC_MAX_PANELS];
    for (int i = 0; i < n; i++) drawn[i] = !within || PanelRect(panels[i]).Overlaps(*within);
    const float level = user->info.panel_level;
    eng_main_device->PrepareFor2D(1);
    // Fully opaque panels do not ask for blending here.
    if (level < 1.0f) eng_main_device->EnableBlendingType(0);
    for (int i = 0; i < n; i++)
        if (drawn[i]) RenderBox(panels[i].box_x, panels[i].box_y, box_w, level);
    // Drawn after the boxes and before the texts, whatever `within` is.
    RenderBattery();
    for (int i = 0; i < n; i++)
        if (drawn[i]) RenderText(panels[i].text_x, panels[i].text_y, text_scale, level, panels[i].text.c_str());
    eng_main_device->RestoreAfter2D();
    // Comes after RestoreAfter2D because RenderMenuButton prepares and restores the 2D state
    // itself.
    if (!within || (alpha > 0.0f && MenuButtonRect().Overlaps(*within))) RenderMenuButton();
}
