// A loaded player ("Ann" of France) on the main menu of a Game whose screens
// run without a device, with helpers that use the menu's controls as the
// toolkit would, and a clock that can be moved by hand; the same with a real
// window's device for the tests that draw or point at the table.
#pragma once
#include <cstring>
#include <memory>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "GLTestWindow.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "ScreensTestSupport.h"
#include "FakeFunctionClock.h"

namespace screentest {

// The clock of the process, moved only by the test; a sleep moves it on.
struct ManualClock {
    static double& Now() {
        static double now = 1000.0;
        return now;
    }
    static double Read(void*) { return Now(); }
    static void Sleep(unsigned us, void*) { Now() += us / 1e6; }
};

class MainRoadTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        // Sleeps inside notices pass at once on this clock: each reading
        // moves it on by half a second.
        vtest::UseFakeClock([](void*) { return ManualClock::Now() += 0.5; }, ManualClock::Sleep, nullptr);
        saved_frame_time = eng_main_frames_per_second;
        eng_main_frames_per_second = 1.0f / 70;
        memset(eng_key_down, 0, 256);
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
        Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    }
    void TearDown() override {
        EngMainSetClock(nullptr);
        eng_main_frames_per_second = saved_frame_time;
        memset(eng_key_down, 0, 256);
        GameScreensTest::TearDown();
        EngLanguagesExit();
    }
    MainCC* Menu() { return Screens()->GetControllerAs<MainCC>(SCREEN_MAIN); }
    GenClass* Gen() { return game->GetGen(); }
    UserInfo& Info() { return game->GetUser()->info; }
    // The control of the current screen's window with that id.
    MWinButton* Control(const char* collection, const char* id) {
        return Mwin()->GetButtonFromIDs(collection, "MainWin", id, 0);
    }
    // Uses a control: its window's controller gets the event.
    char Use(MWinCollectionController* controller, MWinButton* b) {
        if (!b) return 0;
        MWinButtonCallbackInfo info = {};
        info.button = b;
        return controller->ButtonsCallback(b, &info);
    }
    char UseMain(const char* id) { return Use(Menu(), Control("Main", id)); }
    // Chooses a solitaire in the list of all games.
    void Choose(const char* code) {
        MWinButton* games = Control("Main", "Games");
        ASSERT_NE(nullptr, games);
        const int n = Gen()->GamesGetGameNumFromNameCode(code, 1);
        ASSERT_GE(n, 0);
        games->PanelSetPos(n, 0, 0);
        UseMain("Games");
    }
    // Plays the deal's animations out.
    void Settle() { game->GetAnim()->RunToEnd(); }
    // Deals a solitaire with the main menu's New Game, laid out.
    void DealFromMenu(const char* code) {
        Choose(code);
        UseMain("NewGame");
        Settle();
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    }
    // From now on the process clock reads the frames' time, which only
    // Frame moves on (and a sleep): the game's own readings of the clock,
    // such as the play clock's and the downloads' deadlines, see the time
    // the frames made.
    static double& FrameTime() {
        static double now = 0;
        return now;
    }
    void ClockFollowsFrames() {
        FrameTime() = 0;
        vtest::UseFakeClock([](void*) { return FrameTime(); }, [](unsigned us, void*) { FrameTime() += us / 1e6; }, nullptr);
        EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();  // its origin: 0
        FrameTime() = eng_main_current_time;
    }
    // One frame of the game, after dt seconds.
    void Frame(double dt = 1.0 / 70) {
        FrameTime() = eng_main_current_time + dt;
        EngMainUpdateCurrentTime();
        game->Tick();
    }
    int ControlsAfter(const char* collection, const char* id) {
        int n = 0;
        for (MWinButton* b = Control(collection, id); b && b->GetNext(); b = b->GetNext()) n++;
        return n;
    }

    float saved_frame_time = 0;
};

// The main menu over a 640 x 480 window whose device the game's graphics use.
class MainRoadWindowTest : public MainRoadTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        MainRoadTest::SetUp();
        ASSERT_TRUE(game->CreateGraphics());
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        MainRoadTest::TearDown();
        gl.reset();
    }
    // The player's graphics made and the menu built again now that there is
    // a device.
    void BuildMenuWithGraphics() {
        ASSERT_TRUE(game->CreateUserGraphics());
        Mwin()->GotoScreen(SCREEN_HELP);
        Mwin()->GotoScreen(SCREEN_MAIN);
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
};

}  // namespace screentest
