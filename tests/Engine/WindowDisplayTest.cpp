// The window on a real X display (Xvfb): its title, the close box, merged
// mouse motion and the switch to full screen and back.
#include <GL/gl.h>
#include <unistd.h>

#include <string>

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
#include "support/XWindowFind.h"
#undef None

namespace {

// The process's own window below w with that name (tests in other
// processes open windows of the same name on the same display).
Window FindNamed(Display* dpy, Window w, const std::string& name) {
    return vtest::FindNamedWindow(dpy, w, name, (long)getpid());
}

class WindowDisplayTest : public vtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        VTEST_REQUIRE_DISPLAY();
        vtest::ParkPointer();
        program = Create();
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(EngMainCreateMainWindowAndDevice(), 1);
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
    EXPECT_STREQ(eng_main_window->title, MainGetGameName());
    EXPECT_NE(FindNamed(dpy, DefaultRootWindow(dpy), MainGetGameName()), 0u);
    EXPECT_EQ(eng_main_window_width, 640);
    ASSERT_NE(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_device->BeginRendering(), 1);
}

TEST_F(WindowDisplayTest, CloseBoxOnlyFlagsTheExit) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), MainGetGameName());
    ASSERT_NE(w, 0u);
    vtest::SendWindowClose(dpy, w);
    EXPECT_TRUE(PumpUntil([&] { return program->IsExiting(); }));
    EXPECT_NE(eng_main_window, nullptr);
    EXPECT_NE(eng_main_device, nullptr);
}

TEST_F(WindowDisplayTest, MouseMotionsMergeIntoTheLastOne) {
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), MainGetGameName());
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
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), MainGetGameName());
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
    Window w = FindNamed(dpy, DefaultRootWindow(dpy), MainGetGameName());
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
