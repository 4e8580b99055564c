// The game program from its start to its first drawn frame: the time that
// takes and the resident memory then. The program is started as a player
// would start it, with the start-up settings prepared (windowed 1024 x 768,
// no dialog) in a temporary HOME; the first frame is seen on the X display
// when the window's corner grip appears. Then the processor use of the
// players' screen, the main menu and a dealt table left alone and of a card
// dragged, with power saving off and on, against the goals; a first start to
// its start-up dialog; and a returning player's start with its processor time
// and memory over the first 5 s. Needs $DISPLAY.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/EngFolders.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <X11/extensions/Xdamage.h>

#include "tests/Game/RealWindowDriver.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/RendererThreads.h"
#include "tests/support/XWindowFind.h"
#include "bench/BenchPeers.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The 416-byte start-up settings of a windowed 1024 x 768 start without the
// dialog, with power saving on or off. The weekly version check is marked
// done today: a start on the day of the check waits for the check (and two
// seconds more for its closing text when it fails), which is not the start
// measured here.
// The card and table quality of those settings: medium.
const char kStartQuality = 1;
std::string WindowedSettings(char power_saving = 0) {
    std::string b(416, '\0');
    const float file_version = 6.0f, program_version = 6.02f;
    const int ints[] = {1024, 768, 32, -1, -1, 1280, 1024, 32, 60};
    memcpy(&b[0], &file_version, 4);
    memcpy(&b[4], &program_version, 4);
    const time_t now = time(nullptr);
    struct tm today;
    localtime_r(&now, &today);
    const int year = today.tm_year + 1900;
    memcpy(&b[12], &year, 4);
    b[16] = (char)(today.tm_mon + 1);
    b[17] = (char)today.tm_mday;
    b[20] = 1;  // windowed
    memcpy(&b[24], ints, sizeof(ints));
    b[68] = b[69] = kStartQuality;  // table, cards
    memcpy(&b[70], "English", 7);
    b[134] = b[142] = b[143] = 1;
    b[340] = power_saving;
    return b;
}

// The first frame is drawn: a window shows its corner grip then; a full
// screen has no grip (its corners lie in the bars beside the 4:3 screen), and
// its centre is looked at instead.
bool CornerDrawn(Display* dpy, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at) || at.width < 4 || at.height < 4) return false;
    const bool full_screen = at.width == DisplayWidth(dpy, DefaultScreen(dpy)) &&
                             at.height == DisplayHeight(dpy, DefaultScreen(dpy));
    XImage* image = full_screen ? XGetImage(dpy, w, at.width / 2, at.height / 2, 1, 1, AllPlanes, ZPixmap)
                                : XGetImage(dpy, w, at.width - 3, at.height - 3, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const bool drawn = (XGetPixel(image, 0, 0) & 0xffffff) != 0;
    XDestroyImage(image);
    return drawn;
}

// Processor time of a stat file of /proc (a process's or one thread's), in
// seconds (user and system).
double StatSeconds(const std::string& path) {
    std::ifstream stat(path);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end_of_name = text.rfind(')');
    if (end_of_name == std::string::npos) return 0;
    std::istringstream fields(text.substr(end_of_name + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; i++)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / (double)sysconf(_SC_CLK_TCK);
}

// Processor time the process has used, in seconds: on a busy machine it
// tells the start-up's own cost apart from waiting.
double ProcessorSeconds(pid_t pid) { return StatSeconds("/proc/" + std::to_string(pid) + "/stat"); }

// The same of its main thread alone: the rest is its other threads' (a
// software renderer's drawing threads, a sound mixer, a toolkit's helpers).
double MainThreadSeconds(pid_t pid) {
    return StatSeconds("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

// Each thread's processor time as the scheduler counts it, in nanoseconds
// (/proc/PID/task/TID/schedstat), by thread. The stat files count whole clock
// ticks of 10 ms: a table that draws a rectangle once a second uses a few
// ticks in half a minute, and which few is chance. A stretch of time is
// measured between two looks at the threads.
using ThreadTimes = std::map<long, long long>;
ThreadTimes TakeThreadTimes(pid_t pid) {
    ThreadTimes times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        if (schedstat >> ns) times[std::stol(task.path().filename().string())] = ns;
    }
    return times;
}

// The processor time between two looks, in seconds: of every thread of the
// later look (one started between them from 0; one that ended between them
// is not counted), or of thread `only` alone when it is given.
double SecondsBetween(const ThreadTimes& before, const ThreadTimes& after, long only = 0) {
    long long ns = 0;
    for (const auto& [tid, now] : after) {
        if (only && tid != only) continue;
        const auto was = before.find(tid);
        ns += now - (was == before.end() ? 0 : was->second);
    }
    return (double)ns / 1e9;
}

// A "Rss...:  N kB" line of the process's status, in MB (0 when absent).
double StatusMB(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

// A temporary HOME with the start-up settings folder, for one benchmark.
struct BenchHome {
    BenchHome() {
        char home_template[] = "/tmp/vellamy-bench-home-XXXXXX";
        home = mkdtemp(home_template);
        settings = home + "/.local/share/Brackwen/Vellamy";
        std::filesystem::create_directories(settings);
        old_home = getenv("HOME") ? getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
    }
    ~BenchHome() {
        if (!old_home.empty()) setenv("HOME", old_home.c_str(), 1);
        std::filesystem::remove_all(home);
    }
    std::string home, settings, old_home;
};

// Starts the program with these start-up settings (none: a first start,
// which shows the start-up dialog) and waits (at most 60 s) for its first
// drawn frame or the dialog; the window is 0 when none came.
pid_t StartProgram(Display* dpy, const BenchHome& home, const std::string& settings, Window* w) {
    const std::string file = home.settings + "/Resolution.dat";
    if (settings.empty())
        std::filesystem::remove(file);
    else
        std::ofstream(file, std::ios::binary) << settings;
    char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
    pid_t pid = -1;
    *w = 0;
    if (posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, environ) != 0) return -1;
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < give_up && !(*w && CornerDrawn(dpy, *w))) {
        if (!*w) *w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid);
        usleep(1000);
    }
    return pid;
}

// Closes the window and waits for the program's end (killed after 30 s).
void EndProgram(Display* dpy, Window w, pid_t pid) {
    if (w) vtest::SendWindowClose(dpy, w);
    int status = 0;
    for (int i = 0; i < 3000 && waitpid(pid, &status, WNOHANG) == 0; i++) usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

// The machine's load average over the last minute as the benchmark starts,
// for its label: others' work on the machine slows every start figure.
std::string LoadAverageLabel() {
    double load[1] = {0};
    if (getloadavg(load, 1) != 1) return "load average unknown";
    char text[64];
    snprintf(text, sizeof(text), "load average %.2f on %u cores", load[0], std::thread::hardware_concurrency());
    return text;
}

// The X display, or null with the benchmark skipped. The window may not be
// viewable yet when it is first read: those errors are ignored.
Display* OpenDisplay(benchmark::State& state) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        state.SkipWithError("no X display");
        return nullptr;
    }
    XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
    return dpy;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    state.SetLabel(LoadAverageLabel());
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    BenchHome home;
    double resident = 0, anonymous = 0, file_backed = 0, processor = 0, total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Window w = 0;
        const pid_t pid = StartProgram(dpy, home, WindowedSettings(), &w);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        // Resident memory: all of it, then its private (anonymous) part and
        // the part in mapped files (mostly the libraries: LLVM under llvmpipe).
        processor += ProcessorSeconds(pid);
        resident = StatusMB(pid, "VmRSS");
        anonymous = StatusMB(pid, "RssAnon");
        file_backed = StatusMB(pid, "RssFile");
        state.SetIterationTime(seconds);
        EndProgram(dpy, w, pid);
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
    }
    state.counters["program_cpu_s"] = state.iterations() ? processor / state.iterations() : 0;
    state.counters["resident_MB"] = resident;
    state.counters["anon_MB"] = anonymous;
    state.counters["file_MB"] = file_backed;
    if (state.iterations())
        vbench::ReportGoal("BM_StartToFirstFrame", "start to first frame", total / state.iterations() * 1000.0, 400,
                           "ms");
    XCloseDisplay(dpy);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A player "Player" in the HOME's settings folder, made as the new
// player's screen of the started program makes one (a window and its
// device, the English texts), who has played every solitaire (no first
// game offers its tutorial) and has card sounds off; always loaded (the
// program opens on the main menu) or not (it opens on the players' screen);
// with the wall clock's panel shown or not. The start-up settings then name
// the player.
// A player's first minutes differ: `first_games` leaves every solitaire
// unplayed (the first deal offers its tutorial), `lost_country` names a
// country the program no longer lists (it asks for the country again).
// Runs as this program started again with kSavePlayerArgument (see
// SavePlayer).
const char* const kSavePlayerArgument = "--save-player";
int SavePlayerHere(bool always_loaded, bool wall_clock, bool first_games, bool lost_country) {
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof(cwd))) return 1;
    // The player's deck is made at the qualities the program starts with: a
    // deck made at another size is made again at the program's first start,
    // which a returning player's start does not do.
    resolution.card_quality = resolution.table_quality = (EngUInt8)kStartQuality;
    EngProgram* program = vbench::OpenWindow("Vellamy");
    bool ok = program && chdir(vbench::ResourcesFolder().c_str()) == 0 && MainSetupDataFileKey();
    if (ok) {
        EngLanguagesInit("./languages", "English");
        ProgramSetupModules();
        CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
        Game game(nullptr, "Game", 0, gen_games_table);
        UserClass* user = game.GetUser();
        ok = vtest::StartAsTheProgram(&game, true) && vtest::ArriveAsNewPlayer(&game, "Player", "England");
        if (always_loaded) user->AlwaysLoadCurrentUser();
        if (!first_games)
            for (UserGameOptionsGame& g : user->game_options.games) g.games_counted = 1;
        if (lost_country) snprintf(user->info.country, sizeof(user->info.country), "%s", "Atlantis");
        user->info.card_sounds = 0;
        user->info.show_clock = wall_clock ? 1 : 0;
        ok = ok && user->Save();
        game.DestroyGraphics();
        EngLanguagesExit();
    }
    vbench::CloseWindow(program);
    return chdir(cwd) == 0 && ok ? 0 : 1;
}

// The player is made in a process of its own, in this one's HOME: its window
// and device load the software renderer and its compiler library, and pages
// of theirs this process had touched would count as shared in the game's
// memory rather than as its own (some 18 MiB less than a game a player
// starts holds).
bool SavePlayer(bool always_loaded, bool wall_clock, bool first_games = false, bool lost_country = false) {
    std::string flags;
    for (bool flag : {always_loaded, wall_clock, first_games, lost_country}) flags += flag ? '1' : '0';
    char* argv[] = {const_cast<char*>("bench_StartUp"), const_cast<char*>(kSavePlayerArgument), flags.data(),
                    nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 1;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PlayerSettings(char power_saving) {
    std::string b = WindowedSettings(power_saving);
    memcpy(&b[306], "Player", 6);
    return b;
}

// The same player at a new settings file's window: full screen at the
// display's size, power saving on.
std::string FullScreenPlayerSettings(Display* dpy) {
    std::string b = PlayerSettings(1);
    b[20] = 0;
    const int size[] = {DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy))};
    memcpy(&b[44], size, sizeof(size));
    return b;
}

// A new player's board shows at the window's left edge.
bool BoardShown(Display* dpy, Window w, const XWindowAttributes& at) {
    return realwin::IsBackground(realwin::Pixel(dpy, w, 2, at.height / 2));
}

// A click of the first button at a point of the window, as the X server's
// own input, held long enough for a frame to see the press.
void ClickAt(Display* dpy, Window w, int x, int y) {
    realwin::MoveTo(dpy, w, x, y);
    realwin::Button(dpy, true);
    realwin::Pause(0.1);
    realwin::Button(dpy, false);
}

// From the main menu to a new deal of the player's solitaire: "New Game" is
// clicked until the board shows (at most about a minute).
bool ToTheTable(Display* dpy, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return false;
    for (int attempt = 0; attempt < 60; attempt++) {
        if (BoardShown(dpy, w, at)) return true;
        if (attempt % 4 == 0) {
            const realwin::VirtualPlace v(at.width, at.height);
            ClickAt(dpy, w, v.X(490), v.Y(27));
        }
        usleep(250000);
    }
    return BoardShown(dpy, w, at);
}

// What is left alone (or moved) while the processor use is measured; then
// the still screens of a new player's first minutes: the name asked for a
// new player, the country list, the message that the player's country needs
// to be chosen again, the first deal's question whether to take the
// tutorial, and the tutorial running once its arrows have faded in.
enum Scene {
    SCENE_PLAYERS,
    SCENE_MENU,
    SCENE_TABLE,
    SCENE_TABLE_CLOCK,
    SCENE_DRAG,
    SCENE_NAME_POPUP,
    SCENE_COUNTRY_LIST,
    SCENE_COUNTRY_AGAIN,
    SCENE_TUTORIAL_QUESTION,
    SCENE_TUTORIAL_RUNNING
};
const char* const kSceneNames[] = {"players' screen", "main menu", "dealt table", "table with the clock",
                                   "dragging a card", "name popup", "country list",
                                   "country needs to be updated", "first-game tutorial question",
                                   "running tutorial"};
// The goal at the new settings file's defaults, in percent of a core; the
// drag's holds with power saving on and off (a held card's frames are
// drawn only as it moves either way).
const double kGoals[] = {2.0, 2.0, 1.0, 2.0, 10.0, 2.0, 2.0, 2.0, 2.0, 2.0};
// Process CPU a shown frame of the drag, ms.
const double kDragFrameGoalMs = 1.2;

// A player's pointer moves reach a program once a frame of a 60 Hz display,
// every 16 ms, while a card is dragged.
const useconds_t kPointerMoveMicroseconds = 16000;

// A card face (light) rather than the felt (dark green) round a point of
// the window.
bool CardAt(Display* dpy, Window w, int x, int y) {
    for (int dy = -6; dy <= 6; dy += 6)
        for (int dx = -6; dx <= 6; dx += 6)
            if (((realwin::Pixel(dpy, w, x + dx, y + dy) >> 16) & 255) > 120) return true;
    return false;
}

// The frames the program shows in its window: each shown frame puts its
// picture (or its changed rectangle) in the window, one report of damage.
struct FrameCounter {
    // With a burst gap, reports whose display times lie within that many
    // milliseconds of the one before count as one frame: a program may put
    // one frame in the window in several pieces, each reported alone.
    FrameCounter(Display* d, Window w, long burst_gap_ms = -1) : dpy(d), gap(burst_gap_ms) {
        int error_base = 0;
        if (XDamageQueryExtension(dpy, &event_base, &error_base))
            damage = XDamageCreate(dpy, w, XDamageReportRawRectangles);
    }
    ~FrameCounter() {
        if (damage) XDamageDestroy(dpy, damage);
    }
    bool Works() const { return damage != 0; }
    void Reset() {
        Take();
        frames = 0;
        last = 0;
    }
    // Counts the reports received; a report in several rectangles ends
    // with the one that has no more after it.
    void Take() {
        XEvent e;
        while (damage && XCheckTypedEvent(dpy, event_base + XDamageNotify, &e)) {
            const XDamageNotifyEvent* report = reinterpret_cast<XDamageNotifyEvent*>(&e);
            if (gap < 0 ? !report->more : frames == 0 || (long)(report->timestamp - last) > gap) frames++;
            last = report->timestamp;
        }
    }
    Display* dpy;
    Damage damage = 0;
    int event_base = 0;
    long frames = 0;
    long gap;
    Time last = 0;
};

// A card of the dealt Klondike table held and moved round in circles, as
// the X server's own input, for `seconds`; false when the press picked up
// no card (no card under the pointer once it moved over the felt). The
// frames shown and the program's processor time are counted from the
// first move of the held card.
bool DragInCircles(Display* dpy, Window w, pid_t pid, double seconds, FrameCounter* shown, double* cpu_seconds) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return false;
    // The last column's face-up card, in the 640 x 480 space.
    const int cx = 493 * at.width / 640, cy = 190 * at.height / 480;
    const auto at_angle = [&](double a, int* x, int* y) {
        *x = cx - 200 + (int)(120 * std::cos(a));
        *y = cy + (int)(120 * std::sin(a));
    };
    realwin::MoveTo(dpy, w, cx, cy);
    realwin::Button(dpy, true);
    // The circle's lowest point is on the felt below the tableaus: a card
    // shows there only when held.
    const double start = M_PI / 2;
    int x = 0, y = 0;
    at_angle(start, &x, &y);
    realwin::MoveTo(dpy, w, x, y);
    realwin::Pause(0.3);
    const bool held = CardAt(dpy, w, x, y);
    shown->Reset();
    const ThreadTimes cpu_before = TakeThreadTimes(pid);
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (double a = start; held && Clock::now() < end; a += 0.05) {
        at_angle(a, &x, &y);
        realwin::MoveTo(dpy, w, x, y);
        shown->Take();
        usleep(kPointerMoveMicroseconds);
    }
    shown->Take();
    *cpu_seconds = SecondsBetween(cpu_before, TakeThreadTimes(pid));
    realwin::Button(dpy, false);
    return held;
}

// A key pressed and let go (with Ctrl held when asked) as the X server's
// own input, the window holding the keyboard focus.
void PressKey(Display* dpy, Window w, KeySym key, bool control = false) {
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    const KeyCode control_key = XKeysymToKeycode(dpy, XK_Control_L), code = XKeysymToKeycode(dpy, key);
    if (control) XTestFakeKeyEvent(dpy, control_key, True, 0);
    XTestFakeKeyEvent(dpy, code, True, 0);
    XTestFakeKeyEvent(dpy, code, False, 0);
    if (control) XTestFakeKeyEvent(dpy, control_key, False, 0);
    XSync(dpy, False);
}

// A point of the 640 x 480 screen clicked in the window.
void ClickVirtual(Display* dpy, Window w, float x, float y) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return;
    const realwin::VirtualPlace v(at.width, at.height);
    ClickAt(dpy, w, v.X(x), v.Y(y));
}

// From the program's first screen to the scene, through its own input; the
// pointer is left where it lights up nothing. False when the scene's table
// did not come.
bool ToTheScene(Display* dpy, Window w, Scene scene) {
    switch (scene) {
        case SCENE_NAME_POPUP:
        case SCENE_COUNTRY_LIST:
            ClickVirtual(dpy, w, 121, 448);  // Create New
            if (scene == SCENE_NAME_POPUP) break;
            sleep(2);
            for (const KeySym key : {XK_Z, XK_e, XK_d, XK_Return}) PressKey(dpy, w, key);
            sleep(2);
            ClickVirtual(dpy, w, 320, 293);  // the country's button
            break;
        case SCENE_TABLE:
        case SCENE_TABLE_CLOCK:
        case SCENE_DRAG:
        case SCENE_TUTORIAL_QUESTION:
        case SCENE_TUTORIAL_RUNNING:
            if (!ToTheTable(dpy, w)) return false;
            if (scene != SCENE_TUTORIAL_RUNNING) break;
            sleep(3);  // the deal, then the question
            PressKey(dpy, w, XK_Return);
            break;
        default: break;
    }
    XWindowAttributes at;
    if (XGetWindowAttributes(dpy, w, &at)) realwin::MoveTo(dpy, w, 2, at.height / 2);
    return true;
}

// The program's processor use over 20 s of a scene: the players' screen,
// the main menu, a dealt Klondike table with nothing moving and no input
// (at a new player's panels, score and play time; then with the wall clock
// too), or a card dragged all the while; with power saving off (the loop
// draws 70 frames a second) and on (it draws only while the picture moves:
// the default of a new start-up settings file). Figures are taken on a
// machine that may be busy with other work.
void BM_Idle(benchmark::State& state) {
    const Scene scene = (Scene)state.range(0);
    const char power_saving = (char)state.range(1);
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    BenchHome home;
    const bool players_screen = scene == SCENE_PLAYERS || scene == SCENE_NAME_POPUP || scene == SCENE_COUNTRY_LIST;
    const bool first_games = scene == SCENE_TUTORIAL_QUESTION || scene == SCENE_TUTORIAL_RUNNING;
    if (!SavePlayer(!players_screen, scene == SCENE_TABLE_CLOCK, first_games, scene == SCENE_COUNTRY_AGAIN)) {
        state.SkipWithError("the player could not be made");
        XCloseDisplay(dpy);
        return;
    }
    const double seconds = 20.0;
    double percent = 0, resident = 0, frames_per_second = 0;
    int renderer_threads = 0;
    bool held = true;
    for (auto _ : state) {
        Window w = 0;
        const pid_t pid = StartProgram(dpy, home, PlayerSettings(power_saving), &w);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const bool ready = w && ToTheScene(dpy, w, scene);
        sleep(5);  // the screen or the deal settles
        FrameCounter shown(dpy, w);
        double cpu_seconds = 0;
        if (scene == SCENE_DRAG) {
            held = ready && DragInCircles(dpy, w, pid, seconds, &shown, &cpu_seconds);
        } else {
            const ThreadTimes before = TakeThreadTimes(pid);
            usleep((useconds_t)(seconds * 1e6));
            cpu_seconds = SecondsBetween(before, TakeThreadTimes(pid));
        }
        percent = cpu_seconds / seconds * 100.0;
        frames_per_second = shown.frames / seconds;
        resident = StatusMB(pid, "VmRSS");
        renderer_threads = vtest::RendererThreads(pid);
        state.SetIterationTime(seconds);
        EndProgram(dpy, w, pid);
        if (!ready) {
            state.SkipWithError(w ? "no table" : "no window");
            break;
        }
        if (!held) {
            state.SkipWithError("the press picked up no card");
            break;
        }
        if (scene == SCENE_DRAG && !shown.Works()) {
            state.SkipWithError("the display cannot report the frames shown");
            break;
        }
    }
    state.counters["cpu_percent"] = percent;
    state.counters["resident_MB"] = resident;
    std::string label = std::string(kSceneNames[scene]) + (power_saving ? ", power saving on" : ", power saving off") +
                        ", " + std::to_string(renderer_threads) + " renderer threads";
    if ((power_saving || scene == SCENE_DRAG) && kGoals[scene] > 0) {
        char goal[64];
        snprintf(goal, sizeof(goal), ", goal <= %.0f%% %s", kGoals[scene], percent <= kGoals[scene] ? "met" : "MISSED");
        label += goal;
        if (power_saving && scene != SCENE_DRAG)
            vbench::ReportGoal(std::string("BM_Idle ") + kSceneNames[scene],
                               scene == SCENE_MENU ? "CPU, the menu left alone" : "CPU left alone", percent,
                               kGoals[scene], "%");
    }
    if (scene == SCENE_DRAG && frames_per_second > 0) {
        // The process's CPU over the frames it showed.
        const double ms_a_frame = percent * 10.0 / frames_per_second;
        state.counters["frames_a_s"] = frames_per_second;
        state.counters["cpu_ms_a_frame"] = ms_a_frame;
        char frames[96];
        snprintf(frames, sizeof(frames), "; %.0f frames/s shown, %.2f ms a frame (goal <= %.1f %s)", frames_per_second,
                 ms_a_frame, kDragFrameGoalMs, ms_a_frame <= kDragFrameGoalMs ? "met" : "MISSED");
        label += frames;
        const std::string name = std::string("BM_Idle drag, power saving ") + (power_saving ? "on" : "off");
        vbench::ReportGoal(name, "CPU while dragging", percent, kGoals[scene], "%");
        vbench::ReportGoal(name, "CPU a shown frame", ms_a_frame, kDragFrameGoalMs, "ms");
    }
    state.SetLabel(label);
    XCloseDisplay(dpy);
}
BENCHMARK(BM_Idle)
    ->ArgsProduct({{SCENE_PLAYERS, SCENE_MENU, SCENE_TABLE, SCENE_TABLE_CLOCK, SCENE_DRAG}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// A new player's still screens, at the default of power saving on.
BENCHMARK(BM_Idle)
    ->ArgsProduct({{SCENE_NAME_POPUP, SCENE_COUNTRY_LIST, SCENE_COUNTRY_AGAIN, SCENE_TUTORIAL_QUESTION,
                    SCENE_TUTORIAL_RUNNING},
                   {1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A first start: no start-up settings, so the program shows its start-up
// dialog; timed to the dialog drawn on the display. The program is then
// ended without an answer.
void BM_FirstStartDialog(benchmark::State& state) {
    state.SetLabel(LoadAverageLabel());
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    BenchHome home;
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Window w = 0;
        const pid_t pid = StartProgram(dpy, home, std::string(), &w);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!w) {
            state.SkipWithError("no dialog");
            break;
        }
    }
    if (state.iterations())
        vbench::ReportGoal("BM_FirstStartDialog", "start to the dialog", total / state.iterations() * 1000.0, 500,
                           "ms");
    XCloseDisplay(dpy);
}
BENCHMARK(BM_FirstStartDialog)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A bare OpenGL window through the same window library as the game: one
// frame cleared and shown, then a wait to be ended. Runs as this program
// started again with kBareWindowArgument, in a process of its own: a child
// forked from a benchmark that has opened windows would share its X
// connection, and its requests on it break the benchmark's.
const char* const kBareWindowArgument = "--bare-gl-window";
int BareGLWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    glClearColor(0, 0.3f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    sleep(30);
    return 0;
}

// The private (anonymous) resident memory of the bare OpenGL window above
// 5 s after its start, in MB (0 when none could be made). The game's own
// memory is what it holds beyond this.
double BareGLWindowPrivateMB() {
    char* argv[] = {const_cast<char*>("bench_StartUp"), const_cast<char*>(kBareWindowArgument), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return 0;
    const Clock::time_point start = Clock::now();
    double mb = 0;
    while (Clock::now() < start + std::chrono::seconds(5) && waitpid(pid, nullptr, WNOHANG) == 0) usleep(10000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) mb = StatusMB(pid, "RssAnon");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mb;
}

// A returning player's start: the program started with the start-up
// settings naming an always-loaded player (power saving on), timed to its
// first drawn frame; then its processor time over the first 5 s and its
// private (anonymous) and file-mapped resident memory at 5 s, the private
// memory against a bare OpenGL window's.
void BM_ReturningPlayerStart(benchmark::State& state) {
    state.SetLabel(LoadAverageLabel());
    const double bare_window_mb = BareGLWindowPrivateMB();
    BenchHome home;
    if (!SavePlayer(true, false)) {
        state.SkipWithError("the player could not be made");
        return;
    }
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    double first_frame = 0, processor = 0, anonymous = 0, file_backed = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Window w = 0;
        const pid_t pid = StartProgram(dpy, home, PlayerSettings(1), &w);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        first_frame += seconds;
        std::this_thread::sleep_until(start + std::chrono::seconds(5));
        processor += ProcessorSeconds(pid);
        anonymous += StatusMB(pid, "RssAnon");
        file_backed += StatusMB(pid, "RssFile");
        state.SetIterationTime(seconds);
        EndProgram(dpy, w, pid);
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
    }
    const double n = state.iterations() ? (double)state.iterations() : 1.0;
    state.counters["cpu_first_5s"] = processor / n;
    state.counters["private_MB_5s"] = anonymous / n;
    state.counters["mapped_MB_5s"] = file_backed / n;
    const char* name = "BM_ReturningPlayerStart";
    vbench::ReportGoal(name, "start to first frame", first_frame / n * 1000.0, 200, "ms");
    vbench::ReportGoal(name, "CPU in the first 5 s", processor / n, 0.5, "s");
    state.counters["bare_window_private_MB"] = bare_window_mb;
    if (bare_window_mb > 0)
        vbench::ReportGoal(name, "private memory at 5 s", anonymous / n, bare_window_mb + 10, "MB");
    else
        state.SkipWithError("no bare OpenGL window to compare the memory with");
    XCloseDisplay(dpy);
}
BENCHMARK(BM_ReturningPlayerStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);


// The window's picture settled after a deal: two looks 150 ms apart agree
// and differ from the picture before (at most 10 s).
bool NewDealShown(Display* dpy, Window w, const XWindowAttributes& at, const std::vector<unsigned long>& before) {
    std::vector<unsigned long> last;
    return realwin::WaitFor(
        [&] {
            std::vector<unsigned long> now = realwin::Frame(dpy, w, at.width, at.height);
            const bool settled = !now.empty() && now == last && realwin::Changed(before, now) > 0;
            last = std::move(now);
            if (!settled) usleep(130000);
            return settled;
        },
        10.0);
}

// A returning player's deals in a row through the program's own input: the
// program started as above, its private (anonymous) and file-mapped resident
// memory at 5 s; then "New Game" to the table and Ctrl+N pressed 200 times,
// each new deal seen settled in the window before the next; the memory after
// the first deal, the hundredth and the last. Memory the last hundred deals
// add stays for good: a leak (the first deals load the table's graphics and
// the faces' pictures as the faces first show).
void BM_DealsInARow(benchmark::State& state) {
    state.SetLabel(LoadAverageLabel());
    const int deals = 200;
    BenchHome home;
    if (!SavePlayer(true, false)) {
        state.SkipWithError("the player could not be made");
        return;
    }
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    double private_5s = 0, mapped_5s = 0, private_first = 0, private_half = 0, private_last = 0, mapped_last = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Window w = 0;
        const pid_t pid = StartProgram(dpy, home, PlayerSettings(1), &w);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(5));
        private_5s = StatusMB(pid, "RssAnon");
        mapped_5s = StatusMB(pid, "RssFile");
        XWindowAttributes at;
        bool dealt = w && XGetWindowAttributes(dpy, w, &at) && ToTheTable(dpy, w);
        const Clock::time_point deals_start = Clock::now();
        for (int i = 0; dealt && i < deals; i++) {
            const std::vector<unsigned long> before = realwin::Frame(dpy, w, at.width, at.height);
            PressKey(dpy, w, XK_n, true);  // deal again
            dealt = NewDealShown(dpy, w, at, before);
            if (i == 0) private_first = StatusMB(pid, "RssAnon");
            if (i == deals / 2 - 1) private_half = StatusMB(pid, "RssAnon");
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - deals_start).count();
        private_last = StatusMB(pid, "RssAnon");
        mapped_last = StatusMB(pid, "RssFile");
        state.SetIterationTime(seconds);
        EndProgram(dpy, w, pid);
        if (!dealt) {
            state.SkipWithError(w ? "a deal did not show" : "no window");
            break;
        }
    }
    state.counters["private_MB_5s"] = private_5s;
    state.counters["mapped_MB_5s"] = mapped_5s;
    state.counters["private_MB_deal_1"] = private_first;
    state.counters["private_MB_deal_100"] = private_half;
    state.counters["private_MB_deal_200"] = private_last;
    state.counters["mapped_MB_deal_200"] = mapped_last;
    const double growth_kb = (private_last - private_half) * 1024.0 / (deals - deals / 2);
    state.counters["growth_kB_a_deal"] = growth_kb;
    // Growth in allocator and renderer pools settles within a few deals;
    // a held picture or object per deal does not.
    vbench::ReportGoal("BM_DealsInARow", "private growth a deal", growth_kb, 10, "kB");
    XCloseDisplay(dpy);
}
BENCHMARK(BM_DealsInARow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The game beside the peers: the same figures of the game and of the other
// solitaire programs, started one after the other on this display, round by
// round, so that the machine's other work weighs on each alike.

// Where the game's dealt table (a returning player's Klondike) has the card
// dragged, as fractions of its 640 x 480 screen.
const vbench::PeerProgram kGamePlaces = {"Vellamy", VELLAMY_PROGRAM, -1, -1, -1, -1, 0.770f, 0.396f, 0.575f, 0.396f, 0.156f};

// A program measured, once started: the game or a peer.
struct Contender {
    const vbench::PeerProgram* places = nullptr;
    bool game = false;
    pid_t pid = -1;
    Window w = 0;
    std::string peer_home;
    Clock::time_point started;
    const char* Name() const { return places->name; }
};

// The window's picture settled: two looks 150 ms apart agree and show
// something (at most `seconds`).
bool PictureSettled(Display* dpy, Window w, double seconds) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return false;
    std::vector<unsigned long> last;
    return realwin::WaitFor(
        [&] {
            std::vector<unsigned long> now = realwin::Frame(dpy, w, at.width, at.height);
            const bool drawn = std::any_of(now.begin(), now.end(), [](unsigned long p) { return p != 0; });
            const bool settled = drawn && now == last;
            last = std::move(now);
            if (!settled) usleep(130000);
            return settled;
        },
        seconds);
}

// A peer's window made as large as the display, as the game's full screen
// is: the display has no window manager, so the window takes the size asked.
void FillTheDisplay(Display* dpy, Window w) {
    XMoveResizeWindow(dpy, w, 0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    XSync(dpy, False);
}

// Starts the program at the size a new player has: the game as the
// returning player of the HOME full screen with power saving on, to its
// first frame; a peer in a new HOME, its window filling the display, to its
// picture settled. False (with the trouble) when no window came within 60 s.
bool StartContender(Display* dpy, const BenchHome& home, Contender* c, std::string* trouble) {
    c->started = Clock::now();
    if (c->game) {
        c->pid = StartProgram(dpy, home, FullScreenPlayerSettings(dpy), &c->w);
    } else {
        c->pid = vbench::StartPeer(*c->places, &c->peer_home);
        realwin::WaitFor([&] { return (c->w = vbench::ShownWindowOf(dpy, c->pid)) != 0; }, 60.0);
        if (c->w) FillTheDisplay(dpy, c->w);
        if (c->w && !PictureSettled(dpy, c->w, 30.0)) c->w = 0;
    }
    if (c->pid < 0) *trouble = "could not be started";
    else if (!c->w) *trouble = waitpid(c->pid, nullptr, WNOHANG) == c->pid ? "ended at its start" : "showed no window";
    return c->pid > 0 && c->w;
}

// Ends the program: the game as the window's close box would (killed after
// 30 s), a peer likewise but killed after 5 s, its HOME removed.
void EndContender(Display* dpy, Contender* c) {
    if (c->pid <= 0) return;
    if (c->game) {
        EndProgram(dpy, c->w, c->pid);
    } else {
        if (c->w) vtest::SendWindowClose(dpy, c->w);
        if (!realwin::WaitFor([&] { return waitpid(c->pid, nullptr, WNOHANG) != 0; }, 5.0)) {
            kill(c->pid, SIGKILL);
            waitpid(c->pid, nullptr, 0);
        }
        std::filesystem::remove_all(c->peer_home);
    }
    c->pid = -1;
    c->w = 0;
}

// To a dealt Klondike table through the program's own input.
bool ContenderToTable(Display* dpy, const Contender& c) {
    if (c.game) return ToTheTable(dpy, c.w);
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, c.w, &at)) return false;
    if (c.places->open_x >= 0) ClickAt(dpy, c.w, (int)(c.places->open_x * at.width), (int)(c.places->open_y * at.height));
    realwin::MoveTo(dpy, c.w, 2, at.height - 2);
    return PictureSettled(dpy, c.w, 10.0);
}

// Nine pixels round a point of the window, 6 px apart.
std::vector<unsigned long> PixelsRound(Display* dpy, Window w, int x, int y) {
    std::vector<unsigned long> p;
    for (int dy = -6; dy <= 6; dy += 6)
        for (int dx = -6; dx <= 6; dx += 6) p.push_back(realwin::Pixel(dpy, w, x + dx, y + dy));
    return p;
}

// The pointer where the benchmark last put it in the window. The pointer is
// the display's own: another program driving the same display (a second
// benchmark run started on it) moves it too, and its presses land in this
// run's windows.
bool PointerStayed(Display* dpy, Window w, int x, int y) {
    Window root, child;
    int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
    unsigned int mask = 0;
    return XQueryPointer(dpy, w, &root, &child, &root_x, &root_y, &win_x, &win_y, &mask) && win_x == x && win_y == y;
}
const char* const kPointerTaken = "another program moved the display's pointer (is the display shared with another run?)";

// The program's card held and moved round its circle as the X server's own
// input for `seconds`; the trouble when the press picked up no card (the
// felt at the circle's lowest point looked the same with the card moved
// there) or the pointer was moved by another program, else null. The frames
// shown and the processor time count from the card's first turn.
const char* DragCardRound(Display* dpy, const Contender& c, double seconds, FrameCounter* shown,
                          double* cpu_seconds, double* main_seconds) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, c.w, &at)) return "the window is gone";
    const vbench::PeerProgram& p = *c.places;
    // The game's places are fractions of its 640 x 480 screen, which a
    // window of another shape shows with bars at its sides.
    const realwin::VirtualPlace v(c.game ? at.width : 640, c.game ? at.height : 480);
    const int width = c.game ? 640 : at.width, height = c.game ? 480 : at.height;
    const int card_x = v.X(p.card_x * width), card_y = v.Y(p.card_y * height);
    const double cx = v.X(p.circle_x * width), cy = v.Y(p.circle_y * height), r = p.radius * height * v.scale;
    const int low_x = (int)cx, low_y = (int)(cy + r);
    const std::vector<unsigned long> felt = PixelsRound(dpy, c.w, low_x, low_y);
    XSetInputFocus(dpy, c.w, RevertToParent, CurrentTime);
    realwin::MoveTo(dpy, c.w, card_x, card_y);
    realwin::Pause(0.2);
    realwin::Button(dpy, true);
    for (int step = 1; step <= 10; step++) {
        realwin::Pause(0.03);
        realwin::MoveTo(dpy, c.w, card_x + (low_x - card_x) * step / 10, card_y + (low_y - card_y) * step / 10);
    }
    realwin::Pause(0.3);
    const bool held = PixelsRound(dpy, c.w, low_x, low_y) != felt;
    shown->Reset();
    const ThreadTimes cpu_before = TakeThreadTimes(c.pid);
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int x = low_x, y = low_y;
    bool stayed = PointerStayed(dpy, c.w, x, y);
    for (double a = M_PI / 2; held && stayed && Clock::now() < end; a += 0.05) {
        x = (int)(cx + r * std::cos(a));
        y = (int)(cy + r * std::sin(a));
        realwin::MoveTo(dpy, c.w, x, y);
        shown->Take();
        usleep(kPointerMoveMicroseconds);
        stayed = PointerStayed(dpy, c.w, x, y);
    }
    shown->Take();
    const ThreadTimes cpu_after = TakeThreadTimes(c.pid);
    *cpu_seconds = SecondsBetween(cpu_before, cpu_after);
    *main_seconds = SecondsBetween(cpu_before, cpu_after, c.pid);
    realwin::Button(dpy, false);
    if (!stayed) return kPointerTaken;
    return held ? nullptr : "the press picked up no card";
}

enum BesideFigure { BESIDE_START, BESIDE_STILL_TABLE, BESIDE_DRAG, BESIDE_DEALS };
const int kBesideDeals = 200;
const double kBesideSeconds = 10.0;
// A still table is measured longer: it does little, once a second.
const double kStillSeconds = 30.0;
// Damage reports closer together than this are one shown frame.
const long kFrameBurstMs = 4;

// One program's round of a figure: its values by name, or false with the
// trouble.
using BesideValues = std::map<std::string, std::vector<double>>;

// The private memory and where it is, when it is taken: what grows between
// the figures shows in which part. Each look adds a value to its figures.
void PrivateMemoryLook(pid_t pid, const std::string& figure, const std::string& when, BesideValues* v) {
    const double all = vbench::PrivateMiB(pid);
    if (all <= 0) return;  // the program is gone
    (*v)[figure].push_back(all);
    const vbench::PrivateParts parts = vbench::PrivatePartsMiB(pid);
    (*v)["private, " + when + ": heap"].push_back(parts.heap);
    (*v)["private, " + when + ": other anonymous"].push_back(parts.anonymous);
    (*v)["private, " + when + ": mapped files"].push_back(parts.files);
}

// A program's private memory may step within a second of a point (a pool
// given back, a burst of loading): it is looked at five times, half a second
// apart, from a second before the point to a second after it.
const int kMemoryLooks = 5;
Clock::time_point MemoryLookTime(Clock::time_point point, int look) {
    return point + std::chrono::milliseconds(500 * look - 1000);
}
void PrivateMemoryAround(pid_t pid, const std::string& figure, const std::string& when, BesideValues* v) {
    const Clock::time_point point = Clock::now() + std::chrono::seconds(1);
    for (int look = 0; look < kMemoryLooks; look++) {
        std::this_thread::sleep_until(MemoryLookTime(point, look));
        PrivateMemoryLook(pid, figure, when, v);
    }
}

// The processor time at 5 s; the memory from 4 s to 6 s.
bool StartFigures(Display*, Contender& c, BesideValues* v, std::string*) {
    const Clock::time_point five = c.started + std::chrono::seconds(5);
    for (int look = 0; look < kMemoryLooks; look++) {
        std::this_thread::sleep_until(MemoryLookTime(five, look));
        if (look == kMemoryLooks / 2) {
            const double all = ProcessorSeconds(c.pid), main_thread = MainThreadSeconds(c.pid);
            (*v)["CPU in the first 5 s"] = {all};
            (*v)["CPU in the first 5 s: main thread"] = {main_thread};
            (*v)["CPU in the first 5 s: other threads"] = {all - main_thread};
        }
        PrivateMemoryLook(c.pid, "private memory 5 s after start", "5 s after start", v);
    }
    return true;
}

// The game shows its wall clock; a peer's game clock starts with the first
// move, made here as a card turned from the stock.
bool StillTableFigures(Display* dpy, Contender& c, BesideValues* v, std::string* trouble) {
    XWindowAttributes at;
    if (!ContenderToTable(dpy, c) || !XGetWindowAttributes(dpy, c.w, &at)) return (*trouble = "no dealt table"), false;
    if (!c.game) {
        ClickAt(dpy, c.w, (int)(c.places->stock_x * at.width), (int)(c.places->stock_y * at.height));
        realwin::MoveTo(dpy, c.w, 2, at.height - 2);
    }
    sleep(5);  // the deal lands
    const ThreadTimes before = TakeThreadTimes(c.pid);
    realwin::Pause(kStillSeconds);
    const ThreadTimes after = TakeThreadTimes(c.pid);
    const double all = SecondsBetween(before, after), main_thread = SecondsBetween(before, after, c.pid);
    (*v)["a still dealt table, % of a core"] = {all / kStillSeconds * 100.0};
    (*v)["a still dealt table: main thread, % of a core"] = {main_thread / kStillSeconds * 100.0};
    (*v)["a still dealt table: other threads, % of a core"] = {(all - main_thread) / kStillSeconds * 100.0};
    return true;
}

bool DragFigures(Display* dpy, Contender& c, BesideValues* v, std::string* trouble) {
    if (!ContenderToTable(dpy, c)) return (*trouble = "no dealt table"), false;
    sleep(3);
    FrameCounter shown(dpy, c.w, kFrameBurstMs);
    double cpu = 0, main_thread = 0;
    if (!shown.Works()) return (*trouble = "no frames reported by the display"), false;
    if (const char* why = DragCardRound(dpy, c, kBesideSeconds, &shown, &cpu, &main_thread))
        return (*trouble = why), false;
    (*v)["a card dragged, % of a core"] = {cpu / kBesideSeconds * 100.0};
    if (shown.frames > 0) {
        (*v)["CPU a shown drag frame"] = {cpu * 1000.0 / (double)shown.frames};
        (*v)["CPU a shown drag frame: main thread"] = {main_thread * 1000.0 / (double)shown.frames};
        (*v)["CPU a shown drag frame: other threads"] = {(cpu - main_thread) * 1000.0 / (double)shown.frames};
    }
    (*v)["drag frames shown a second"] = {(double)shown.frames / kBesideSeconds};
    return true;
}

bool DealsFigures(Display* dpy, Contender& c, BesideValues* v, std::string* trouble) {
    XWindowAttributes at;
    if (!ContenderToTable(dpy, c) || !XGetWindowAttributes(dpy, c.w, &at)) return (*trouble = "no dealt table"), false;
    // Memory is looked at on a table at rest, each program's deal landed
    // (the game's cards fly to their places; a peer's are there at once).
    sleep(5);
    PrivateMemoryAround(c.pid, "private memory, a dealt table", "a dealt table", v);
    for (int i = 1; i <= kBesideDeals; i++) {
        const std::vector<unsigned long> before = realwin::Frame(dpy, c.w, at.width, at.height);
        // A new deal in each of them; a program busy with the deal before
        // may miss the key, which is pressed once more.
        bool shown = false;
        for (int attempt = 0; attempt < 2 && !shown; attempt++) {
            PressKey(dpy, c.w, XK_n, true);
            shown = NewDealShown(dpy, c.w, at, before);
        }
        if (!shown) return (*trouble = "deal " + std::to_string(i) + " did not show"), false;
        if (i == 50 && PictureSettled(dpy, c.w, 10.0))
            (*v)["private memory after 50 deals"].push_back(vbench::PrivateMiB(c.pid));
    }
    PictureSettled(dpy, c.w, 10.0);
    PrivateMemoryAround(c.pid, "private memory after 200 deals", "after 200 deals", v);
    return true;
}

using BesideRound = bool (*)(Display*, Contender&, BesideValues*, std::string*);
struct BesideCase {
    BesideFigure figure;
    const char* name;
    int rounds;
    BesideRound round;
};
const BesideCase kBesideCases[] = {
    {BESIDE_START, "start", 3, StartFigures},
    {BESIDE_STILL_TABLE, "still table with its clock", 3, StillTableFigures},
    {BESIDE_DRAG, "drag", 3, DragFigures},
    {BESIDE_DEALS, "deals", 1, DealsFigures},
};

// How each figure is printed, whose figure its goal is set against, and the
// figures of its parts (with their labels) that show where a missed goal's
// distance lies.
struct BesidePartName {
    const char* figure;
    const char* label;
};
struct BesideFigureFormat {
    const char* figure;
    const char* unit;
    const char* format;
    vbench::GoalPeer goal;
    std::vector<BesidePartName> parts;
};
const BesideFigureFormat kBesideFormats[] = {
    {"CPU in the first 5 s", "s", "%.2f", vbench::GoalPeer::kLower,
     {{"CPU in the first 5 s: main thread", "main thread"}, {"CPU in the first 5 s: other threads", "other threads"}}},
    {"CPU in the first 5 s: main thread", "s", "%.2f", vbench::GoalPeer::kNone, {}},
    {"CPU in the first 5 s: other threads", "s", "%.2f", vbench::GoalPeer::kNone, {}},
    {"private memory 5 s after start", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot,
     {{"private, 5 s after start: heap", "heap"},
      {"private, 5 s after start: other anonymous", "other anonymous"},
      {"private, 5 s after start: mapped files", "mapped files"}}},
    {"a still dealt table, % of a core", "%", "%.2f", vbench::GoalPeer::kAisleRiot,
     {{"a still dealt table: main thread, % of a core", "main thread"},
      {"a still dealt table: other threads, % of a core", "other threads"}}},
    {"a still dealt table: main thread, % of a core", "%", "%.2f", vbench::GoalPeer::kNone, {}},
    {"a still dealt table: other threads, % of a core", "%", "%.2f", vbench::GoalPeer::kNone, {}},
    {"a card dragged, % of a core", "%", "%.1f", vbench::GoalPeer::kLower,
     {{"drag frames shown a second", "frames shown a second"}, {"CPU a shown drag frame", "CPU a shown frame"}}},
    {"CPU a shown drag frame", "ms", "%.2f", vbench::GoalPeer::kLower,
     {{"CPU a shown drag frame: main thread", "main thread"},
      {"CPU a shown drag frame: other threads", "other threads"}}},
    {"CPU a shown drag frame: main thread", "ms", "%.2f", vbench::GoalPeer::kNone, {}},
    {"CPU a shown drag frame: other threads", "ms", "%.2f", vbench::GoalPeer::kNone, {}},
    {"drag frames shown a second", "frames/s", "%.0f", vbench::GoalPeer::kNone, {}},
    {"private memory, a dealt table", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot,
     {{"private, a dealt table: heap", "heap"},
      {"private, a dealt table: other anonymous", "other anonymous"},
      {"private, a dealt table: mapped files", "mapped files"}}},
    {"private memory after 50 deals", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot, {}},
    {"private memory after 200 deals", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot,
     {{"private, after 200 deals: heap", "heap"},
      {"private, after 200 deals: other anonymous", "other anonymous"},
      {"private, after 200 deals: mapped files", "mapped files"}}},
    {"private, 5 s after start: heap", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, 5 s after start: other anonymous", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, 5 s after start: mapped files", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, a dealt table: heap", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, a dealt table: other anonymous", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, a dealt table: mapped files", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, after 200 deals: heap", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, after 200 deals: other anonymous", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
    {"private, after 200 deals: mapped files", "MiB", "%.1f", vbench::GoalPeer::kNone, {}},
};

// The format a figure is printed in.
const BesideFigureFormat* FormatOf(const std::string& figure) {
    for (const BesideFigureFormat& f : kBesideFormats)
        if (figure == f.figure) return &f;
    return nullptr;
}

// The programs measured: the game, then each peer installed.
std::vector<Contender> Contenders(std::map<std::string, std::string>* not_installed) {
    std::vector<Contender> all(1);
    all[0].places = &kGamePlaces;
    all[0].game = true;
    for (const vbench::PeerProgram& peer : vbench::PeerPrograms()) {
        if (access(peer.path, X_OK) != 0) {
            (*not_installed)[peer.name] = "not installed (scripts/setup bench)";
            continue;
        }
        all.emplace_back();
        all.back().places = &peer;
    }
    return all;
}

// One round of a figure for each program in turn. A program with trouble
// keeps its trouble; a peer whose start failed is not started again.
void BesideRoundOfAll(Display* dpy, const BenchHome& home, const BesideCase& fig, std::vector<Contender>& all,
                      std::map<std::string, std::map<std::string, vbench::Measured>>* results,
                      std::map<std::string, std::string>* trouble, std::map<std::string, std::string>* sizes) {
    for (Contender& c : all) {
        if (!c.game && trouble->count(c.Name()) && (*trouble)[c.Name()] != "") continue;
        std::string why;
        BesideValues values;
        if (StartContender(dpy, home, &c, &why)) {
            XWindowAttributes at;
            if (XGetWindowAttributes(dpy, c.w, &at))
                (*sizes)[c.Name()] = std::to_string(at.width) + "x" + std::to_string(at.height);
            if (!fig.round(dpy, c, &values, &why)) values.clear();
        }
        EndContender(dpy, &c);
        if (!why.empty()) (*trouble)[c.Name()] = why;
        for (const auto& [figure, looks] : values) {
            std::vector<double>& all_values = (*results)[figure][c.Name()].values;
            all_values.insert(all_values.end(), looks.begin(), looks.end());
        }
    }
}

// The figures of one case for the game and the peers, round by round: a
// returning player's start (power saving on, no start-up dialog), a still
// dealt table with the game's wall clock shown, a card dragged, and the
// deals in a row. A peer that could not do its part is named with its
// trouble and has no ratio; the game's trouble fails the benchmark. Each
// processor figure is printed split between the program's main thread and
// its other threads (the software renderer's drawing threads among them),
// each memory figure between the heap, other anonymous memory and mapped
// files: where the distance to a goal lies in that run. Whole frames at
// 1920 x 1080, which have no peer, are bench_GameBoard's BM_WholeFrames.
void BM_BesideThePeers(benchmark::State& state) {
    const BesideCase& fig = kBesideCases[state.range(0)];
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    vbench::SessionBus bus;
    BenchHome home;
    if (!SavePlayer(true, fig.figure == BESIDE_STILL_TABLE)) {
        state.SkipWithError("the player could not be made");
        XCloseDisplay(dpy);
        return;
    }
    std::map<std::string, std::string> trouble, sizes;
    std::vector<Contender> all = Contenders(&trouble);
    std::map<std::string, std::map<std::string, vbench::Measured>> results;
    double load = 0;
    for (auto _ : state)
        for (int r = 0; r < fig.rounds; r++) {
            load += vbench::LoadAverage() / fig.rounds;
            BesideRoundOfAll(dpy, home, fig, all, &results, &trouble, &sizes);
        }
    if (!bus.works) trouble["session bus"] = "none could be started";
    std::string label = fig.name;
    for (const auto& [name, size] : sizes) label += ", " + name + " " + size;
    for (const auto& [name, why] : trouble) label += "; " + name + ": " + why;
    state.SetLabel(label);
    for (const BesideFigureFormat& f : kBesideFormats) {
        if (!results.count(f.figure)) continue;
        std::map<std::string, vbench::Measured>& row = results[f.figure];
        for (const auto& [name, why] : trouble) row[name].trouble = why;
        std::vector<vbench::BesidePart> parts;
        for (const BesidePartName& part : f.parts) {
            const BesideFigureFormat* format = FormatOf(part.figure);
            if (format && results.count(part.figure))
                parts.push_back({part.label, format->unit, format->format, &results[part.figure]});
        }
        vbench::ReportBeside("BM_BesideThePeers", f.figure, f.unit, f.format, row, f.goal, load, parts);
    }
    if (trouble.count("Vellamy")) state.SkipWithError(("Vellamy: " + trouble["Vellamy"]).c_str());
    XCloseDisplay(dpy);
}
BENCHMARK(BM_BesideThePeers)
    ->DenseRange(BESIDE_START, BESIDE_DEALS)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], kBareWindowArgument) == 0) return BareGLWindow();
    if (argc == 3 && strcmp(argv[1], kSavePlayerArgument) == 0 && strlen(argv[2]) == 4)
        return SavePlayerHere(argv[2][0] == '1', argv[2][1] == '1', argv[2][2] == '1', argv[2][3] == '1');
    return vbench::RunAndReport(argc, argv);
}
