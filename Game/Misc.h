// The overlay around the table while a game is shown: the menu button in the
// top right corner (resting the pointer on it opens the in-game bar), the
// panels of play time, score and wall clock along the edges, the battery
// indicator, and the table's own drawing before the cards.
#pragma once
#include <string>

#include "Engine/EngTypes.h"
#include "Engine/Render/EngStillFrame.h"

class EngFont;
class Game;

#define MISC_CLOCK_TEXT_SIZE 16
// Play time, score and wall clock.
#define MISC_MAX_PANELS 3

// A panel as drawn: its box's top left corner in the 640 x 480 space, the
// point its text is centred on, and the text.
struct MiscPanel {
    float box_x = 0, box_y = 0, text_x = 0, text_y = 0;
    std::string text;
};

class Misc {
public:
    explicit Misc(Game* game);
    Misc(const Misc&) = delete;
    Misc& operator=(const Misc&) = delete;

    void Setup();
    void ResolutionChanged();
    void NewLanguageSet();

    // The button's fade and hover, the battery's polling; 1 when the overlay
    // changed.
    char Tick(char toolkit_on);
    void TurnOnMenuButton(char instant);
    void TurnOffMenuButton();
    char IsMenuButtonOn() const { return button_on; }
    // 1 while the button still has something to do on later ticks: fade in
    // or out, open the in-game bar after a hover, or hide itself.
    char IsMenuButtonChanging() const;
    // The battery is read on the next tick (normally every 5 seconds).
    void ReadBatteryNow() { next_battery_poll = 0.0; }
    // The battery where and as opaque as the player chose it, read on the
    // next tick.
    void ShowBatteryAsChosen();
    double GetNextBatteryRead() const { return next_battery_poll; }
    float GetMenuButtonAlpha() const { return alpha; }

    void RenderPostCards() {}
    // What the overlay shows now but for the panels' texts, as text: a
    // frame that draws only part of the window keeps the overlay of the
    // frame before, but for the panels whose text changed (see GetPanels),
    // while this stays the same. 0 while the overlay moves by itself (the
    // button fading, the battery flashing): every frame then draws it whole.
    char StillOverlayKey(std::string* key);
    // The panels shown, in the order they are drawn: their number (none
    // without a player or during a replay).
    int GetPanels(MiscPanel out[MISC_MAX_PANELS]);
    // The window rectangle (pixels, origin at the bottom left) a panel
    // covers as drawn: its box, wider where the text overflows it, and a
    // margin for the letters' smoothing.
    EngPixelRect PanelRect(const MiscPanel& panel);
    // The same of the menu button.
    EngPixelRect MenuButtonRect();
    // The panels, the battery and the menu button; with a rectangle (window
    // pixels) that the frame's scissor keeps, only those that reach into it.
    void RenderScoreAndTime(const EngPixelRect* within = nullptr);
    // 1 when the panels would show other texts than when last asked (the
    // play time's or the wall clock's second or minute, the score, the
    // battery's state), or the battery indicator flashes.
    char PanelChanged();
    // When the shown panels next change by themselves (process clock): the
    // play time by its seconds, the score when the play time is next brought
    // up to date, the clock when its text is rebuilt; a huge time when none
    // shows.
    double PanelChangeDue();
    // The score panel's text: the score, or "TUT" while a tutorial runs.
    const char* ScorePanelText();
    void RenderMenuButton();
    // The wall clock, rebuilt at most once a minute.
    const char* GetTimeStr();
    // "%d:%02d" of a local hour and minute on a 12-hour dial (0 stays 0).
    static void FormatClock(int hour, int minute, char* out, int size);

private:
    char Replaying() const;
    enum Layout { LAYOUT_NO_SCORE, LAYOUT_SCORE_AND_TIME, LAYOUT_SCORE_ONLY };
    void SetLayout();
    void TickMenuButton(char* changed);
    void PollBattery();
    void RenderBox(float x, float y, float w, float level);
    float PanelFontScale(EngFont* font, float scale) const;
    EngPixelRect BoxRect(float box_x, float box_y, float text_x, const char* text, float scale);
    void RenderText(float x, float y, float scale, float a, const char* text);
    void RenderBattery();

    Game* game;
    float alpha = 0.0f;
    EngUInt8 hovering = 0;
    double shown_time = 0.0;
    EngUInt8 button_on = 0;
    EngInt32 label_token = -1;
    float box_w = 0, left_box_x = 0, left_text_x = 0, right_box_x = 0, right_text_x = 0;
    float wide_box_w = 0, wide_box_x = 0, spare_x = 0, text_scale = 0, label_scale = 0;
    char clock_text[MISC_CLOCK_TEXT_SIZE];
    double next_battery_poll = 0.0;
    double clock_text_time = -1.0;
    // Flashing of the battery indicator.
    float throb_phase = 0.0f;
    std::string panel_seen;  // what PanelChanged saw last
};
