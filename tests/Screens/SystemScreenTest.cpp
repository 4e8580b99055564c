// The display-mode screen on a faked list of display modes: which choices
// count as a change, the lists each mode gives, the stored anti-aliasing
// levels as list entries, and the display change "Change" asks for.
#include <cstring>

#include "Engine/MWin/MWinButton.h"
#include "GLTestWindow.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "ModesTestSupport.h"
#include "Screens/SystemCC.h"
#include "ScreenController.h"

namespace {

using screentest::GameScreensTest;

// Sorted by the table: 0 = 800 x 600 (60, 75 Hz), 1 = 1024 x 768 (60, 70, 85 Hz).
const std::vector<EngResModePlatformMode> kDisplay = {
    {1024, 768, 32, 60.0f}, {1024, 768, 32, 70.0f}, {1024, 768, 32, 85.0f}, {800, 600, 32, 60.0f},
    {800, 600, 32, 75.0f}};
// The desktop runs at 60 Hz while SetUp starts the game at 70 Hz, so a test can tell the desktop's
// rate from the rate in use.
const EngResModePlatformMode kDesktop = {1024, 768, 32, 60.0f};

// Puts the display globals into a known start, 1024 x 768 at 70 Hz without anti-aliasing, and
// drives the screen's controller directly. With the table above, that start is resolution entry 1
// and frequency entry 1.
class SystemScreenTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        // Device type 1 is the one that offers anti-aliasing; the test without the OpenGL device
        // sets 0 instead.
        eng_main_device_type = 1;
        ASSERT_EQ(1, EngResModesBuildTable_GL(kDisplay.data(), (int)kDisplay.size(), &kDesktop));
        eng_res_modes_setup = 1;
        eng_main_window_width = 1024;
        eng_main_window_height = 768;
        eng_main_window_bitdepth = 32;
        eng_main_window_frequency = 70;
        eng_main_window_aa = 0;
    }
    // Enters the screen in a window or full screen.
    void Enter(char windowed) {
        // The globals must be set before the screen is entered, because the controller takes its
        // start values from them. A windowed start overwrites size and rate with 800 x 600 at 60
        // Hz, and a later full-screen start does not put them back.
        eng_main_window_windowed = windowed;
        if (windowed) {
            eng_main_window_width = 800;
            eng_main_window_height = 600;
            eng_main_window_frequency = 60;
        }
        if (!blank) StartOnBlank();
        // Going by way of the blank screen means the system screen is always arrived at from
        // elsewhere, also when an earlier pass of a loop left it current.
        Mwin()->GotoScreen(screentest::kBlankScreen);
        Mwin()->GotoScreen(SCREEN_SYSTEM);
        ASSERT_EQ((euint)SCREEN_SYSTEM, Mwin()->GetCurrentScreen());
        sys = vtest::ScreenController<SystemCC>(Screens(), SCREEN_SYSTEM);
        ASSERT_NE(nullptr, sys->change);
    }
    // Mode 0 is full screen and 1 is a window. The selection is set from code, so the controller's
    // callback is then called by hand, as a player's choice would reach it.
    void ChooseMode(int m) {
        sys->mode->ChoiceSetSel(m);
        sys->ButtonsCallback(sys->mode, nullptr);
    }
    // Chooses by list position, not by value: resolution 0 is 800 x 600, and frequency 2 under
    // 1024 x 768 is 85 Hz.
    void Pick(MWinButton* list, int pos) {
        list->ListSetPos(pos);
        sys->ButtonsCallback(list, nullptr);
    }

    // As a member it is constructed before SetUp writes the display globals and destroyed after
    // TearDown.
    modestest::SavedDisplay saved;
    SystemCC* sys = nullptr;
};

TEST_F(SystemScreenTest, OnlyChoicesThatDifferFromTheStartEnableChange) {
    struct Case {
        const char* what;
        char windowed;
        int mode, res, freq, aa;  // -1: left as started; mode 2: to the other mode and back
        char changed;
        char res_enabled;
    };
    // The full-screen rows come first because a windowed Enter leaves 800 x 600 in the globals,
    // and the full-screen rows count on 1024 x 768 at 70 Hz. There, resolution 1 is the start
    // itself and so no change, while resolution 0, frequency 2 (85 Hz) and anti-aliasing 3 each
    // differ from it.
    const Case cases[] = {
        {"full screen, nothing chosen", 0, -1, -1, -1, -1, 0, 1},
        {"full screen, to a window", 0, 1, -1, -1, -1, 1, 0},
        {"full screen, to a window and back", 0, 2, -1, -1, -1, 0, 1},
        {"full screen, another resolution", 0, -1, 0, -1, -1, 1, 1},
        {"full screen, the same resolution again", 0, -1, 1, -1, -1, 0, 1},
        {"full screen, another frequency", 0, -1, -1, 2, -1, 1, 1},
        {"full screen, another anti-aliasing", 0, -1, -1, -1, 3, 1, 1},
        {"window, nothing chosen", 1, -1, -1, -1, -1, 0, 0},
        {"window, another resolution is not a change", 1, -1, 0, -1, -1, 0, 0},
        {"window, another anti-aliasing", 1, -1, -1, -1, 2, 1, 0},
        {"window, to full screen", 1, 0, -1, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.windowed);
        // For mode 2 the first call goes to the opposite mode and the next line returns. From full
        // screen that is ChooseMode(1), then ChooseMode(0), which must leave nothing changed.
        if (c.mode >= 0) ChooseMode(c.mode == 2 ? !c.windowed : c.mode);
        if (c.mode == 2) ChooseMode(c.windowed);
        if (c.res >= 0) Pick(sys->res, c.res);
        if (c.freq >= 0) Pick(sys->freq, c.freq);
        if (c.aa >= 0) Pick(sys->aa, c.aa);
        EXPECT_EQ(c.changed, sys->IsChanged());
        EXPECT_EQ(c.changed, sys->change->IsEnabled());
        // The resolution list follows the mode now chosen, not the one started in: a window
        // switched to full screen has it enabled.
        EXPECT_EQ(c.res_enabled, sys->res->IsEnabled());
    }
}

TEST_F(SystemScreenTest, TheListsFollowTheChosenModeAndTheWindowsRateIsTheStart) {
    Enter(0);
    EXPECT_EQ(1, sys->res->ListGetPos());
    EXPECT_STREQ("1024 x 768 x 32", sys->res->GetTextP());
    EXPECT_EQ(1, sys->GetFreqAtStart()) << "70 Hz is the second rate of 1024 x 768";
    EXPECT_STREQ("70 Hertz", sys->freq->GetTextP());
    EXPECT_EQ(3, sys->freq->ListGetNumEntries());
    // A mode with fewer rates shows its last; the choice comes back with
    // the mode that has it.
    Pick(sys->freq, 2);
    Pick(sys->res, 0);
    EXPECT_STREQ("75 Hertz", sys->freq->GetTextP());
    Pick(sys->res, 1);
    EXPECT_STREQ("85 Hertz", sys->freq->GetTextP());
    // The window's record: the desktop's one rate.
    ChooseMode(1);
    EXPECT_EQ(1, sys->freq->ListGetNumEntries());
    EXPECT_STREQ("60 Hertz", sys->freq->GetTextP());
    EXPECT_EQ(4, sys->aa->ListGetNumEntries());
    EXPECT_STREQ("Windowed", SystemControlGetDisplayModeStringsCB(1, nullptr, nullptr));
    // Position 7 lies beyond the two modes and still gives the full-screen text.
    EXPECT_STREQ("Full Screen", SystemControlGetDisplayModeStringsCB(7, nullptr, nullptr));
}

// A display that does not tell its rate offers its own, named so, never
// "0 Hertz".
TEST_F(SystemScreenTest, ARateTheDisplayDoesNotTellIsTheDefault) {
    const std::vector<EngResModePlatformMode> silent = {{1024, 768, 32, 0.0f}};
    const EngResModePlatformMode desktop = {1024, 768, 32, 0.0f};
    // Replaces the table built by SetUp. The rate in use is set to 0 as well, before Enter, so
    // that it agrees with the single mode listed.
    ASSERT_EQ(1, EngResModesBuildTable_GL(silent.data(), (int)silent.size(), &desktop));
    eng_main_window_frequency = 0;
    Enter(0);
    EXPECT_STREQ("Default", sys->freq->GetTextP());
}

TEST_F(SystemScreenTest, MovingThroughTheOpenFrequencyListChoosesNothingUntilItCloses) {
    Enter(0);
    sys->freq->ListOpen();
    ASSERT_TRUE(sys->freq->ListIsOpen());
    sys->freq->ListSelectNewOpenPos(2);
    EXPECT_EQ(1, sys->GetChosenFreq());
    EXPECT_EQ(0, sys->IsChanged());
    // No callback is called by hand here: closing the list is enough to turn the highlighted entry
    // 2 into the chosen one.
    sys->freq->ListClose(1, 1);
    EXPECT_EQ(2, sys->GetChosenFreq());
    EXPECT_EQ(1, sys->IsChanged());
}

TEST_F(SystemScreenTest, StoredAntiAliasingLevelsBecomeListEntries) {
    struct Case {
        int stored;
        int entry;
        const char* text;
    };
    // Levels 0, 2, 4 and 8 have entries 0 to 3. Levels without an entry, such as 6 and 16, fall
    // back to Off, and that fallback counts as the start, so Change stays disabled.
    const Case cases[] = {{0, 0, "Off"}, {2, 1, "Low [2x2]"}, {4, 2, "Medium [4x4]"}, {6, 0, "Off"},
                          {8, 3, "High [8x8]"}, {16, 0, "Off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        eng_main_window_aa = c.stored;
        Enter(0);
        EXPECT_EQ(c.entry, sys->GetAAAtStart());
        EXPECT_STREQ(c.text, sys->aa->GetTextP());
        EXPECT_EQ(0, sys->change->IsEnabled());
    }
}

TEST_F(SystemScreenTest, TheStartSavesTheCurrentDisplayIntoTheStartUpSettings) {
    eng_main_window_aa = 4;
    Enter(0);
    // The settings in memory are reset first, so the values checked below come from the load and
    // not from what Enter left there.
    resolution = ResolutionSettings{};
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(0, resolution.windowed);
    EXPECT_EQ(1024, resolution.fs_width);
    EXPECT_EQ(70, resolution.fs_refresh);
    EXPECT_EQ(4, resolution.fs_aa);
}

TEST_F(SystemScreenTest, ChangeAsksForTheChosenModeWithARateOnlyInFullScreen) {
    struct Case {
        const char* what;
        char mode;
        int res, freq, aa;
        int width, height, refresh, anti_aliasing;
    };
    // List entries go in and real values come out: resolution 0 with frequency 1 gives 800 x 600
    // at 75 Hz, and anti-aliasing entries 2 and 3 give 4 and 8. The window row picks 800 x 600
    // too, yet expects the stored 640 x 480 and a rate of 0.
    const Case cases[] = {
        {"full screen, its second rate", 0, 0, 1, 0, 800, 600, 75, 0},
        {"full screen, 8x", 0, 1, 2, 3, 1024, 768, 85, 8},
        {"to a window: the window's size and no rate", 1, 0, 0, 2, 640, 480, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(0);
        // Set after Enter, since entering the screen stores the current display into these same
        // settings.
        resolution.win_width = 640;
        resolution.win_height = 480;
        resolution.win_x = 12;
        resolution.win_y = 34;
        Pick(sys->res, c.res);
        Pick(sys->freq, c.freq);
        Pick(sys->aa, c.aa);
        // The mode comes last, so the picks are made while the full-screen lists are in place; a
        // window's frequency list has one entry.
        ChooseMode(c.mode);
        EngWindowResChangeSettings s;
        ASSERT_EQ(1, sys->BuildResChange(&s));
        EXPECT_EQ(1, s.valid);
        EXPECT_EQ(c.mode, s.windowed);
        EXPECT_EQ(c.width, s.width);
        EXPECT_EQ(c.height, s.height);
        EXPECT_EQ(32, s.bitdepth);
        EXPECT_EQ(12, s.x);
        EXPECT_EQ(34, s.y);
        EXPECT_EQ(c.refresh, s.refresh_rate);
        EXPECT_EQ(c.anti_aliasing, s.anti_aliasing);
    }
}

TEST_F(SystemScreenTest, WithoutTheOpenGLDeviceThereIsNoAntiAliasingAndWithoutModesNoLists) {
    eng_main_device_type = 0;
    Enter(0);
    EXPECT_EQ(0, sys->aa->IsEnabled());
    EXPECT_FALSE(sys->aa->HasText() && sys->aa->GetTextP()[0]);
    EngWindowResChangeSettings s;
    // A change can still be built without the device; it just asks for no anti-aliasing.
    ASSERT_EQ(1, sys->BuildResChange(&s));
    EXPECT_EQ(0, s.anti_aliasing);

    eng_main_device_type = 1;
    // An empty mode table takes effect on the next entry, so the screen is entered again.
    eng_num_res_modes = 0;
    Enter(0);
    EXPECT_EQ(0, sys->freq->IsEnabled());
    EXPECT_EQ(0, sys->change->IsEnabled());
    EXPECT_EQ(0, sys->BuildResChange(&s)) << "full screen without a mode asks for nothing";
}

// With a real window: "Change" hands the window the change for its next
// tick; during play it returns to the game at once, in the menus the screen
// starts again when the window reports the change made.
TEST_F(SystemScreenTest, ChangeHandsTheWindowItsChangeAndLeavesOrStartsAgain) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    for (int state : {GAME_STATE_MENUS, GAME_STATE_PLAYING}) {
        SCOPED_TRACE(state);
        game->SetState(state);
        // Set again for each state, because the menus pass ends with the globals at 800 x 600 and
        // 75 Hz.
        eng_main_window_width = 1024;
        eng_main_window_height = 768;
        eng_main_window_frequency = 70;
        Enter(0);
        sys->ChangeCB();
        EXPECT_EQ(0, eng_main_window->display_change_pending) << "nothing chosen, nothing asked";
        Pick(sys->res, 0);
        Pick(sys->freq, 1);
        sys->ChangeCB();
        ASSERT_EQ(1, eng_main_window->display_change_pending);
        EXPECT_EQ(800, eng_main_window->pending_change.width);
        EXPECT_EQ(75, eng_main_window->pending_change.refresh_rate);
        EXPECT_EQ(nullptr, sys->GetCurrentMode());
        // The test stands in for the window's tick: it clears the request here and later calls the
        // stored callback itself.
        eng_main_window->display_change_pending = 0;
        if (state == GAME_STATE_PLAYING) {
            EXPECT_EQ(0, Mwin()->IsOn());
            EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
            // The screen is gone when the change is made: nothing to show.
            eng_main_window->display_change_cb(eng_main_window->display_change_context);
            EXPECT_EQ(nullptr, sys->mode);
        } else {
            EXPECT_EQ((euint)SCREEN_SYSTEM, Mwin()->GetCurrentScreen());
            // The window made the change: the screen shows the new mode.
            eng_main_window_width = 800;
            eng_main_window_height = 600;
            eng_main_window_frequency = 75;
            eng_main_window->display_change_cb(eng_main_window->display_change_context);
            EXPECT_EQ(0, sys->res->ListGetPos());
            EXPECT_STREQ("75 Hertz", sys->freq->GetTextP());
            EXPECT_EQ(0, sys->change->IsEnabled());
        }
    }
}

}  // namespace
