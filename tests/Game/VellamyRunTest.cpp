// The game program itself under the X display: with the start-up settings
// prepared (windowed, no dialog) it opens its window titled "Vellamy",
// draws, and ends with exit code 0 when the window is closed, writing the
// player's start-up choice back.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "GameTestSupport.h"

// X's macros clash with test-framework names: included last, None dropped.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "support/XWindowFind.h"
#undef None

extern char** environ;

namespace {

using gametest::GameFixture;

// Waits for a condition of another process: polls every 20 ms, at most
// `seconds` (a loaded machine starts the program slowly).
template <class F>
bool WaitFor(F done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.02) {
        if (done()) return true;
        usleep(20000);
    }
    return done();
}

unsigned long Pixel(Display* dpy, Window w, int x, int y) {
    XImage* image = XGetImage(dpy, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p;
}

class VellamyRunTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        // The window may not be viewable yet when it is first read.
        XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (dpy) XCloseDisplay(dpy);
        GameFixture::TearDown();
    }
    // The program's exit status once it ended by itself, else -1000.
    int WaitForExit(double seconds) {
        int status = 0;
        pid_t done = 0;
        WaitFor([&] { return (done = waitpid(pid, &status, WNOHANG)) == pid; }, seconds);
        if (done != pid) return -1000;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2000 - WTERMSIG(status);
    }

    Display* dpy = nullptr;
    pid_t pid = -1;
};

TEST_F(VellamyRunTest, OpensItsWindowDrawsAndEndsWhenClosed) {
    WriteWindowedSettings(0);
    char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
    ASSERT_EQ(0, posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, environ));

    Window w = 0;
    ASSERT_TRUE(WaitFor([&] { return (w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid)); },
                        60.0));
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    EXPECT_EQ(800, at.width);
    EXPECT_EQ(600, at.height);
    // Drawn: the cleared table is black and the corner grip of a windowed
    // game is light.
    ASSERT_TRUE(WaitFor([&] { return Pixel(dpy, w, at.width - 3, at.height - 3) != 0; }, 30.0));
    EXPECT_EQ(0u, Pixel(dpy, w, at.width / 2, at.height / 2));
    EXPECT_EQ(1, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);

    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
    EXPECT_EQ(0, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);
}

}  // namespace
