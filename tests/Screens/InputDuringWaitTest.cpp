// Input made while the game waits on a request with the screen held: the
// player's best sent from the scores panel to a stand-in server, which
// takes a click where the answer's OK will be and the Return key through the
// X server before it answers. Read from the real window afterwards, neither
// acts: the answer stays up until the player answers it. Waits that are no
// request's (a picture prepared, files copied) keep what is typed meanwhile:
// the program's run test types a deal number into the main menu's entry.
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "Engine/EngWindow.h"
#include "Game/Score.h"
#include "MainRoadFixture.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "RecordingProgram.h"

// X's macros clash with other names: included last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using screentest::MainRoadWindowTest;

class InputDuringWaitTest : public MainRoadWindowTest {
protected:
    void SetUp() override {
        MainRoadWindowTest::SetUp();
        ASSERT_TRUE(CurlInterface_InitCurl());
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm));
        win = wm.info.x11.window;
        XRaiseWindow(dpy, win);
        XSync(dpy, False);
    }
    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
        MainRoadWindowTest::TearDown();
        CurlInterface_ExitCurl();
    }
    // Sends the pointer to window pixel (x, y) of the display connection d.
    void MoveOn(Display* d, int x, int y) {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d, win, DefaultRootWindow(d), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, 0);
    }
    void Click(Display* d, int x, int y) {
        MoveOn(d, x, y);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
    }
    void Return(Display* d) {
        const KeyCode key = XKeysymToKeycode(d, XK_Return);
        XTestFakeKeyEvent(d, key, True, 0);
        XTestFakeKeyEvent(d, key, False, 0);
    }
    // The program's passes: the window's events read and handed to the
    // game as the program's input callback does, the game ticking, until
    // the condition holds (at most 20 s).
    bool Passes(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            eng_main_window->GetWindowEventsOfPass();
            const auto& inputs = gl->Inputs();
            for (; handed < inputs.size(); handed++)
                game->InputCB((EngDesktopInputType)inputs[handed].type, inputs[handed].p1, inputs[handed].p2);
            game->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Moves the pointer to (x, y) and waits for the program to see it there:
    // everything sent before it has been read.
    bool PointerSeenAt(int x, int y) {
        MoveOn(dpy, x, y);
        XSync(dpy, False);
        return Passes([&] {
            const auto& inputs = gl->Inputs();
            return handed > 0 && inputs[handed - 1].type == ENG_INPUT_MOUSE_MOVE && inputs[handed - 1].p1 == x &&
                   inputs[handed - 1].p2 == y;
        });
    }
    // Files a best score of Ann for Klondike and shows the scores panel.
    void AnnsBestOnTheScoresPanel() {
        Choose("KLON");
        Info().scores_table = 0;
        UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
        options->running_score = 800;
        options->play_time = 1234;
        game->GetScore()->AddGameScore(1);
        Menu()->SelectTab(MAIN_PANEL_SCORES);
    }

    Display* dpy = nullptr;
    Window win = 0;
    size_t handed = 0;
};

TEST_F(InputDuringWaitTest, AClickAndAKeyMadeWhileAScoreIsSentDoNotAnswerWhatFollowsRealWindow) {
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " A \n"));
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    AnnsBestOnTheScoresPanel();
    XSetInputFocus(dpy, win, RevertToPointerRoot, CurrentTime);
    ASSERT_TRUE(PointerSeenAt(20, 460));

    // Sent once with nothing else going on: where the answer's OK lies.
    ASSERT_TRUE(UseMain("Submit"));
    ASSERT_EQ(1, server.Requests());
    ASSERT_TRUE(Mwin()->PopupIsOn());
    ASSERT_NE(nullptr, Mwin()->PopupGetButton(MWIN_POPUP_OK));
    const Dimension ok = *Mwin()->PopupGetButton(MWIN_POPUP_OK)->GetActualArea();
    Mwin()->PopupAnswer(MWIN_POPUP_OK);
    ASSERT_FALSE(Mwin()->PopupIsOn());

    // Sent again, the player clicking where OK will be and pressing Return
    // while the request waits.
    server.WhileTheClientWaits([&] {
        Display* player = XOpenDisplay(nullptr);
        if (!player) return;
        Click(player, (int)(ok.x + ok.w / 2), (int)(ok.y + ok.h / 2));
        Return(player);
        XSync(player, False);
        XCloseDisplay(player);
    });
    ASSERT_TRUE(UseMain("Submit"));
    ASSERT_EQ(2, server.Requests());
    ASSERT_TRUE(Mwin()->PopupIsOn());
    ASSERT_TRUE(PointerSeenAt(30, 450));
    EXPECT_TRUE(Mwin()->PopupIsOn()) << "input made during the wait answered the message";

    // What the player does once the answer shows is taken.
    Return(dpy);
    XSync(dpy, False);
    EXPECT_TRUE(Passes([&] { return !Mwin()->PopupIsOn(); }));
}

}  // namespace
