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

// A peer program: where it is installed, where its window is clicked to
// reach a dealt Klondike table (none when it opens on one), its stock, a
// face-up card of that table and the circle the card is dragged round, all in
// fractions of the window's width and height (the radius of its height).
struct PeerProgram {
    const char* name;
    const char* path;
    float open_x, open_y;
    float stock_x, stock_y;
    float card_x, card_y;
    float circle_x, circle_y, radius;
};

// The card is the last column's face-up one, picked where the card above it
// lies too (a deal that moves it to a foundation turns that one up); the
// circle's lowest point is on the felt below the first columns.
inline const std::vector<PeerProgram>& PeerPrograms() {
    static const std::vector<PeerProgram> peers = {
        {"AisleRiot", "/usr/games/sol", -1, -1, 0.071f, 0.245f, 0.926f, 0.75f, 0.35f, 0.62f, 0.18f},
        // It opens on its games' chooser: Klondike is the last tile of the
        // second row.
        {"KPatience", "/usr/games/kpat", 0.893f, 0.508f, 0.160f, 0.208f, 0.838f, 0.66f, 0.30f, 0.62f, 0.14f},
    };
    return peers;
}

// Private memory of a process in MiB: the pages no other process shares
// (Private_Clean + Private_Dirty of its smaps_rollup); 0 when gone.
inline double PrivateMiB(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    double kb = 0, value = 0;
    std::string unit;
    while (rollup >> key) {
        if (key == "Private_Clean:" || key == "Private_Dirty:") {
            if (rollup >> value >> unit) kb += value;
        } else {
            rollup.ignore(1 << 20, '\n');
        }
    }
    return kb / 1024.0;
}

// A process's private memory in parts, MiB: the main heap, the other
// anonymous memory (the allocator's other arenas, thread stacks, blocks
// mapped alone) and the pages of mapped files made private (libraries' data
// and relocations).
struct PrivateParts {
    double heap = 0, anonymous = 0, files = 0;
};
inline PrivateParts PrivatePartsMiB(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    PrivateParts parts;
    double* part = nullptr;
    std::string line;
    while (std::getline(smaps, line)) {
        const size_t dash = line.find('-'), space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            // A mapping's heading: its name, when it has one, is its sixth field.
            std::istringstream fields(line);
            std::string field, name;
            for (int i = 0; i < 6 && fields >> field; i++)
                if (i == 5) name = field;
            part = name == "[heap]" ? &parts.heap : name.empty() || name[0] == '[' ? &parts.anonymous : &parts.files;
        } else if (part && (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)) {
            *part += std::stod(line.substr(14)) / 1024.0;
        }
    }
    return parts;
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

// The machine's load average over the last minute, now.
inline double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// What one program measured over the rounds of a figure, or why it has
// nothing.
struct Measured {
    std::vector<double> values;
    std::string trouble;
    double Median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    // The median, then the range of the values when they differ.
    std::string Range(const char* format) const {
        if (values.empty()) return trouble.empty() ? "not measured" : trouble;
        char m[32], a[32], b[32];
        snprintf(m, sizeof(m), format, Median());
        snprintf(a, sizeof(a), format, *std::min_element(values.begin(), values.end()));
        snprintf(b, sizeof(b), format, *std::max_element(values.begin(), values.end()));
        return strcmp(a, b) == 0 ? a : std::string(m) + " (" + a + "-" + b + ")";
    }
};

// Who a figure's goal is set against: the lower of the peers' medians, one
// peer's, or none (a figure shown beside the others).
enum class GoalPeer { kLower, kAisleRiot, kNone };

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
        const auto ours = part.measured->find("Vellamy"), theirs = part.measured->find(peer);
        if (ours == part.measured->end() || theirs == part.measured->end() || ours->second.values.empty() ||
            theirs->second.values.empty())
            continue;
        char a[32], b[32];
        snprintf(a, sizeof(a), part.format, ours->second.Median());
        snprintf(b, sizeof(b), part.format, theirs->second.Median());
        text += std::string(text.empty() ? "" : ", ") + part.label + " " + a + " vs " + b + " " + part.unit;
    }
    return text.empty() ? text : "; in the way, Vellamy's vs " + peer + "'s: " + text;
}

// A figure of the game beside the peers' from the same run: each program's
// range over the rounds, the game's median as a share of each peer's, and
// the goal (at or below the peer it names) met or by how much it is missed,
// with the parts of the figure where the distance lies.
// A peer with no figure is named with its trouble, without a ratio.
inline void ReportBeside(const std::string& bench, const char* figure, const char* unit, const char* format,
                         const std::map<std::string, Measured>& measured, GoalPeer goal_peer, double load,
                         const std::vector<BesidePart>& parts = {}) {
    const auto ours = measured.find("Vellamy");
    if (ours == measured.end()) return;
    std::string line = bench + " " + figure + " (" + unit + "): Vellamy " + ours->second.Range(format);
    double goal = -1;
    std::string goal_name;
    for (const PeerProgram& peer : PeerPrograms()) {
        const auto it = measured.find(peer.name);
        if (it == measured.end()) continue;
        line += std::string("; ") + peer.name + " " + it->second.Range(format);
        if (it->second.values.empty() || ours->second.values.empty()) continue;
        const double median = it->second.Median();
        char ratio[48] = "";
        if (median > 0) snprintf(ratio, sizeof(ratio), " (Vellamy/%s %.2f)", peer.name, ours->second.Median() / median);
        line += ratio;
        const bool counts = goal_peer == GoalPeer::kLower ||
                            (goal_peer == GoalPeer::kAisleRiot && std::string(peer.name) == "AisleRiot");
        if (counts && (goal < 0 || median < goal)) {
            goal = median;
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
    else if (goal_peer != GoalPeer::kNone)
        snprintf(tail, sizeof(tail), "; goal not judged: no peer measured");
    line += tail;
    if (goal >= 0 && !ours->second.values.empty() && mine > goal) line += InTheWay(parts, goal_name);
    char load_text[48];
    snprintf(load_text, sizeof(load_text), "; load average %.2f on %u cores", load, std::thread::hardware_concurrency());
    line += load_text;
    report_detail::Lines()[bench + " beside " + figure] = line;
}

}  // namespace vbench
