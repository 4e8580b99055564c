// The window on a real X display (Xvfb): its title, the close box, merged
// mouse motion and the switch to full screen and back.
#include <GL/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "TestProgram.h"
#include "support/GLTestWindow.h"

// X's macros clash with test-framework names: included last, None dropped.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "support/XKeymap.h"
#include "support/XWindowFind.h"
#undef None

namespace {

// The process's own window below w with that name (tests in other
// processes open windows of the same name on the same display).
Window FindNamed(Display* dpy, Window w, const std::string& name) {
    return vtest::FindNamedWindow(dpy, w, name, (long)getpid());
}

extern "C" char** environ;

// Runs xdotool with the arguments (no shell); its exit status, -1 when it
// could not be started.
int Xdotool(std::vector<std::string> args) {
    vtest::HoldInput();
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WindowDisplayTest : public vtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        VTEST_REQUIRE_DISPLAY();
        vtest::ParkPointer();
        program = Create();
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(EngMainCreateMainWindowAndDevice(vtest::TestMainApplication()), 1);
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
    }
    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
        ProgramTest::TearDown();
    }
    // Pumps the window (one event a pass, as the main loop does) until the
    // condition holds or the time is up; a loaded machine delivers slowly.
    template <class F>
    bool PumpUntil(F done, int milliseconds = 10000) {
        for (int waited = 0; waited < milliseconds; waited += 5) {
            XSync(dpy, False);
            while (eng_main_window->GetWindowEvents() == 1 && !done()) {
            }
            if (done()) return true;
            usleep(5000);
        }
        return false;
    }
    // Lets the window take what the display has sent it so far.
    void Settle() { PumpUntil([] { return false; }, 300); }
    vtest::TestProgram* program = nullptr;
    Display* dpy = nullptr;
};

TEST_F(WindowDisplayTest, OpensWithTheGamesTitleAndDraws) {
    EXPECT_STREQ(eng_main_window->title, vtest::TestMainApplication()->GetGameName());
    EXPECT_NE(FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName()), 0u);
    EXPECT_EQ(eng_main_window_width, 640);
    ASSERT_NE(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_device->BeginRendering(), 1);
}

TEST_F(WindowDisplayTest, CloseBoxOnlyFlagsTheExit) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName());
    ASSERT_NE(w, 0u);
    vtest::SendWindowClose(dpy, w);
    EXPECT_TRUE(PumpUntil([&] { return program->IsExiting(); }));
    EXPECT_NE(eng_main_window, nullptr);
    EXPECT_NE(eng_main_device, nullptr);
}

TEST_F(WindowDisplayTest, MouseMotionsMergeIntoTheLastOne) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName());
    ASSERT_NE(w, 0u);
    // Let the window settle, then three motions arrive at once (sent to the
    // window itself, so that other windows on the display cannot take them).
    Settle();
    for (int x : {100, 150, 200}) {
        XEvent ev = {};
        ev.xmotion.type = MotionNotify;
        ev.xmotion.window = w;
        ev.xmotion.root = DefaultRootWindow(dpy);
        ev.xmotion.x = x;
        ev.xmotion.y = 120;
        ev.xmotion.same_screen = True;
        XSendEvent(dpy, w, False, PointerMotionMask, &ev);
    }
    XSync(dpy, False);
    usleep(50000);
    // The cursor after each event taken: the first two motions are never
    // delivered. (Other windows coming and going over this one can add
    // motions of the real pointer; those are elsewhere.)
    int cx = -1, cy = -1, intermediate = 0;
    ASSERT_TRUE(PumpUntil([&] {
        eng_main_window->GetCursorPos(&cx, &cy);
        intermediate += cy == 120 && (cx == 100 || cx == 150);
        return cx == 200 && cy == 120;
    }));
    EXPECT_EQ(intermediate, 0);
}

// A drag reports many sizes; the device is re-created once, for the last.
TEST_F(WindowDisplayTest, ResizeDragRecreatesTheDeviceOnceItSettles) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName());
    ASSERT_NE(w, 0u);
    Settle();
    program->calls.clear();
    for (int step : {0, 1, 2}) {
        XResizeWindow(dpy, w, 700 + 50 * step, 500 + 50 * step);
        XSync(dpy, False);
        usleep(20000);
    }
    ASSERT_TRUE(PumpUntil([] { return eng_main_window_width == 800; }));
    EXPECT_EQ(eng_main_window_height, 600);
    EXPECT_EQ(program->Count("PreCreateGraphicsObjectsCB"), 1);
    EXPECT_EQ(program->Count("WindowResizedCB"), 1);
    ASSERT_NE(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_device->GetFullScreenViewport()->w, 800);
}

// With the game's limits a window too wide for its height is corrected.
TEST_F(WindowDisplayTest, ResizeOutsideTheLimitsIsCorrected) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName());
    ASSERT_NE(w, 0u);
    eng_main_window->RestrictResizing(1, nullptr);
    Settle();
    XResizeWindow(dpy, w, 900, 300);
    XSync(dpy, False);
    ASSERT_TRUE(PumpUntil([] { return eng_main_window_width == 900; }));
    EXPECT_EQ(eng_main_window_height, 450);
}

TEST_F(WindowDisplayTest, TogglesToFullScreenAndBack) {
    ASSERT_EQ(eng_main_window->ToggleFullscreenMode(), 1);
    EXPECT_EQ(eng_main_window_windowed, 0);
    // The screen's own mode: the whole display is drawn into.
    EXPECT_EQ(eng_main_window_width, DisplayWidth(dpy, DefaultScreen(dpy)));
    EXPECT_EQ(eng_main_window_height, DisplayHeight(dpy, DefaultScreen(dpy)));
    ASSERT_NE(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_device->BeginRendering(), 1);
    eng_main_device->SetClearColour(1, 0, 0);
    eng_main_device->ClearScreen();
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(eng_main_window_width - 1, eng_main_window_height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    eng_main_device->EndRendering();
    ASSERT_EQ(eng_main_window->ToggleFullscreenMode(), 1);
    EXPECT_EQ(eng_main_window_windowed, 1);
    EXPECT_NE(eng_main_device, nullptr);
    EXPECT_EQ(program->Count("WindowResizedCB"), 2);
    EXPECT_EQ(program->Count("PreDeviceInitCB"), 1);
}

}  // namespace

namespace {

// Real X key and button events, sent by xdotool to the engine's window,
// arrive as the engine's codes: Backspace 127, Delete 8, Insert as help, Ctrl
// as Command and Super as Control, the three buttons, the wheel's direction
// and typed text as Latin-1.
TEST_F(WindowDisplayTest, XEventsFromXdotoolArriveAsTheEnginesCodes) {
    VTEST_REQUIRE_SERVICE(Xdotool({"version"}) == 0, "xdotool is not installed (scripts/setup installs it)");
    const Window w = FindNamed(dpy, DefaultRootWindow(dpy), vtest::TestMainApplication()->GetGameName());
    ASSERT_NE(w, 0u);
    const std::string win = std::to_string(w);
    Settle();
    using In = vtest::InputMessage;
    auto has = [&](const In& m) {
        for (const In& i : program->inputs)
            if (i == m) return true;
        return false;
    };
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<In> expected;
    } cases[] = {
        {"Backspace", {"key", "--window", win, "BackSpace"}, {{5, 127, 0}, {6, 127, 0}}},
        {"Delete", {"key", "--window", win, "Delete"}, {{5, 8, 0}, {6, 8, 0}}},
        {"Insert", {"key", "--window", win, "Insert"}, {{5, ENG_KEY_HELP, 0}}},
        {"primary button", {"click", "--window", win, "1"}, {{2, 0, 1}, {2, 0, 0}}},
        {"secondary button", {"click", "--window", win, "3"}, {{2, 1, 1}, {2, 1, 0}}},
        {"third button", {"click", "--window", win, "2"}, {{2, 2, 1}, {2, 2, 0}}},
        {"wheel up", {"click", "--window", win, "4"}, {{4, 1, 0}}},
        {"wheel down", {"click", "--window", win, "5"}, {{4, -1, 0}}},
    };
    for (const auto& c : cases) {
        program->inputs.clear();
        ASSERT_EQ(Xdotool(c.args), 0) << c.what;
        EXPECT_TRUE(PumpUntil([&] {
            for (const In& m : c.expected)
                if (!has(m)) return false;
            return true;
        })) << c.what;
    }

    // The modifiers are states, not messages.
    const struct {
        const char* key;
        int state;
    } mods[] = {{"Control_L", ENG_KEY_COMMAND}, {"Super_L", ENG_KEY_CONTROL}};
    for (const auto& m : mods) {
        ASSERT_EQ(Xdotool({"keydown", "--window", win, m.key}), 0) << m.key;
        EXPECT_TRUE(PumpUntil([&] { return eng_key_down[m.state] == 2; })) << m.key;
        ASSERT_EQ(Xdotool({"keyup", "--window", win, m.key}), 0) << m.key;
        EXPECT_TRUE(PumpUntil([&] { return eng_key_down[m.state] == 0; })) << m.key;
    }

    // A letter the display's keymap lacks is bound to a spare key code.
    const int spare = vtest::BindSpareKeycode(dpy, XK_udiaeresis, XK_Udiaeresis);
    ASSERT_NE(spare, 0);
    Settle();
    program->inputs.clear();
    const int typed = Xdotool({"type", "--window", win, "J\xc3\xbcrgen"});
    ASSERT_EQ(typed, 0);
    std::vector<In> chars;
    EXPECT_TRUE(PumpUntil([&] {
        chars.clear();
        for (const In& i : program->inputs)
            if (i.type == 7) chars.push_back(i);
        return chars.size() >= 6;
    }));
    vtest::UnbindKeycode(dpy, spare);
    EXPECT_EQ(chars, (std::vector<In>{{7, 'J', 0}, {7, 252, 0}, {7, 'r', 0}, {7, 'g', 0}, {7, 'e', 0}, {7, 'n', 0}}));
}

}  // namespace
