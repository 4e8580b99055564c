// The program started in this process as main() starts it, with its own
// window on the X display and a game in play: switching between full screen
// and a window, from the in-game Options' display-mode page or with the
// window's own toggle, rebuilds the window and keeps the game going, while
// another window taking the keyboard still pauses it.
#include <functional>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/Program.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "MainProgramFixture.h"
#include "ProgramStart.h"
#include "Screens/ModulesScreens.h"
#include "Game/OptionsPage.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "Screens/SystemCC.h"

// X's macros clash with test-framework names: included last.
#include <SDL.h>
#include <SDL_syswm.h>
#include "ScreenController.h"

namespace {

class WindowModeSwitchTest : public gametest::MainProgramFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        MainProgramFixture::SetUp();
        WriteWindowedSettings(0);
        int exit_code = 0;
        ASSERT_EQ(1, Start(&exit_code));
        ASSERT_EQ(1, EngMainCreateMainWindowAndDevice(ProgramMainApplication(vtest::ProgramScreens())));
        game = main_program->GetGame();
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game, "Ann", "France"));
        // Klondike played before: its deal offers no tutorial.
        for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game));
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        // A focus given to a window not yet viewable is refused, not fatal.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        if (other) XDestroyWindow(dpy, other);
        if (dpy) XCloseDisplay(dpy);
        MainProgramFixture::TearDown();
    }

    bool Playing() const { return game->GetState() == GAME_STATE_PLAYING; }
    bool Paused() const { return game->GetMWin()->IsOn() && game->GetMWin()->GetCurrentScreen() == SCREEN_PAUSE; }

    // The window's events taken one by one, as the program's passes take
    // them between its ticks, until its queue is empty; true when the game
    // was paused after any of them.
    bool PausedWhileTakingTheEvents() {
        bool paused = false;
        for (int event = 0; event < 200 && eng_main_window->EventsPending_LNX() != 0; event++) {
            eng_main_window->GetWindowEvents();
            paused = paused || Paused();
        }
        return paused;
    }

    // The program's waits for the window's next event and its passes over
    // the events, until the condition holds (ten seconds at most).
    template <class F>
    void TakeEventsUntil(F done) {
        for (int wait = 0; wait < 50 && !done(); wait++) {
            eng_main_window->WaitForEvent(0.2);
            PausedWhileTakingTheEvents();
        }
    }

    // Options opened from play on the display-mode page, the other mode
    // chosen and Change pressed; the next pass makes the change.
    void SwitchInOptions() {
        game->GetUser()->info.options_page = OPTIONS_PAGE_MODES;
        game->GetGameMenu()->OptionsCB();
        ASSERT_EQ((euint)SCREEN_OPTIONS, game->GetMWin()->GetCurrentScreen());
        SystemCC* page = vtest::ScreenController<SystemCC>(SolScreensOf(game), SCREEN_SYSTEM);
        ASSERT_NE(nullptr, page);
        page->mode->ChoiceSetSel(eng_main_window_windowed ? 0 : 1);  // full screen, window
        page->ButtonsCallback(page->mode, nullptr);
        ASSERT_TRUE(page->ButtonsCallback(page->change, nullptr));
        ASSERT_TRUE(Playing()) << "Change goes back to the game";
        eng_main_window->GetWindowEvents();
    }
    void SwitchWithTheToggle() { ASSERT_EQ(1, eng_main_window->ToggleFullscreenMode()); }

    // The icon the window carries for the window manager (_NET_WM_ICON:
    // width, height, then that many ARGB pixels): its width, 0 when none.
    long WindowIconWidth() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm)) return 0;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom icon = XInternAtom(dpy, "_NET_WM_ICON", False);
        if (XGetWindowProperty(dpy, wm.info.x11.window, icon, 0, 2, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) != Success || !data)
            return 0;
        const long width = count == 2 ? reinterpret_cast<long*>(data)[0] : 0;
        const long height = count == 2 ? reinterpret_cast<long*>(data)[1] : 0;
        XFree(data);
        return width == height ? width : -1;
    }

    // The keyboard given to the game's window, as a click on it gives it,
    // once the window has taken it.
    bool GameWindowHoldsTheKeyboard() {
        SDL_Window* sdl_window = static_cast<SDL_Window*>(eng_main_window->platform_window);
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(sdl_window, &wm)) return false;
        XSetInputFocus(dpy, wm.info.x11.window, RevertToParent, CurrentTime);
        XSync(dpy, False);
        TakeEventsUntil([&] { return SDL_GetKeyboardFocus() == sdl_window; });
        return SDL_GetKeyboardFocus() == sdl_window;
    }

    Game* game = nullptr;
    Display* dpy = nullptr;
    Window other = 0;
};

TEST_F(WindowModeSwitchTest, SwitchingToFullScreenAndBackKeepsTheGameInPlayRealWindow) {
    ASSERT_FALSE(PausedWhileTakingTheEvents());
    ASSERT_TRUE(Playing());
    struct Way {
        const char* what;
        std::function<void()> in_play;
    };
    for (const Way& way : {Way{"Options' display modes", [this] { SwitchInOptions(); }},
                           Way{"the window's toggle", [this] { SwitchWithTheToggle(); }}}) {
        for (char windowed : {0, 1}) {
            SCOPED_TRACE(std::string(way.what) + (windowed ? ", to a window" : ", to full screen"));
            ASSERT_TRUE(GameWindowHoldsTheKeyboard());
            ASSERT_FALSE(Paused());
            way.in_play();
            ASSERT_EQ(windowed, eng_main_window_windowed);
            EXPECT_FALSE(PausedWhileTakingTheEvents());
            EXPECT_TRUE(Playing());
            EXPECT_FALSE(game->GetMWin()->IsOn());
        }
    }

    // Another window given the keyboard: the game's window loses it, and
    // the game pauses.
    ASSERT_TRUE(GameWindowHoldsTheKeyboard());
    ASSERT_FALSE(Paused());
    other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(dpy, other);
    XSync(dpy, False);
    XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
    XSync(dpy, False);
    TakeEventsUntil([&] { return Paused(); });
    EXPECT_TRUE(Paused());
}

// The window shows the game's own icon in the title bar and the task
// switcher, and so does the window a switch to full screen makes.
TEST_F(WindowModeSwitchTest, EveryWindowCarriesTheGamesIconRealWindow) {
    EXPECT_EQ(64, WindowIconWidth());
    SwitchWithTheToggle();
    ASSERT_EQ(0, eng_main_window_windowed);
    EXPECT_EQ(64, WindowIconWidth());
}

// Two switches in quick succession (the full-screen keys pressed twice):
// the full-screen window's own size, reported as it was made, must not be
// taken for the new window's once that has replaced it.
TEST_F(WindowModeSwitchTest, TwoQuickSwitchesLeaveTheWindowAtItsOwnSizeRealWindow) {
    ASSERT_TRUE(GameWindowHoldsTheKeyboard());
    const int width = eng_main_window_width, height = eng_main_window_height;
    SwitchWithTheToggle();
    ASSERT_EQ(0, eng_main_window_windowed);
    ASSERT_NE(width, eng_main_window_width);
    PausedWhileTakingTheEvents();  // the full-screen window's size arrives
    SwitchWithTheToggle();
    ASSERT_EQ(1, eng_main_window_windowed);
    // The program's passes until the window's events have settled: a size
    // reported while the window is dragged is taken once it holds still.
    TakeEventsUntil([&] { return !eng_main_window->pending_resize && eng_main_window->EventsPending_LNX() == 0; });
    EXPECT_EQ(width, eng_main_window_width);
    EXPECT_EQ(height, eng_main_window_height);
    int drawable_w = 0, drawable_h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(eng_main_window->platform_window), &drawable_w, &drawable_h);
    EXPECT_EQ(width, drawable_w);
    EXPECT_EQ(height, drawable_h);
    EXPECT_TRUE(Playing());
}

// The display-mode page left open while the full-screen keys switch the
// mode shows the mode the window now has, with nothing to change.
TEST_F(WindowModeSwitchTest, TheDisplayModePageFollowsASwitchMadeWithTheKeysRealWindow) {
    game->GetUser()->info.options_page = OPTIONS_PAGE_MODES;
    game->GetGameMenu()->OptionsCB();
    ASSERT_EQ((euint)SCREEN_OPTIONS, game->GetMWin()->GetCurrentScreen());
    SystemCC* page = vtest::ScreenController<SystemCC>(SolScreensOf(game), SCREEN_SYSTEM);
    ASSERT_NE(nullptr, page);
    for (char windowed : {0, 1}) {
        SCOPED_TRACE(windowed ? "to a window" : "to full screen");
        SwitchWithTheToggle();
        PausedWhileTakingTheEvents();
        ASSERT_EQ(windowed, eng_main_window_windowed);
        ASSERT_EQ((euint)SCREEN_OPTIONS, game->GetMWin()->GetCurrentScreen());
        EXPECT_EQ(windowed ? 1 : 0, page->mode->ChoiceGetSel()) << "0 full screen, 1 window";
        EXPECT_FALSE(page->change->IsEnabled());
    }
}

}  // namespace
