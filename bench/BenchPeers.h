// Other solitaire programs the game is measured beside: Debian's packages
// (installed by `scripts/setup bench`), started from outside at their
// defaults, each start in a new empty HOME, on the same X display and session
// bus as the game, and measured through /proc as the game is. Nothing of
// theirs is read but what /proc and the X display show of a running program.
// Include after the benchmark framework's headers (X's macros clash with its
// names).
#pragma once
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include "bench/BenchReport.h"
#include "tests/support/XWindowFind.h"

extern char** environ;

namespace vbench {

// The screen the programs are measured on: each one's main window fills it
// (see BenchXServer.h), so that their places below are pixels of it.
constexpr int kBesideScreenWidth = 1920, kBesideScreenHeight = 1200;

// A program measured beside the others: where it is installed, where its
// window is clicked to reach a dealt Klondike table (none when it opens on
// one), its stock and a face-up card of that table, its four foundations,
// and where its seven columns' face-up cards are picked on a fresh deal
// (column k's at x[k], top + k x step: under k face-down cards), in pixels
// of the screen.
struct PeerProgram {
    const char* name;
    const char* path;
    int open_x, open_y;
    int stock_x, stock_y;
    int card_x, card_y;
    int foundation_x[4], foundation_y;
    int column_x[7], column_top, column_step;
};

// The card is the last column's face-up one, picked where the card above it
// lies too (a deal that moves it to a foundation turns that one up).
inline const std::vector<PeerProgram>& PeerPrograms() {
    static const std::vector<PeerProgram> peers = {
        {"AisleRiot", "/usr/games/sol", -1, -1, 136, 294, 1778, 900, {952, 1228, 1500, 1772}, 240,
         {136, 410, 684, 960, 1234, 1508, 1782}, 682, 68},
        // It opens on its games' chooser: Klondike is the last tile of the
        // second row.
        {"KPatience", "/usr/games/kpat", 1714, 610, 307, 250, 1609, 792, {960, 1184, 1408, 1632}, 230,
         {286, 510, 734, 958, 1182, 1406, 1630}, 630, 53},
    };
    return peers;
}

// A session bus of the benchmark's own for the programs it starts, as a
// desktop session has (a desktop program may refuse to start without one);
// ended with the object.
class SessionBus {
public:
    SessionBus() {
        char folder_template[] = "/tmp/vellamy-bench-bus-XXXXXX";
        if (!mkdtemp(folder_template)) return;
        folder = folder_template;
        const std::string socket = folder + "/bus", address = "--address=unix:path=" + socket;
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>(address.c_str()), nullptr};
        if (posix_spawnp(&pid, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) {
            pid = -1;
            return;
        }
        struct stat st;
        for (int i = 0; i < 500 && stat(socket.c_str(), &st) != 0; i++) usleep(10000);
        if (stat(socket.c_str(), &st) == 0) {
            const char* old = getenv("DBUS_SESSION_BUS_ADDRESS");
            old_address = old ? old : "";
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
            works = true;
        }
    }
    ~SessionBus() {
        if (works) {
            if (old_address.empty())
                unsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                setenv("DBUS_SESSION_BUS_ADDRESS", old_address.c_str(), 1);
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    bool works = false;

private:
    pid_t pid = -1;
    std::string folder, old_address;
};

// The environment of a peer's start: the benchmark's own with HOME in the
// given folder, no XDG folder named (they follow HOME) and a UTF-8 language
// (a program may refuse another).
inline std::vector<std::string> PeerEnvironment(const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        const std::string v = *e;
        if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("LANG=", 0) == 0 ||
            v.rfind("LC_ALL=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("HOME=" + home);
    env.push_back("LANG=C.UTF-8");
    return env;
}

// Starts a peer in a new empty HOME (the folder is returned); -1 when it
// could not be started.
inline pid_t StartPeer(const PeerProgram& peer, std::string* home) {
    char home_template[] = "/tmp/vellamy-bench-peer-XXXXXX";
    if (!mkdtemp(home_template)) return -1;
    *home = home_template;
    std::vector<std::string> env = PeerEnvironment(*home);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(peer.path), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, peer.path, nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

// The largest window of the process shown on the display (a program
// may keep hidden helper windows), or 0.
inline Window ShownWindowOf(Display* dpy, pid_t pid) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned int n = 0;
    long largest = 0;
    XSync(dpy, False);
    XErrorHandler old = XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; i++) {
            XWindowAttributes at;
            if (vtest::xwindow_detail::WindowPid(dpy, children[i]) != pid ||
                !XGetWindowAttributes(dpy, children[i], &at) || at.map_state != IsViewable)
                continue;
            if ((long)at.width * at.height > largest) {
                largest = (long)at.width * at.height;
                found = children[i];
            }
        }
        if (children) XFree(children);
    }
    XSync(dpy, False);
    XSetErrorHandler(old);
    return found;
}

// What one program measured over the rounds of a figure, or why it has
// nothing.
struct Measured {
    std::vector<double> values;
    std::string trouble;
    static double MedianOf(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double Median() const { return MedianOf(values); }
    // The median, then the range of the values when they differ.
    std::string Range(const char* format) const {
        if (values.empty()) return trouble.empty() ? "not measured" : trouble;
        char m[32], a[32], b[32];
        snprintf(m, sizeof(m), format, Median());
        snprintf(a, sizeof(a), format, *std::min_element(values.begin(), values.end()));
        snprintf(b, sizeof(b), format, *std::max_element(values.begin(), values.end()));
        return strcmp(a, b) == 0 ? a : std::string(m) + " (" + a + "-" + b + ")";
    }
    // The values in two levels, when they fall apart at a gap wider than a
    // tenth of their median and than `least`: each level's median and how
    // many values it holds; empty when they make one level.
    std::string Levels(const char* format, double least) const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        size_t cut = 0;
        for (size_t i = 1; i < v.size(); i++)
            if (v[i] - v[i - 1] > (cut ? v[cut] - v[cut - 1] : 0.0)) cut = i;
        if (!cut || v[cut] - v[cut - 1] <= std::max(least, Median() / 10)) return "";
        char low[32], high[32], text[128];
        snprintf(low, sizeof(low), format, MedianOf({v.begin(), v.begin() + (long)cut}));
        snprintf(high, sizeof(high), format, MedianOf({v.begin() + (long)cut, v.end()}));
        snprintf(text, sizeof(text), " [two levels: %s in %zu, %s in %zu]", low, cut, high, v.size() - cut);
        return text;
    }
};

// The game's name in the figures; its other settings measured beside it
// are named after it ("Vellamy, always loaded").
constexpr const char* kGameName = "Vellamy";

// Who a figure's goal is set against: the lower of the peers' medians, one
// peer's, or none (a figure shown beside the others).
enum class GoalPeer { kLower, kAisleRiot, kKPatience, kNone };

// How a figure is printed: its name, unit and number format, its goal, and
// whether its programs' values are looked at for two levels (memory that
// lands on one of two sizes from one start to the next), with the least gap
// between levels.
struct BesideLine {
    const char* figure;
    const char* unit;
    const char* format;
    GoalPeer goal;
    double levels_gap = 0;
    bool ratios = true;
};

// A part of a figure measured in the same rounds (a thread's share of the
// processor time, a kind of memory, the frames it is made of), named as
// printed.
struct BesidePart {
    const char* label;
    const char* unit;
    const char* format;
    const std::map<std::string, Measured>* measured;
};

// What stands in the way of a goal missed, as the run measured it: each
// part of the game's figure beside the goal peer's (medians).
inline std::string InTheWay(const std::vector<BesidePart>& parts, const std::string& peer) {
    std::string text;
    for (const BesidePart& part : parts) {
        const auto ours = part.measured->find(kGameName), theirs = part.measured->find(peer);
        if (ours == part.measured->end() || theirs == part.measured->end() || ours->second.values.empty() ||
            theirs->second.values.empty())
            continue;
        char a[32], b[32];
        snprintf(a, sizeof(a), part.format, ours->second.Median());
        snprintf(b, sizeof(b), part.format, theirs->second.Median());
        text += std::string(text.empty() ? "" : ", ") + part.label + " " + a + " vs " + b + " " + part.unit;
    }
    return text.empty() ? text : "; in the way, " + std::string(kGameName) + "'s vs " + peer + "'s: " + text;
}

// A program's column of a figure: its median and range (and levels).
inline std::string Column(const BesideLine& f, const std::string& name, const Measured& m) {
    return name + " " + m.Range(f.format) + (f.levels_gap > 0 ? m.Levels(f.format, f.levels_gap) : "");
}

// The game's median (or its other settings') as a share of each peer's.
inline std::string Ratios(const Measured& ours, const std::map<std::string, double>& peer_medians,
                          const std::string& prefix) {
    std::string text;
    for (const auto& [peer, median] : peer_medians) {
        if (median <= 0 || ours.values.empty()) continue;
        char r[64];
        if (prefix.empty())
            snprintf(r, sizeof(r), "%s%s's %.2fx", text.empty() ? " (" : ", ", peer.c_str(), ours.Median() / median);
        else
            snprintf(r, sizeof(r), "%s%s/%s %.2f", text.empty() ? " (" : ", ", prefix.c_str(), peer.c_str(),
                     ours.Median() / median);
        text += r;
    }
    return text.empty() ? text : text + ")";
}

// A figure of the game beside the peers' from the same run: each program's
// range over the rounds, the game's median as a share of each peer's, the
// goal (at or below the peer it names) met or by how much it is missed,
// with the parts of the figure where the distance lies, and the machine's
// load over the rounds. A peer with no figure is named with its trouble,
// without a ratio. The lines are printed in the order given.
inline void ReportBeside(const std::string& bench, int order, const BesideLine& f,
                         const std::map<std::string, Measured>& measured, const Measured& load,
                         const std::vector<BesidePart>& parts = {}) {
    const auto ours = measured.find(kGameName);
    if (ours == measured.end()) return;
    std::map<std::string, double> peer_medians;
    for (const PeerProgram& peer : PeerPrograms()) {
        const auto it = measured.find(peer.name);
        if (it != measured.end() && !it->second.values.empty()) peer_medians[peer.name] = it->second.Median();
    }
    std::string line = bench + " " + f.figure + " (" + f.unit + "): " + Column(f, kGameName, ours->second);
    for (const auto& [name, m] : measured)
        if (name != kGameName && name.rfind(kGameName, 0) == 0)
            line += "; " + Column(f, name, m) + (f.ratios ? Ratios(m, peer_medians, "") : "");
    double goal = -1;
    std::string goal_name;
    for (const PeerProgram& peer : PeerPrograms()) {
        const auto it = measured.find(peer.name);
        if (it == measured.end()) continue;
        line += "; " + Column(f, peer.name, it->second);
        if (!peer_medians.count(peer.name) || !f.ratios) continue;
        line += Ratios(ours->second, {{peer.name, peer_medians[peer.name]}}, kGameName);
        const bool counts = f.goal == GoalPeer::kLower ||
                            (f.goal == GoalPeer::kAisleRiot && std::string(peer.name) == "AisleRiot") ||
                            (f.goal == GoalPeer::kKPatience && std::string(peer.name) == "KPatience");
        if (counts && (goal < 0 || peer_medians[peer.name] < goal)) {
            goal = peer_medians[peer.name];
            goal_name = peer.name;
        }
    }
    char tail[160] = "";
    const double mine = ours->second.Median();
    if (goal > 0 && !ours->second.values.empty())
        snprintf(tail, sizeof(tail), "; goal at or below %s's: %s (%.2fx)", goal_name.c_str(),
                 mine <= goal ? "met" : "NOT MET", mine / goal);
    else if (goal == 0 && !ours->second.values.empty())
        snprintf(tail, sizeof(tail), "; goal at or below %s's: %s", goal_name.c_str(), mine <= 0 ? "met" : "NOT MET");
    else if (f.goal != GoalPeer::kNone)
        snprintf(tail, sizeof(tail), "; goal not judged: no peer measured");
    line += tail;
    if (goal >= 0 && !ours->second.values.empty() && mine > goal) line += InTheWay(parts, goal_name);
    line += "; load average " + load.Range("%.2f") + " on " + std::to_string(std::thread::hardware_concurrency()) +
            " cores";
    char key[16];
    snprintf(key, sizeof(key), " beside %03d", order);
    report_detail::Lines()[bench + key] = line;
}

}  // namespace vbench
