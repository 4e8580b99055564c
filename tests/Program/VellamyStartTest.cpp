// The game program itself where it cannot start as asked: with no display
// the cause is the first thing on the terminal, nothing is asked and the
// log's place is given; on a display without OpenGL an alert says so and
// the terminal has one line for it; a second copy on the same player data
// says the game runs already and ends, leaving the first copy's log alone,
// and a killed copy does not keep the next one out. With power saving on,
// the software renderer draws on the two threads the start asks for.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/GameTestSupport.h"
#include "support/RendererThreads.h"

// X's macros clash with test-framework names: included last.
#include "RealWindowDriver.h"
#include "support/XWindowFind.h"

namespace {

using realwin::WaitFor;

// A viewable window below w owned by process pid, or 0.
Window ProcessWindow(Display* dpy, Window w, long pid) {
    XWindowAttributes at;
    if (XGetWindowAttributes(dpy, w, &at) && at.map_state == IsViewable &&
        vtest::xwindow_detail::WindowPid(dpy, w) == pid)
        return w;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; i++) found = ProcessWindow(dpy, children[i], pid);
        if (children) XFree(children);
    }
    return found;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class VellamyStartTest : public gametest::GameFixture {
protected:
    void TearDown() override {
        for (pid_t& pid : pids) {
            if (pid <= 0) continue;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (Display* d : displays) XCloseDisplay(d);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        GameFixture::TearDown();
    }

    // Starts the program with the test's environment changed by `display`
    // (empty: no DISPLAY at all); its terminal output goes to a file of the
    // test's home. Returns the index of the copy.
    int Spawn(const std::string& display) {
        const int copy = (int)pids.size();
        outputs.push_back(home.Path() + "/terminal-" + std::to_string(copy) + ".txt");
        std::vector<std::string> env;
        for (const std::string& v : realwin::ProgramEnvironment())
            if (!StartsWith(v, "DISPLAY=") && !StartsWith(v, "WAYLAND_DISPLAY=")) env.push_back(v);
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(&v[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outputs.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
        pid_t pid = -1;
        const int err = posix_spawn(&pid, VELLAMY_PROGRAM, &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(0, err);
        pids.push_back(err == 0 ? pid : -1);
        return copy;
    }
    std::string Output(int copy) { return vtest::ReadFile(outputs[copy]); }
    // The copy's exit status once it ended by itself within the time, else
    // -1000 (a signal gives -2000 - the signal).
    int WaitForExit(int copy, double seconds) {
        int status = 0;
        pid_t done = 0;
        WaitFor([&] { return (done = waitpid(pids[copy], &status, WNOHANG)) == pids[copy]; }, seconds);
        if (done != pids[copy]) return -1000;
        pids[copy] = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2000 - WTERMSIG(status);
    }
    Display* Open(const std::string& name) {
        Display* d = XOpenDisplay(name.c_str());
        if (d) displays.push_back(d);
        return d;
    }
    // A window of the copy on the display once one shows, else 0.
    Window WaitForWindow(Display* dpy, int copy) {
        Window w = 0;
        WaitFor(
            [&] {
                XSync(dpy, False);
                XErrorHandler old = XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
                w = ProcessWindow(dpy, DefaultRootWindow(dpy), pids[copy]);
                XSync(dpy, False);
                XSetErrorHandler(old);
                return w != 0;
            },
            60.0);
        return w;
    }
    // A display of our own without the OpenGL extension; its name.
    std::string StartDisplayWithoutOpenGL() {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return "";
        const std::string fd = std::to_string(pipe_fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-extension", "GLX",
                              "-nolisten", "tcp", nullptr};
        const int err = posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ);
        close(pipe_fds[1]);
        std::string number;
        char c;
        // The server writes its display number once it is ready.
        while (err == 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipe_fds[0]);
        if (err != 0) xvfb = -1;
        return number.empty() ? "" : ":" + number;
    }

    std::vector<pid_t> pids;
    std::vector<std::string> outputs;
    std::vector<Display*> displays;
    pid_t xvfb = -1;
};

// A first start (the start-up dialog would be asked) with no display.
TEST_F(VellamyStartTest, WithoutADisplayTheCauseComesFirstNothingIsAskedAndTheLogIsNamed) {
    const int copy = Spawn("");
    EXPECT_EQ(255, WaitForExit(copy, 60.0));
    const std::vector<std::string> lines = Lines(Output(copy));
    ASSERT_GE(lines.size(), 2u) << Output(copy);
    EXPECT_EQ("No display is available: the DISPLAY variable is not set (the game needs an X display)", lines[0]);
    const std::string log = SettingsFile("LogFile.txt");
    EXPECT_EQ("The log is in " + log, lines[1]);
    EXPECT_NE(std::string::npos, vtest::ReadFile(log).find("No display is available"));
    EXPECT_EQ(std::string::npos, Output(copy).find('?')) << Output(copy);
}

TEST_F(VellamyStartTest, OnADisplayWithoutOpenGLAnAlertAndOneLineSayWhy) {
    const std::string name = StartDisplayWithoutOpenGL();
    ASSERT_FALSE(name.empty());
    Display* dpy = Open(name);
    ASSERT_NE(nullptr, dpy);
    const int copy = Spawn(name);
    // The alert shows before any start-up dialog; the line is out before it.
    const Window alert = WaitForWindow(dpy, copy);
    ASSERT_NE(0u, alert) << Output(copy);
    EXPECT_EQ(std::vector<std::string>{"OpenGL is not available: GLX is not supported"}, Lines(Output(copy)));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile("Resolution.dat")));
    ASSERT_TRUE(vtest::SendWindowClose(dpy, alert));
    EXPECT_EQ(255, WaitForExit(copy, 30.0));
    EXPECT_EQ(std::vector<std::string>{"OpenGL is not available: GLX is not supported"}, Lines(Output(copy)));
    EXPECT_NE(std::string::npos, vtest::ReadFile(SettingsFile("LogFile.txt")).find("OpenGL is not available"));
}

TEST_F(VellamyStartTest, ASecondCopyOnTheSamePlayerDataSaysSoAndAKilledCopyLeavesNoLock) {
    VTEST_REQUIRE_DISPLAY();
    WriteWindowedSettings(0);
    const std::string display = getenv("DISPLAY");
    Display* dpy = Open(display);
    ASSERT_NE(nullptr, dpy);
    const int first = Spawn(display);
    ASSERT_NE(0u, WaitForWindow(dpy, first)) << Output(first);
    const std::string log = vtest::ReadFile(SettingsFile("LogFile.txt"));
    ASSERT_NE(std::string::npos, log.find("Game Version")) << log;

    const int second = Spawn(display);
    const Window alert = WaitForWindow(dpy, second);
    ASSERT_NE(0u, alert) << Output(second);
    const std::vector<std::string> lines = Lines(Output(second));
    ASSERT_EQ(1u, lines.size()) << Output(second);
    EXPECT_TRUE(StartsWith(lines[0], "Vellamy is already running: ")) << lines[0];
    ASSERT_TRUE(vtest::SendWindowClose(dpy, alert));
    EXPECT_EQ(1, WaitForExit(second, 30.0));
    // The first copy goes on, its log as it wrote it.
    EXPECT_EQ(-1000, WaitForExit(first, 0));
    EXPECT_TRUE(StartsWith(vtest::ReadFile(SettingsFile("LogFile.txt")), log));

    kill(pids[first], SIGKILL);
    EXPECT_EQ(-2000 - SIGKILL, WaitForExit(first, 30.0));
    const int third = Spawn(display);
    const Window game = WaitForWindow(dpy, third);
    ASSERT_NE(0u, game) << Output(third);
    char* title = nullptr;
    ASSERT_TRUE(XFetchName(dpy, game, &title) && title);
    EXPECT_STREQ("Vellamy", title);
    XFree(title);
    ASSERT_TRUE(vtest::SendWindowClose(dpy, game));
    EXPECT_EQ(0, WaitForExit(third, 60.0)) << Output(third);
}

// The thread count is read by the renderer when OpenGL first reaches the
// display, which the start's display check does before the window opens.
TEST_F(VellamyStartTest, PowerSavingDrawsOnTwoRendererThreads) {
    VTEST_REQUIRE_DISPLAY();
    resolution.power_saving = 1;
    WriteWindowedSettings(0);
    const std::string display = getenv("DISPLAY");
    Display* dpy = Open(display);
    ASSERT_NE(nullptr, dpy);
    const int copy = Spawn(display);
    const Window game = WaitForWindow(dpy, copy);
    ASSERT_NE(0u, game) << Output(copy);
    // The renderer starts its threads with its first context.
    int threads = 0;
    WaitFor([&] { return (threads = vtest::RendererThreads(pids[copy])) > 0; }, 30.0);
    EXPECT_EQ(2, threads);
    ASSERT_TRUE(vtest::SendWindowClose(dpy, game));
    EXPECT_EQ(0, WaitForExit(copy, 60.0)) << Output(copy);
}

}  // namespace
