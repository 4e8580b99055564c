// The display options and the keys page, shown as screens of their own:
// what their choices enable, where the battery indicator goes, the key
// texts and the keys that close them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MainRoadFixture.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Game/Battery.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Screens/DisplayCC.h"
#include "Screens/HelpCC.h"
#include "Screens/KeysCC.h"

namespace {

using screentest::MainRoadTest;

// Tests that open the display options or the keys page on a running game and check what a choice
// changes: the player's stored settings, the enabled state of other controls, and the global
// battery settings. Controls are looked up by screen and id, and Pick changes a choice so that
// both the setting and the page's reaction follow before the checks run. Some tests enter from the
// menus with GotoScreen, others from a game in play, where leaving the page must resume that game.
// The battery settings outlive a test's game, so they are put back when the test ends.
class OptionPagesTest : public MainRoadTest {
protected:
    void SetUp() override {
        // Copied before the base setup and restored after the base teardown, so nothing written to
        // the global in between reaches the next test.
        saved_battery = battery_render_settings;
        MainRoadTest::SetUp();
    }
    void TearDown() override {
        MainRoadTest::TearDown();
        battery_render_settings = saved_battery;
    }
    MWinButton* Display(const char* id) { return Control("Display", id); }
    MWinButton* Keys(const char* id) { return Control("Keys", id); }
    // A missing control or a null text gives an empty string, because building a std::string from
    // a null pointer is undefined.
    std::string Text(MWinButton* b) { return b && b->GetTextP() ? b->GetTextP() : ""; }
    // A choice changed by the player: the binding stores it, the page hears it.
    void Pick(const char* id, int item) {
        MWinButton* b = Display(id);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_NE(nullptr, b) << id;
        // Lists and plain choices have different setters, so the control's type decides which one
        // is called.
        if (b->GetType() == MWIN_BUTTON_LIST)
            b->ListSetPos(item, 1);
        else
            b->ChoiceSetSel(item, 1);
    }
    void PlayKlondike() {
        Choose("KLON");
        UseMain("NewGame");
        Settle();
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    }

    BatteryRenderSettings saved_battery = {};
};

TEST_F(OptionPagesTest, TransparencyAndTimeFormatFollowWhatIsShown) {
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    ASSERT_EQ(SCREEN_DISPLAY, Mwin()->GetCurrentScreen());
    struct Case {
        int time, score, clock;
        bool blend, format;
    };
    // The blend controls are enabled when at least one of the three is shown, the time format only
    // with the time: {0, 1, 0} shows just the scores, so blend is on and format off. The last row
    // repeats the first to check that both switch off again after being on.
    const Case cases[] = {
        {0, 0, 0, false, false}, {1, 0, 0, true, true},  {0, 1, 0, true, false},
        {0, 0, 1, true, false},  {1, 1, 1, true, true},  {0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Pick("ShowTime", c.time);
        Pick("ShowScores", c.score);
        Pick("ShowClock", c.clock);
        const std::string at = std::to_string(c.time) + std::to_string(c.score) + std::to_string(c.clock);
        EXPECT_EQ(c.time, Info().show_time) << at;
        EXPECT_EQ(c.score, Info().show_score) << at;
        EXPECT_EQ(c.clock, Info().show_clock) << at;
        EXPECT_EQ(c.blend, (bool)Display("ScoresTimeBlend")->IsEnabled()) << at;
        EXPECT_EQ(c.blend, (bool)Display("ScoresTimeBlendText")->IsEnabled()) << at;
        EXPECT_EQ(c.format, (bool)Display("TimeFormat")->IsEnabled()) << at;
        EXPECT_EQ(c.format, (bool)Display("TimeFormatText")->IsEnabled()) << at;
    }
    // Entering the page with everything off starts with both disabled.
    Mwin()->GotoScreen(SCREEN_MAIN);
    // The last case left all three off, so this entry has to work out the disabled state from the
    // stored settings, with no choice being changed.
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    EXPECT_FALSE(Display("ScoresTimeBlend")->IsEnabled());
    EXPECT_FALSE(Display("TimeFormat")->IsEnabled());
}

TEST_F(OptionPagesTest, BatteryIndicatorGoesWhereThePositionSays) {
    // The game placed it for the new player: bottom, 30 % opaque.
    EXPECT_EQ(1, battery_render_settings.horizontal);
    EXPECT_FLOAT_EQ(463, battery_render_settings.y);
    EXPECT_FLOAT_EQ(0.3f, battery_render_settings.a);
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    struct Place {
        int across;
        float x, y, w, h;
    };
    // Indexed by the stored position: bottom, top, left, right. Upright places swap width and
    // height. The indicator is centred along its edge of the 640 by 480 window: 300 + 40 / 2 = 320
    // across, 220 + 40 / 2 = 240 down.
    const Place places[4] = {{1, 300, 463, 40, 14}, {1, 300, 2, 40, 14}, {0, 4, 220, 14, 40}, {0, 622, 220, 14, 40}};
    // The indicator already stands at place 0, so starting with 2 and ending with 0 makes each
    // pick a real move.
    for (int p : {2, 1, 3, 0}) {
        Pick("BatteryPos", p);
        EXPECT_EQ(p, Info().battery_position);
        const BatteryRenderSettings& s = battery_render_settings;
        EXPECT_EQ(places[p].across, s.horizontal) << p;
        EXPECT_FLOAT_EQ(places[p].x, s.x) << p;
        EXPECT_FLOAT_EQ(places[p].y, s.y) << p;
        EXPECT_FLOAT_EQ(places[p].w, s.w) << p;
        EXPECT_FLOAT_EQ(places[p].h, s.h) << p;
    }
    // Any other stored position is the right edge; the opacity sets alpha
    // and the battery is read on the next tick.
    Info().battery_position = 9;
    Info().battery_opacity = 75;
    game->GetMisc()->Tick(0);
    // The next read must be above zero here, or the zero expected after the callback would prove
    // nothing.
    ASSERT_GT(game->GetMisc()->GetNextBatteryRead(), 0.0);
    // The fields were written directly, without the page's controls, so the callback is called by
    // hand to apply them.
    Screens()->GetControllerAs<DisplayCC>(SCREEN_DISPLAY)->ShowBatteryCB(nullptr, 0);
    EXPECT_FLOAT_EQ(622, battery_render_settings.x);
    EXPECT_FLOAT_EQ(0.75f, battery_render_settings.a);
    EXPECT_EQ(0.0, game->GetMisc()->GetNextBatteryRead());
}

TEST_F(OptionPagesTest, SlidersShowAndStoreTheirValues) {
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    // The cast gives null both for a missing control and for one that is not a scrollbar; the
    // assertion below catches either.
    auto* flash = dynamic_cast<MWinScrollbar*>(Display("FlashBattery"));
    auto* trans = dynamic_cast<MWinScrollbar*>(Display("BatteryTrans"));
    auto* blend = dynamic_cast<MWinScrollbar*>(Display("ScoresTimeBlend"));
    MWinButton* flash_value = Display("FlashBatteryValue");
    ASSERT_TRUE(flash && trans && blend && flash_value);
    // The table's "N %" never shows: binding already wrote the value, which
    // stands beside the slider and not on it.
    EXPECT_EQ("15 %", Text(flash_value));
    EXPECT_STREQ(" ", flash->GetTextP());
    flash->SetPos(20, 1);
    EXPECT_EQ(20, Info().battery_flash_level);
    EXPECT_EQ("20 %", Text(flash_value));
    // Past the end of the range the slider stops at its maximum, so 200 is stored as 95.
    flash->SetPos(200, 1);
    EXPECT_EQ(95, Info().battery_flash_level);
    trans->SetPos(60, 1);
    EXPECT_FLOAT_EQ(0.6f, battery_render_settings.a);
    // The lower end holds too: asking for 0 stores 0.1.
    blend->SetPosFloat(0.0f, 1);
    EXPECT_FLOAT_EQ(0.1f, Info().panel_level);
}

TEST_F(OptionPagesTest, SpacingOffersTheAlignmentEntries) {
    // Set before the page opens, and different from the spacing's 0, so a mix-up of the two fields
    // would show.
    Info().card_alignment = 1;
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    MWinButton* align = Display("Align");
    MWinButton* spacing = Display("Spacing");
    // The choices open on the stored values.
    EXPECT_EQ(1, align->ChoiceGetSel());
    EXPECT_EQ(0, spacing->ChoiceGetSel());
    ASSERT_EQ(4, align->ChoiceGetNumItems());
    ASSERT_EQ(4, spacing->ChoiceGetNumItems());
    for (int i = 0; i < 4; i++) EXPECT_STREQ(align->ChoiceGetItemText(i), spacing->ChoiceGetItemText(i));
    // Two different picks show that each choice writes its own field.
    Pick("Spacing", 2);
    Pick("Align", 3);
    EXPECT_EQ(2, Info().card_spacing);
    EXPECT_EQ(3, Info().card_alignment);
}

TEST_F(OptionPagesTest, DisplayOpenedFromPlayReturnsToIt) {
    PlayKlondike();
    game->GetGameMenu()->DisplayCB();
    ASSERT_EQ(SCREEN_DISPLAY, Mwin()->GetCurrentScreen());
    Pick("TimeFormat", 1);
    EXPECT_EQ(1, Info().time_format);
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    // Leaving through Done has to close the menus and also lift the pause that opening the page
    // put on the game.
    Use(Screens()->GetController(SCREEN_DISPLAY), Display("Done"));
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
}

TEST_F(OptionPagesTest, KeysShowTheirRowsWithTheControlKeyAndTheDesktopsOwnKeys) {
    Mwin()->GotoScreen(SCREEN_KEYS);
    ASSERT_EQ(SCREEN_KEYS, Mwin()->GetCurrentScreen());
    // The right column, read top to bottom; each label by its key's row.
    std::vector<std::pair<float, MWinButton*>> keys, labels;
    // The walk starts at the background and follows the window's control chain from there.
    // Alignment tells the columns apart: left for key texts, right for labels; other alignments
    // are skipped.
    for (MWinButton* b = Keys("Bg"); b; b = b->GetNext()) {
        float x, y, w, h;
        b->GetPos(&x, &y, &w, &h, 1);
        if (b->GetTextAlign() == MWIN_ALIGN_LEFT) keys.push_back({y, b});
        if (b->GetTextAlign() == MWIN_ALIGN_RIGHT) labels.push_back({y, b});
    }
    // Sorted by height because the chain's order need not be the order on screen. The labels stay
    // unsorted, as they are looked up by height.
    std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> shown;
    for (auto& k : keys) shown.push_back(Text(k.second));
    const std::vector<std::string> expected = {
        "Control + N", "Control + Z", "Control + Y", "Tab", "F", "A", "R, F1", "O",
        "Number Keys", "Control + Number Keys", "Shift + B", "Shift + D", "S", "W", "P", "Control + F, F11",
        "Escape"};
    EXPECT_EQ(expected, shown);
    ASSERT_EQ(keys.size(), labels.size());
    // Heights are compared exactly, so the values below must be the same floats the page uses.
    // Rows are about 15.44 apart, which puts 346.63 two rows below 315.74. An unmatched height
    // gives an empty string and fails the comparison.
    auto label_at = [&](float y) {
        for (auto& l : labels)
            if (l.first == y) return Text(l.second);
        return std::string();
    };
    EXPECT_EQ("Show Scores", label_at(300.3f));
    EXPECT_EQ("Swap Mouse Buttons", label_at(315.74f));
    EXPECT_EQ("Toggle Windowed / Fullscreen Mode", label_at(346.63f));
}

TEST_F(OptionPagesTest, FoundationKeyRowIsOffOnlyForAcesUp) {
    for (const char* code : {"ACUP", "KLON"}) {
        Choose(code);
        Mwin()->GotoScreen(SCREEN_KEYS);
        const bool on = std::string(code) != "ACUP";
        EXPECT_EQ(on, (bool)Keys("FoundationKeyText")->IsEnabled()) << code;
        EXPECT_EQ(on, (bool)Keys("FoundationKey")->IsEnabled()) << code;
        // A row that stays enabled for both games, showing that only the foundation row is
        // switched.
        EXPECT_TRUE(Keys("AutoplayKey")->IsEnabled()) << code;
        // Leaving lets the next pass enter the page afresh with the other solitaire.
        Mwin()->GotoScreen(SCREEN_MAIN);
    }
}

TEST_F(OptionPagesTest, KClosesTheKeysScreenOnly) {
    PlayKlondike();
    // On another screen the keys page's tick leaves 'K' alone.
    game->GetGameMenu()->DisplayCB();
    eng_key_down['K'] = 2;
    Screens()->Tick();
    // Called directly as well, so the check does not depend on whether the shared tick reaches a
    // page that is not showing.
    Screens()->GetController(SCREEN_KEYS)->TickCB();
    EXPECT_EQ(2, eng_key_down['K']);
    EXPECT_EQ(SCREEN_DISPLAY, Mwin()->GetCurrentScreen());
    HelpDoneCB(game.get());
    // Cleared so the held key does not carry over into the keys page opened next.
    eng_key_down['K'] = 0;
    game->GetGameMenu()->KeysCB();
    ASSERT_EQ(SCREEN_KEYS, Mwin()->GetCurrentScreen());
    // A key only just pressed (state 1) waits for the next tick.
    eng_key_down['K'] = 1;
    Screens()->Tick();
    EXPECT_TRUE(Mwin()->IsOn());
    eng_key_down['K'] = 2;
    Screens()->Tick();
    // Closing uses up the key press, so nothing later can act on the same one.
    EXPECT_EQ(0, eng_key_down['K']);
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(OptionPagesTest, MouseHelpFollowsTheSwappedButtons) {
    Mwin()->GotoScreen(SCREEN_KEYS);
    KeysCC* keys = Screens()->GetControllerAs<KeysCC>(SCREEN_KEYS);
    for (int swapped : {0, 1}) {
        // Set before the help is opened, since the message is chosen by this setting: 1 expects
        // the first text, 0 the second.
        Info().swap_buttons = swapped;
        EXPECT_TRUE(Use(keys, Keys("Mouse")));
        ASSERT_TRUE(Mwin()->PopupIsOn());
        MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
        ASSERT_NE(nullptr, msg);
        EXPECT_STREQ(EngLanguagesGetString(swapped ? "Keys_MouseControlsMessage1" : "Keys_MouseControlsMessage2"),
                     msg->GetTextP());
        // Closed so that the next pass checks a popup it opened itself.
        Mwin()->PopupTurnOff();
    }
}

}  // namespace
