// An X server of the benchmark's own, for programs measured one at a time
// beside each other: an Xvfb at a fixed screen size on a display number no
// other program holds, which nothing else uses, so that all its work is done
// for the program measured (the drawing a program sends it, the pictures it
// keeps for it) and can be counted with that program's own. A small window
// manager of the benchmark's own gives every program's main window the
// whole screen from its first frame, as a desktop does a maximised window.
// Include after the benchmark framework's headers (X's macros clash with
// its names).
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include "bench/BenchProc.h"

extern char** environ;

namespace vbench {

class OwnXServer {
public:
    // Starts the server, width x height, and its window manager, and points
    // DISPLAY at it for this process and the programs it starts.
    OwnXServer(int width, int height) : width_(width), height_(height) {
        for (int n = kFirstDisplay; n <= kLastDisplay && pid_ <= 0; n++)
            TryDisplay(n);
        if (pid_ <= 0) {
            trouble_ = "no free display number from " + std::to_string(kFirstDisplay) + " to " +
                       std::to_string(kLastDisplay) + " (or Xvfb cannot start)";
            return;
        }
        const char* old = getenv("DISPLAY");
        had_display_ = old != nullptr;
        old_display_ = old ? old : "";
        setenv("DISPLAY", name_.c_str(), 1);
        // Windows may go between a request and its answer: the errors that
        // gives are no trouble (the handler is the process's).
        XSetErrorHandler(IgnoreErrors);
        manager_ = std::thread([this] { Manage(); });
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!manager_ready_ && std::chrono::steady_clock::now() < give_up) usleep(10000);
        if (!manager_ready_) trouble_ = "its window manager could not start";
    }
    ~OwnXServer() {
        stop_ = true;
        if (manager_.joinable()) manager_.join();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (had_display_)
            setenv("DISPLAY", old_display_.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    bool Works() const { return pid_ > 0 && manager_ready_; }
    const std::string& Trouble() const { return trouble_; }
    const std::string& Name() const { return name_; }
    // The server's threads' processor time now (see SecondsBetween).
    ThreadTimes Times() const { return TakeThreadTimes(pid_); }

    // The pictures the server keeps for the process's connections (the
    // pixmaps they made), MiB; 0 when it keeps none or cannot tell.
    static double PixmapMiBOf(Display* dpy, pid_t pid) {
        XResClientIdSpec all = {0, XRES_CLIENT_ID_PID_MASK};
        long n = 0;
        XResClientIdValue* ids = nullptr;
        if (XResQueryClientIds(dpy, 1, &all, &n, &ids) != Success) return 0;
        unsigned long total = 0;
        for (long i = 0; i < n; i++) {
            unsigned long bytes = 0;
            if (XResGetClientPid(&ids[i]) == pid && XResQueryClientPixmapBytes(dpy, ids[i].spec.client, &bytes))
                total += bytes;
        }
        XResClientIdsDestroy(n, ids);
        return (double)total / (1024.0 * 1024.0);
    }

private:
    static int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

    // Display numbers tried, from the first up. A number whose lock another
    // server holds makes Xvfb refuse it and end: the next is tried.
    static constexpr int kFirstDisplay = 120, kLastDisplay = 400;

    void TryDisplay(int n) {
        const std::string display = ":" + std::to_string(n), lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) return;
        const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
        char* argv[] = {const_cast<char*>("Xvfb"),        const_cast<char*>(display.c_str()),
                        const_cast<char*>("-screen"),     const_cast<char*>("0"),
                        const_cast<char*>(screen.c_str()), const_cast<char*>("+extension"),
                        const_cast<char*>("GLX"),         const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),         const_cast<char*>("-noreset"),
                        nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const bool spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        if (!spawned) return;
        // Ours once the lock names this server and the display answers.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < give_up) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return;
            long holder = 0;
            std::ifstream(lock) >> holder;
            if (holder == pid) {
                if (Display* dpy = XOpenDisplay(display.c_str())) {
                    XCloseDisplay(dpy);
                    pid_ = pid;
                    name_ = display;
                    return;
                }
            }
            usleep(20000);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    // A program's main window: one that is no dialog of another and asks for
    // at least 640 x 480.
    static bool MainWindow(Display* dpy, Window w) {
        Window owner = 0;
        XWindowAttributes at;
        return !XGetTransientForHint(dpy, w, &owner) && XGetWindowAttributes(dpy, w, &at) && at.width >= 640 &&
               at.height >= 480;
    }

    // The window manager: main windows are mapped filling the screen and
    // kept so (a request to move or resize one is answered with the whole
    // screen, as the conventions ask of a manager that refuses it); every
    // other window is mapped and configured as it asks.
    void Manage() {
        Display* dpy = XOpenDisplay(name_.c_str());
        if (!dpy) return;
        const Window root = DefaultRootWindow(dpy);
        XSelectInput(dpy, root, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(dpy, False);
        manager_ready_ = true;
        std::set<Window> filled;
        pollfd connection = {ConnectionNumber(dpy), POLLIN, 0};
        while (!stop_) {
            if (!XPending(dpy)) {
                poll(&connection, 1, 50);
                continue;
            }
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapRequest) {
                const Window w = e.xmaprequest.window;
                if (MainWindow(dpy, w)) {
                    filled.insert(w);
                    XMoveResizeWindow(dpy, w, 0, 0, (unsigned)width_, (unsigned)height_);
                }
                XMapRaised(dpy, w);
            } else if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                XWindowChanges changes = {r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                unsigned long mask = r.value_mask;
                if (filled.count(r.window)) {
                    changes.x = changes.y = changes.border_width = 0;
                    changes.width = width_;
                    changes.height = height_;
                    mask |= CWX | CWY | CWWidth | CWHeight | CWBorderWidth;
                    TellWhereItIs(dpy, r.window);
                }
                XConfigureWindow(dpy, r.window, (unsigned)mask, &changes);
            } else if (e.type == DestroyNotify) {
                filled.erase(e.xdestroywindow.window);
            }
            XFlush(dpy);
        }
        XCloseDisplay(dpy);
    }

    // The synthetic notice a window whose request was refused gets.
    void TellWhereItIs(Display* dpy, Window w) const {
        XEvent notice = {};
        notice.xconfigure.type = ConfigureNotify;
        notice.xconfigure.event = notice.xconfigure.window = w;
        notice.xconfigure.width = width_;
        notice.xconfigure.height = height_;
        XSendEvent(dpy, w, False, StructureNotifyMask, &notice);
    }

    int width_, height_;
    pid_t pid_ = -1;
    std::string name_, trouble_, old_display_;
    bool had_display_ = false;
    std::atomic<bool> stop_{false}, manager_ready_{false};
    std::thread manager_;
};

}  // namespace vbench
