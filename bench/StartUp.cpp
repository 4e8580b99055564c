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
#include <functional>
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
#include "bench/BenchProc.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <X11/extensions/Xdamage.h>

#include "tests/Program/RealWindowDriver.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/RendererThreads.h"
#include "tests/support/XWindowFind.h"
#include "bench/BenchPeers.h"
#include "bench/BenchXServer.h"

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

using vbench::MainThreadSeconds;
using vbench::ProcessorSeconds;
using vbench::SecondsBetween;
using vbench::StatusMB;
using vbench::TakeThreadTimes;
using vbench::ThreadTimes;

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

// Starts the program with these start-up settings (none: a first start);
// -1 when it could not be started.
pid_t SpawnProgram(const BenchHome& home, const std::string& settings) {
    const std::string file = home.settings + "/Resolution.dat";
    if (settings.empty())
        std::filesystem::remove(file);
    else
        std::ofstream(file, std::ios::binary) << settings;
    char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Starts the program as above, which shows the start-up dialog when it has
// no settings, and waits (at most 60 s) for its first drawn frame or the
// dialog; the window is 0 when none came.
pid_t StartProgram(Display* dpy, const BenchHome& home, const std::string& settings, Window* w) {
    *w = 0;
    const pid_t pid = SpawnProgram(home, settings);
    if (pid < 0) return -1;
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

// The machine's load average as the benchmark starts, for its label.
std::string LoadAverageLabel() { return vbench::LoadAverageText(vbench::LoadAverage()); }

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

// A player in the HOME's settings folder, made as the new player's screen
// of the started program makes one (a window and its device, the English
// texts), who has played every solitaire (no first game offers its
// tutorial); always loaded (the program opens on the main menu) or not (it
// opens on the players' screen); with card sounds off and the wall clock's
// panel shown or not, or both as a new player has them. The start-up
// settings then name the player.
// A player's first minutes differ: `first_games` leaves every solitaire
// unplayed (the first deal offers its tutorial), `lost_country` names a
// country the program no longer lists (it asks for the country again).
struct PlayerMade {
    const char* name = "Player";
    bool always_loaded = false, wall_clock = false, first_games = false, lost_country = false;
    bool as_a_new_player = false;
};

// Runs as this program started again with kSavePlayerArgument, the flags
// and the name (see SavePlayer).
const char* const kSavePlayerArgument = "--save-player";
int SavePlayerHere(const PlayerMade& made) {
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
        Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        UserClass* user = game.GetUser();
        ok = vtest::StartAsTheProgram(&game, true) && vtest::ArriveAsNewPlayer(&game, made.name, "England");
        if (made.always_loaded) user->AlwaysLoadCurrentUser();
        if (!made.first_games)
            for (UserGameOptionsGame& g : user->game_options.games) g.games_counted = 1;
        if (made.lost_country) snprintf(user->info.country, sizeof(user->info.country), "%s", "Atlantis");
        if (!made.as_a_new_player) {
            user->info.card_sounds = 0;
            user->info.show_clock = made.wall_clock ? 1 : 0;
        }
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
bool SavePlayer(const PlayerMade& made) {
    std::string flags;
    for (bool flag : {made.always_loaded, made.wall_clock, made.first_games, made.lost_country, made.as_a_new_player})
        flags += flag ? '1' : '0';
    char* argv[] = {const_cast<char*>("bench_StartUp"), const_cast<char*>(kSavePlayerArgument), flags.data(),
                    const_cast<char*>(made.name), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 1;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
bool SavePlayer(bool always_loaded, bool wall_clock, bool first_games = false, bool lost_country = false) {
    PlayerMade made;
    made.always_loaded = always_loaded;
    made.wall_clock = wall_clock;
    made.first_games = first_games;
    made.lost_country = lost_country;
    return SavePlayer(made);
}

// The start-up settings naming the player (at most 31 letters).
std::string PlayerSettings(char power_saving, const std::string& name = "Player") {
    std::string b = WindowedSettings(power_saving);
    memcpy(&b[306], name.c_str(), std::min<size_t>(name.size(), 31));
    return b;
}

// The same player at a new settings file's window: full screen at the
// display's size, power saving on.
std::string FullScreenPlayerSettings(Display* dpy, const std::string& name = "Player") {
    std::string b = PlayerSettings(1, name);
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
        frames = reports = 0;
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
            reports++;
        }
    }
    Display* dpy;
    Damage damage = 0;
    int event_base = 0;
    long frames = 0, reports = 0;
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
// solitaire programs, measured the same way. They run one after the other
// on an X server of the benchmark's own, each main window filling its
// screen, round by round so that the machine's other work weighs on each
// alike. Every processor figure is printed with the X server's work over
// the same time and without it, every memory figure with the pictures the X
// server keeps for the program and without them: a program that draws
// through the X server has it do part of its work, one that draws in its
// own process does that work itself. Goals are judged with the X server's
// share.

// The game's places on its dealt table (a returning player's Klondike), in
// pixels of the screen (its 640 x 480 screen fills the screen's height,
// centred): the last column's face-up card.
const vbench::PeerProgram kGamePlaces = {
    vbench::kGameName, VELLAMY_PROGRAM, -1, -1, -1, -1, 1392, 475, {1092, 1240, 1388, 1535}, 145, {}, -1, 0};

// The circle every program's held card is dragged round, in pixels of the
// screen: over the felt below the first columns in all of them. Its lowest
// point is felt where no card lies: a card is released there to fly back.
struct DragCircle {
    int x, y, radius;
    int LowX() const { return x; }
    int LowY() const { return y + radius; }
};
const DragCircle kDragCircle = {620, 930, 180};

// The players the game is measured with, both made with the settings a new
// player gets: one as a new player leaves them (the program opens on the
// players' screen), one who asked to be always loaded (it opens on the
// main menu, shown beside the other at the start).
const char* const kPlayerName = "Player";
const char* const kAlwaysLoadedName = "Loaded";
const char* const kAlwaysLoadedColumn = "Vellamy, always loaded";

// A program measured, once started: the game or a peer.
struct Contender {
    const vbench::PeerProgram* places = nullptr;
    std::string name;
    bool game = false, always_loaded = false;
    pid_t pid = -1;
    Window w = 0;
    std::string peer_home;
    Clock::time_point started;
    ThreadTimes xserver_at_start;
};

// The game's settings folder as its players were made, put back before each
// start: every start finds what a returning player's finds, whatever the
// starts before it saved (a game in play, statistics).
class KeptSettings {
public:
    explicit KeptSettings(const BenchHome& home) : home_(home), kept_(home.home + "/kept") {
        std::filesystem::copy(home.settings, kept_, std::filesystem::copy_options::recursive);
    }
    void PutBack() const {
        std::filesystem::remove_all(home_.settings);
        std::filesystem::copy(kept_, home_.settings, std::filesystem::copy_options::recursive);
    }

private:
    const BenchHome& home_;
    std::string kept_;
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

// Starts the program at the size a new player has, without looking at the
// display: the game as a returning player of the HOME (its settings put
// back) full screen with power saving on; a peer in a new HOME. The X
// server's processor time is taken just before.
void SpawnContender(Display* dpy, const vbench::OwnXServer& x, const KeptSettings& kept, const BenchHome& home,
                    Contender* c) {
    c->w = 0;
    if (c->game) kept.PutBack();
    const std::string settings = FullScreenPlayerSettings(dpy, c->always_loaded ? kAlwaysLoadedName : kPlayerName);
    c->xserver_at_start = x.Times();
    c->started = Clock::now();
    c->pid = c->game ? SpawnProgram(home, settings) : vbench::StartPeer(*c->places, &c->peer_home);
}

// The started program's window, drawn: the game's first frame, a peer's
// picture settled. False (with the trouble) when none came within a minute.
bool AwaitWindow(Display* dpy, Contender* c, std::string* trouble) {
    if (c->pid > 0 && c->game) {
        realwin::WaitFor(
            [&] {
                if (!c->w) c->w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", c->pid);
                return c->w && CornerDrawn(dpy, c->w);
            },
            60.0);
    } else if (c->pid > 0) {
        realwin::WaitFor([&] { return (c->w = vbench::ShownWindowOf(dpy, c->pid)) != 0; }, 60.0);
        if (c->w && !PictureSettled(dpy, c->w, 30.0)) c->w = 0;
    }
    if (c->pid < 0)
        *trouble = "could not be started";
    else if (!c->w)
        *trouble = waitpid(c->pid, nullptr, WNOHANG) == c->pid ? "ended at its start" : "showed no window";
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

// From the players' screen to the main menu: its "Continue User" button
// clicked until the screen changes (at most about half a minute).
bool ContinueAsThePlayer(Display* dpy, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at) || !PictureSettled(dpy, w, 30.0)) return false;
    for (int attempt = 0; attempt < 10; attempt++) {
        const std::vector<unsigned long> before = realwin::Frame(dpy, w, at.width, at.height);
        ClickVirtual(dpy, w, 320, 394);
        if (realwin::WaitFor(
                [&] {
                    usleep(100000);
                    return realwin::Changed(before, realwin::Frame(dpy, w, at.width, at.height)) >
                           (int)before.size() / 3;
                },
                3.0))
            return true;
    }
    return false;
}

// To a dealt Klondike table through the program's own input.
bool ContenderToTable(Display* dpy, const Contender& c) {
    if (c.game) return (c.always_loaded || ContinueAsThePlayer(dpy, c.w)) && ToTheTable(dpy, c.w);
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, c.w, &at)) return false;
    if (c.places->open_x >= 0) ClickAt(dpy, c.w, c.places->open_x, c.places->open_y);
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

// What a program and the X server spent over a stretch of time, in
// processor seconds, and the frames the program showed.
struct Spent {
    double program = 0, main_thread = 0, xserver = 0;
    long frames = 0;
};

// The program's and the X server's processor time between two looks.
struct SpentLook {
    ThreadTimes program, xserver;
    static SpentLook Take(const Contender& c, const vbench::OwnXServer& x) {
        return {TakeThreadTimes(c.pid), x.Times()};
    }
};
Spent SpentBetween(const SpentLook& before, const SpentLook& after, long main_thread) {
    Spent s;
    s.program = SecondsBetween(before.program, after.program);
    s.main_thread = SecondsBetween(before.program, after.program, main_thread);
    s.xserver = SecondsBetween(before.xserver, after.xserver);
    return s;
}

// A picture is at rest once no frame has come for this long after its last.
const double kLandedQuietSeconds = 0.5;
// An action no frame follows within this long did nothing seen.
const double kNoFrameSeconds = 10.0;
// A picture still moving after this long is taken as it is.
const double kLongestMoveSeconds = 60.0;

// The action (a key, a click, a release), then the frames the program shows
// until its picture is at rest: what it and the X server spent from the
// action to its last frame (reports of damage to its window). False when no
// frame came.
bool UntilLanded(const Contender& c, const vbench::OwnXServer& x, FrameCounter* shown,
                 const std::function<void()>& action, Spent* spent, double no_frame_seconds = kNoFrameSeconds) {
    shown->Reset();
    const SpentLook before = SpentLook::Take(c, x);
    SpentLook last_frame = before;
    action();
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    long reports = 0;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    for (;;) {
        shown->Take();
        if (shown->reports != reports) {
            reports = shown->reports;
            last_frame = SpentLook::Take(c, x);
            last = Clock::now();
        }
        if (reports ? since(last) >= kLandedQuietSeconds || since(start) >= kLongestMoveSeconds
                    : since(start) >= no_frame_seconds)
            break;
        usleep(2000);
    }
    *spent = SpentBetween(before, last_frame, c.pid);
    spent->frames = shown->frames;
    return reports > 0;
}

// One program's round of a figure: its values by name, or false with the
// trouble.
using BesideValues = std::map<std::string, std::vector<double>>;

// How a figure's rows are named: every processor and memory figure is
// printed with the X server's share, without it, and the share alone.
const char* const kWithX = ", with the X server's share";
const char* const kWithoutX = ", without the X server's share";
const char* const kXShare = ": the X server's share";

// A processor figure's values, scaled (to a share of a core, to ms).
void AddProcessor(BesideValues* v, const std::string& figure, double program, double xserver, double scale) {
    (*v)[figure + kWithX].push_back((program + xserver) * scale);
    (*v)[figure + kWithoutX].push_back(program * scale);
    (*v)[figure + kXShare].push_back(xserver * scale);
}

// A processor figure and the split of the program's time between its main
// thread and its other threads.
void AddSpent(BesideValues* v, const std::string& figure, const Spent& s, double scale) {
    AddProcessor(v, figure, s.program, s.xserver, scale);
    (*v)[figure + ": main thread"].push_back(s.main_thread * scale);
    (*v)[figure + ": other threads"].push_back((s.program - s.main_thread) * scale);
}

// The private memory and where it is, with the pictures the X server keeps
// for the program, now. False when the program is gone.
bool AddMemory(Display* dpy, pid_t pid, const std::string& figure, BesideValues* v, double private_mib = -1) {
    const vbench::PrivateKinds kinds = vbench::PrivateKindsMiB(pid);
    if (kinds.All() <= 0) return false;
    if (private_mib < 0) private_mib = kinds.All();
    const double pixmaps = vbench::OwnXServer::PixmapMiBOf(dpy, pid);
    (*v)[figure + kWithX].push_back(private_mib + pixmaps);
    (*v)[figure + kWithoutX].push_back(private_mib);
    (*v)[figure + kXShare].push_back(pixmaps);
    (*v)[figure + ": dirty"].push_back(kinds.dirty);
    (*v)[figure + ": clean"].push_back(kinds.clean);
    const vbench::PrivateParts parts = vbench::PrivatePartsMiB(pid);
    (*v)[figure + ": heap"].push_back(parts.heap);
    (*v)[figure + ": other anonymous"].push_back(parts.anonymous);
    (*v)[figure + ": mapped files"].push_back(parts.files);
    return true;
}

// A program's private memory may step within a second of a point (a pool
// given back, a burst of loading): it is looked at five times, half a
// second apart, from a second before the point to a second after it, and
// the median taken.
const int kMemoryLooks = 5;
Clock::time_point MemoryLookTime(Clock::time_point point, int look) {
    return point + std::chrono::milliseconds(500 * look - 1000);
}
bool MemoryAround(Display* dpy, pid_t pid, Clock::time_point point, const std::string& figure, BesideValues* v,
                  const std::function<void()>& at_the_point = [] {}) {
    std::vector<double> looks;
    for (int look = 0; look < kMemoryLooks; look++) {
        std::this_thread::sleep_until(MemoryLookTime(point, look));
        if (look == kMemoryLooks / 2) at_the_point();
        looks.push_back(vbench::PrivateMiB(pid));
    }
    return AddMemory(dpy, pid, figure, v, vbench::Measured::MedianOf(looks));
}

// The processor time of the first 5 s (the program's whole, ended threads
// included, and the X server's since just before the start); the memory
// around 5 s. Nothing looks at the display before then.
bool StartFigures(Display* dpy, Contender& c, const vbench::OwnXServer& x, BesideValues* v, std::string* trouble) {
    Spent start;
    const bool alive = MemoryAround(dpy, c.pid, c.started + std::chrono::seconds(5), "private memory 5 s after start",
                                    v, [&] {
                                        start.program = ProcessorSeconds(c.pid);
                                        start.main_thread = MainThreadSeconds(c.pid);
                                        start.xserver = SecondsBetween(c.xserver_at_start, x.Times());
                                    });
    if (!alive) return (*trouble = "ended at its start"), false;
    AddSpent(v, "CPU in the first 5 s", start, 1.0);
    return AwaitWindow(dpy, &c, trouble);
}

const double kStillSeconds = 30.0;

// The game shows its play clock; a peer's game clock starts with the first
// move, made here as a card turned from the stock.
bool StillTableFigures(Display* dpy, Contender& c, const vbench::OwnXServer& x, BesideValues* v,
                       std::string* trouble) {
    XWindowAttributes at;
    if (!ContenderToTable(dpy, c) || !XGetWindowAttributes(dpy, c.w, &at)) return (*trouble = "no dealt table"), false;
    if (!c.game) {
        ClickAt(dpy, c.w, c.places->stock_x, c.places->stock_y);
        realwin::MoveTo(dpy, c.w, 2, at.height - 2);
    }
    sleep(5);  // the deal lands
    const SpentLook before = SpentLook::Take(c, x);
    realwin::Pause(kStillSeconds);
    AddSpent(v, "a still dealt table, % of a core", SpentBetween(before, SpentLook::Take(c, x), c.pid),
             100.0 / kStillSeconds);
    return true;
}

// The first button pressed at a point and the pointer carried to another in
// ten steps, as a player drags a card; the button is left down.
void PressAndCarry(Display* dpy, Window w, int from_x, int from_y, int to_x, int to_y) {
    realwin::MoveTo(dpy, w, from_x, from_y);
    realwin::Pause(0.2);
    realwin::Button(dpy, true);
    for (int step = 1; step <= 10; step++) {
        realwin::Pause(0.03);
        realwin::MoveTo(dpy, w, from_x + (to_x - from_x) * step / 10, from_y + (to_y - from_y) * step / 10);
    }
    realwin::Pause(0.3);
}

// The program's card held at the circle's lowest point, from its place in
// ten steps; false when the felt there looks as it did (no card came).
bool HoldCardAtTheCircle(Display* dpy, const Contender& c, const std::vector<unsigned long>& felt) {
    XSetInputFocus(dpy, c.w, RevertToParent, CurrentTime);
    PressAndCarry(dpy, c.w, c.places->card_x, c.places->card_y, kDragCircle.LowX(), kDragCircle.LowY());
    return PixelsRound(dpy, c.w, kDragCircle.LowX(), kDragCircle.LowY()) != felt;
}

// The held card moved round the circle as the X server's own input for
// `seconds`, a move every 16 ms (a 60 Hz display's pointer), from its
// lowest point back to it; the frames shown and what was spent count from
// the card's first turn.
Spent DragRound(Display* dpy, const Contender& c, const vbench::OwnXServer& x, double seconds, FrameCounter* shown) {
    shown->Reset();
    const SpentLook before = SpentLook::Take(c, x);
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (double a = M_PI / 2; Clock::now() < end; a += 0.05) {
        realwin::MoveTo(dpy, c.w, (int)(kDragCircle.x + kDragCircle.radius * std::cos(a)),
                        (int)(kDragCircle.y + kDragCircle.radius * std::sin(a)));
        shown->Take();
        usleep(kPointerMoveMicroseconds);
    }
    shown->Take();
    Spent s = SpentBetween(before, SpentLook::Take(c, x), c.pid);
    s.frames = shown->frames;
    realwin::MoveTo(dpy, c.w, kDragCircle.LowX(), kDragCircle.LowY());
    realwin::Pause(0.3);
    return s;
}

// The places a released card leaves and comes back to, as they look: the
// felt at the circle's lowest point and the card's own place.
struct ReleaseLooks {
    std::vector<unsigned long> felt, home;
    static ReleaseLooks Take(Display* dpy, const Contender& c) {
        return {PixelsRound(dpy, c.w, kDragCircle.LowX(), kDragCircle.LowY()),
                PixelsRound(dpy, c.w, c.places->card_x, c.places->card_y)};
    }
};

// The card held at the circle's lowest point let go where it cannot go: it
// flies back to its column. What that spent is added; false (with the
// trouble) when no frame came or the card did not come back to its place
// (the felt and the place look as they did before it was picked up).
bool ReleaseToFlyBack(Display* dpy, const Contender& c, const vbench::OwnXServer& x, FrameCounter* shown,
                      const ReleaseLooks& before, BesideValues* v, std::string* trouble) {
    Spent flight;
    if (!UntilLanded(c, x, shown, [&] { realwin::Button(dpy, false); }, &flight))
        return (*trouble = "no frame after a card was released"), false;
    const ReleaseLooks after = ReleaseLooks::Take(dpy, c);
    if (after.felt != before.felt || after.home != before.home)
        return (*trouble = "a released card did not fly back to its place"), false;
    AddSpent(v, "CPU a released card's flight", flight, 1000.0);
    (*v)["frames shown a released card's flight"].push_back((double)flight.frames);
    return true;
}

const double kDragSeconds = 10.0;
// Released cards' flights a round: the drag's card, then cards held anew.
const int kFlightsARound = 5;
// Damage reports closer together than this are one shown frame.
const long kFrameBurstMs = 4;

bool DragFigures(Display* dpy, Contender& c, const vbench::OwnXServer& x, BesideValues* v, std::string* trouble) {
    if (!ContenderToTable(dpy, c)) return (*trouble = "no dealt table"), false;
    sleep(3);
    FrameCounter shown(dpy, c.w, kFrameBurstMs);
    if (!shown.Works()) return (*trouble = "no frames reported by the display"), false;
    const ReleaseLooks before = ReleaseLooks::Take(dpy, c);
    if (!HoldCardAtTheCircle(dpy, c, before.felt)) {
        realwin::Button(dpy, false);
        return (*trouble = "the press picked up no card"), false;
    }
    const Spent drag = DragRound(dpy, c, x, kDragSeconds, &shown);
    AddSpent(v, "a card dragged, % of a core", drag, 100.0 / kDragSeconds);
    if (drag.frames > 0) AddSpent(v, "CPU a shown drag frame", drag, 1000.0 / (double)drag.frames);
    (*v)["drag frames shown a second"].push_back((double)drag.frames / kDragSeconds);
    for (int flight = 0; flight < kFlightsARound; flight++) {
        if (flight > 0 && !HoldCardAtTheCircle(dpy, c, before.felt)) {
            realwin::Button(dpy, false);
            return (*trouble = "the press picked up no card"), false;
        }
        if (!ReleaseToFlyBack(dpy, c, x, &shown, before, v, trouble)) return false;
    }
    return true;
}

const int kBesideDeals = 200;

// New deals in a row through each program's own new-deal key (Ctrl+N in
// all three), each pressed once the deal before has landed: the processor
// time of each deal from its key to its last frame, and of all of them from
// the first key to the last deal landed (the program's ended threads
// included); the memory on the dealt table before, after 50 and after 200.
bool DealsFigures(Display* dpy, Contender& c, const vbench::OwnXServer& x, BesideValues* v, std::string* trouble) {
    if (!ContenderToTable(dpy, c)) return (*trouble = "no dealt table"), false;
    // Memory is looked at on a table at rest, each program's deal landed
    // (the game's cards fly to their places; a peer's are there at once).
    sleep(5);
    MemoryAround(dpy, c.pid, Clock::now() + std::chrono::seconds(1), "private memory, a dealt table", v);
    FrameCounter shown(dpy, c.w, kFrameBurstMs);
    if (!shown.Works()) return (*trouble = "no frames reported by the display"), false;
    const double program_before = ProcessorSeconds(c.pid);
    const ThreadTimes xserver_before = x.Times();
    for (int i = 1; i <= kBesideDeals; i++) {
        // A program busy with the deal before may miss the key: it is
        // pressed once more.
        Spent deal;
        bool dealt = false;
        for (int attempt = 0; attempt < 2 && !dealt; attempt++)
            dealt = UntilLanded(c, x, &shown, [&] { PressKey(dpy, c.w, XK_n, true); }, &deal);
        if (!dealt) return (*trouble = "deal " + std::to_string(i) + " did not show"), false;
        AddSpent(v, "CPU a new deal", deal, 1000.0);
        (*v)["frames shown a new deal"].push_back((double)deal.frames);
        if (i == 50) AddMemory(dpy, c.pid, "private memory after 50 deals", v);
    }
    AddProcessor(v, "CPU of 200 deals in all", ProcessorSeconds(c.pid) - program_before,
                 SecondsBetween(xserver_before, x.Times()), 1.0);
    MemoryAround(dpy, c.pid, Clock::now() + std::chrono::seconds(1), "private memory after 200 deals", v);
    return true;
}

// The four foundations' look: a card played to one changes it.
std::vector<unsigned long> FoundationsLook(Display* dpy, const Contender& c) {
    std::vector<unsigned long> look;
    for (int x : c.places->foundation_x) {
        const std::vector<unsigned long> p = PixelsRound(dpy, c.w, x, c.places->foundation_y);
        look.insert(look.end(), p.begin(), p.end());
    }
    return look;
}

// Clicked until a share of the window's picture changed (a screen or a
// popup came): true once it did, at most `attempts` clicks 3 s apart.
bool ClickUntilChanged(Display* dpy, Window w, float virtual_x, float virtual_y, int share, int attempts) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return false;
    for (int attempt = 0; attempt < attempts; attempt++) {
        const std::vector<unsigned long> before = realwin::Frame(dpy, w, at.width, at.height);
        ClickVirtual(dpy, w, virtual_x, virtual_y);
        if (realwin::WaitFor(
                [&] {
                    usleep(100000);
                    return realwin::Changed(before, realwin::Frame(dpy, w, at.width, at.height)) >
                           (int)before.size() / share;
                },
                3.0))
            return true;
    }
    return false;
}

// The game's deal of that number, through the main menu's "Game #" field
// and its popups (each answered with Return), to the deal landed.
bool GameDealOfNumber(Display* dpy, const Contender& c, unsigned number) {
    if (!c.always_loaded && !ContinueAsThePlayer(dpy, c.w)) return false;
    realwin::Pause(2.0);
    if (!ClickUntilChanged(dpy, c.w, 328, 397, 100, 5)) return false;
    for (const char digit : std::to_string(number)) PressKey(dpy, c.w, XK_0 + (digit - '0'));
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, c.w, &at)) return false;
    for (int answer = 0; answer < 10 && !BoardShown(dpy, c.w, at); answer++) {
        PressKey(dpy, c.w, XK_Return);
        realwin::Pause(2.0);
    }
    realwin::MoveTo(dpy, c.w, 2, at.height / 2);
    return BoardShown(dpy, c.w, at) && PictureSettled(dpy, c.w, 20.0);
}

// Two clicks of the first button at a point, as a player's double-click.
void DoubleClickAt(Display* dpy, Window w, int x, int y) {
    realwin::MoveTo(dpy, w, x, y);
    for (int click = 0; click < 2; click++) {
        realwin::Button(dpy, true);
        usleep(40000);
        realwin::Button(dpy, false);
        usleep(80000);
    }
}

// An action that may do nothing seen is given this long to show a frame.
const double kTryNoFrameSeconds = 1.5;

// The game's deal whose second column's nine of clubs lies on the ace of
// spades: the nine goes on the third column's ten of diamonds.
const unsigned kAutoplayDeal = 91;
const int kNineX = 662, kNineY = 440, kTenX = 808, kTenY = 470;
const char* const kAcePlayed = "CPU an ace played to its foundation";

// The game's autoplay: on deal kAutoplayDeal the nine dragged onto the ten
// and released; the autoplay turns the ace under it up and plays it to a
// foundation. Measured from the release.
bool GameAutoplay(Display* dpy, Contender& c, const vbench::OwnXServer& x, FrameCounter* shown, BesideValues* v,
                  std::string* trouble) {
    if (!GameDealOfNumber(dpy, c, kAutoplayDeal)) return (*trouble = "no deal of its number"), false;
    const std::vector<unsigned long> before = FoundationsLook(dpy, c);
    PressAndCarry(dpy, c.w, kNineX, kNineY, kTenX, kTenY);
    Spent played;
    if (!UntilLanded(c, x, shown, [&] { realwin::Button(dpy, false); }, &played) ||
        FoundationsLook(dpy, c) == before)
        return (*trouble = "the autoplay played no ace"), false;
    AddSpent(v, kAcePlayed, played, 1000.0);
    (*v)["frames shown an ace played to its foundation"].push_back((double)played.frames);
    return true;
}

// A peer's own move of an ace to its foundation: on a deal whose ace the
// peer played itself (its undo, Ctrl+Z, puts it back) or that shows one,
// each column's face-up card is double-clicked in turn until a foundation
// takes a card; new deals until one does.
bool PeerPlaysAnAce(Display* dpy, Contender& c, const vbench::OwnXServer& x, FrameCounter* shown, BesideValues* v,
                    std::string* trouble) {
    if (!ContenderToTable(dpy, c)) return (*trouble = "no dealt table"), false;
    Spent spent;
    for (int deal = 0; deal < 40; deal++) {
        if (deal > 0 && !UntilLanded(c, x, shown, [&] { PressKey(dpy, c.w, XK_n, true); }, &spent))
            return (*trouble = "a deal did not show"), false;
        UntilLanded(c, x, shown, [&] { PressKey(dpy, c.w, XK_z, true); }, &spent, kTryNoFrameSeconds);
        for (int k = 0; k < 7; k++) {
            const std::vector<unsigned long> before = FoundationsLook(dpy, c);
            const int card_y = c.places->column_top + k * c.places->column_step;
            const bool moved = UntilLanded(c, x, shown, [&] { DoubleClickAt(dpy, c.w, c.places->column_x[k], card_y); },
                                           &spent, kTryNoFrameSeconds);
            if (moved && FoundationsLook(dpy, c) != before) {
                AddSpent(v, kAcePlayed, spent, 1000.0);
                (*v)["frames shown an ace played to its foundation"].push_back((double)spent.frames);
                return true;
            }
        }
    }
    return (*trouble = "no ace played to a foundation in 40 deals"), false;
}

bool AutoplayFigures(Display* dpy, Contender& c, const vbench::OwnXServer& x, BesideValues* v,
                     std::string* trouble) {
    FrameCounter shown(dpy, c.w, kFrameBurstMs);
    if (!shown.Works()) return (*trouble = "no frames reported by the display"), false;
    return c.game ? GameAutoplay(dpy, c, x, &shown, v, trouble) : PeerPlaysAnAce(dpy, c, x, &shown, v, trouble);
}

// A case of the comparison: the figures it measures in one program's round,
// how many rounds it makes (starts are repeated until their medians settle),
// and whether the game's always-loaded player is measured beside.
using BesideRound = bool (*)(Display*, Contender&, const vbench::OwnXServer&, BesideValues*, std::string*);
struct BesideCase {
    const char* name;
    int rounds, most_rounds;
    BesideRound round;
    bool measures_the_start, with_always_loaded;
};
enum BesideFigure { BESIDE_START, BESIDE_STILL_TABLE, BESIDE_DRAG, BESIDE_DEALS, BESIDE_AUTOPLAY };
const BesideCase kBesideCases[] = {
    {"start", 5, 15, StartFigures, true, true},
    {"still table with its clock", 3, 3, StillTableFigures, false, false},
    {"drag and released cards", 3, 3, DragFigures, false, false},
    {"deals", 1, 1, DealsFigures, false, false},
    {"an ace played to its foundation", 5, 5, AutoplayFigures, false, false},
};

// How each figure is printed, the goal of its first row and the figures of
// its parts that show where a missed goal's distance lies. A processor or
// memory figure is printed in three rows (with the X server's share,
// without it, the share), each with its parts after it.
enum class Rows { kOne, kWithTheXServer };
struct BesidePartName {
    const char* suffix;
    const char* label;
};
struct BesideFigureFormat {
    const char* figure;
    const char* unit;
    const char* format;
    vbench::GoalPeer goal;
    Rows rows;
    std::vector<BesidePartName> parts;
    double levels_gap = 0;
    bool ratios = true;
};
const std::vector<BesidePartName> kThreadParts = {
    {": main thread", "main thread"}, {": other threads", "other threads"}, {kXShare, "the X server's share"}};
const std::vector<BesidePartName> kMemoryParts = {
    {": heap", "heap"}, {": other anonymous", "other anonymous"}, {": mapped files", "mapped files"},
    {": dirty", "dirty"}, {": clean", "clean"},         {kXShare, "the X server's pixmaps"}};
// Memory that lands on one of two sizes from one start to the next: levels
// at least this far apart (MiB) are told apart.
const double kMemoryLevelsGap = 2.0;
const BesideFigureFormat kBesideFormats[] = {
    {"CPU in the first 5 s", "s", "%.2f", vbench::GoalPeer::kLower, Rows::kWithTheXServer, kThreadParts},
    {"private memory 5 s after start", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kMemoryParts, kMemoryLevelsGap},
    {"starts until the medians settled", "starts", "%.0f", vbench::GoalPeer::kNone, Rows::kOne, {}, 0, false},
    {"a still dealt table, % of a core", "%", "%.2f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kThreadParts},
    {"a card dragged, % of a core", "%", "%.1f", vbench::GoalPeer::kLower, Rows::kWithTheXServer, kThreadParts},
    {"CPU a shown drag frame", "ms", "%.2f", vbench::GoalPeer::kLower, Rows::kWithTheXServer, kThreadParts},
    {"drag frames shown a second", "frames/s", "%.0f", vbench::GoalPeer::kNone, Rows::kOne, {}},
    {"CPU a released card's flight", "ms", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kThreadParts},
    {"frames shown a released card's flight", "frames", "%.0f", vbench::GoalPeer::kNone, Rows::kOne, {}},
    {"CPU a new deal", "ms", "%.1f", vbench::GoalPeer::kKPatience, Rows::kWithTheXServer, kThreadParts},
    {"frames shown a new deal", "frames", "%.0f", vbench::GoalPeer::kNone, Rows::kOne, {}},
    {kAcePlayed, "ms", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer, kThreadParts},
    {"frames shown an ace played to its foundation", "frames", "%.0f", vbench::GoalPeer::kNone, Rows::kOne, {}},
    {"CPU of 200 deals in all", "s", "%.2f", vbench::GoalPeer::kLower, Rows::kWithTheXServer, {}},
    {"private memory, a dealt table", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kMemoryParts, kMemoryLevelsGap},
    {"private memory after 50 deals", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kMemoryParts},
    {"private memory after 200 deals", "MiB", "%.1f", vbench::GoalPeer::kAisleRiot, Rows::kWithTheXServer,
     kMemoryParts},
};

// The programs measured: the game (and its always-loaded player when the
// case has it), then each peer installed.
std::vector<Contender> Contenders(const BesideCase& fig, std::map<std::string, std::string>* not_installed) {
    std::vector<Contender> all;
    for (bool always_loaded : {false, true}) {
        if (always_loaded && !fig.with_always_loaded) continue;
        all.emplace_back();
        all.back().places = &kGamePlaces;
        all.back().game = true;
        all.back().always_loaded = always_loaded;
        all.back().name = always_loaded ? kAlwaysLoadedColumn : vbench::kGameName;
    }
    for (const vbench::PeerProgram& peer : vbench::PeerPrograms()) {
        if (access(peer.path, X_OK) != 0) {
            (*not_installed)[peer.name] = "not installed (scripts/setup bench)";
            continue;
        }
        all.emplace_back();
        all.back().places = &peer;
        all.back().name = peer.name;
    }
    return all;
}

using BesideResults = std::map<std::string, std::map<std::string, vbench::Measured>>;

// One round of a figure for each program in turn, the machine's load taken
// before each. A program with trouble keeps its trouble; a peer whose start
// failed is not started again.
void BesideRoundOfAll(Display* dpy, const vbench::OwnXServer& x, const KeptSettings& kept, const BenchHome& home,
                      const BesideCase& fig, std::vector<Contender>& all, BesideResults* results,
                      std::map<std::string, std::string>* trouble, std::map<std::string, std::string>* sizes,
                      vbench::Measured* load) {
    for (Contender& c : all) {
        if (!c.game && trouble->count(c.name) && (*trouble)[c.name] != "") continue;
        load->values.push_back(vbench::LoadAverage());
        std::string why;
        BesideValues values;
        SpawnContender(dpy, x, kept, home, &c);
        if (fig.measures_the_start || AwaitWindow(dpy, &c, &why)) {
            if (!fig.round(dpy, c, x, &values, &why)) values.clear();
            XWindowAttributes at;
            if (c.w && XGetWindowAttributes(dpy, c.w, &at))
                (*sizes)[c.name] = std::to_string(at.width) + "x" + std::to_string(at.height);
        }
        EndContender(dpy, &c);
        if (!why.empty()) (*trouble)[c.name] = why;
        for (const auto& [figure, looks] : values) {
            std::vector<double>& all_values = (*results)[figure][c.name].values;
            all_values.insert(all_values.end(), looks.begin(), looks.end());
        }
    }
}

// The start's medians have settled when the last start moved no program's
// median of processor time or memory by more than 2 %: the medians that
// have not, named ("AisleRiot's CPU in the first 5 s"), or nothing.
std::string UnsettledMedians(const BesideResults& results) {
    std::string unsettled;
    for (const std::string figure : {"CPU in the first 5 s", "private memory 5 s after start"}) {
        const auto row = results.find(figure + kWithX);
        if (row == results.end()) return figure + " not measured";
        for (const auto& [name, m] : row->second) {
            if (m.values.size() < 2) continue;
            const double all = m.Median();
            const double before = vbench::Measured::MedianOf({m.values.begin(), m.values.end() - 1});
            if (std::abs(all - before) > 0.02 * std::abs(all))
                unsettled += (unsettled.empty() ? "" : ", ") + name + "'s " + figure;
        }
    }
    return unsettled;
}

// Prints a figure's rows with their parts.
void ReportBesideFigure(const BesideFigureFormat& f, BesideResults& results,
                        const std::map<std::string, std::string>& trouble, const vbench::Measured& load, int* order) {
    const std::vector<std::string> rows = f.rows == Rows::kOne ? std::vector<std::string>{f.figure}
                                                               : std::vector<std::string>{std::string(f.figure) + kWithX,
                                                                                          std::string(f.figure) + kWithoutX};
    for (size_t r = 0; r < rows.size(); r++) {
        if (!results.count(rows[r])) continue;
        std::vector<vbench::BesidePart> parts;
        if (r == 0)
            for (const BesidePartName& part : f.parts)
                if (results.count(f.figure + std::string(part.suffix)))
                    parts.push_back({part.label, f.unit, f.format, &results[f.figure + std::string(part.suffix)]});
        std::map<std::string, vbench::Measured>& row = results[rows[r]];
        for (const auto& [name, why] : trouble) row[name].trouble = why;
        const vbench::BesideLine line = {rows[r].c_str(), f.unit,       f.format, r == 0 ? f.goal : vbench::GoalPeer::kNone,
                                         f.levels_gap,   f.ratios};
        vbench::ReportBeside("BM_BesideThePeers", (*order)++, line, row, load, parts);
    }
    for (const BesidePartName& part : f.parts) {
        const std::string name = f.figure + std::string(part.suffix);
        if (!results.count(name)) continue;
        std::map<std::string, vbench::Measured>& row = results[name];
        for (const auto& [program, why] : trouble) row[program].trouble = why;
        const vbench::BesideLine line = {name.c_str(), f.unit, f.format, vbench::GoalPeer::kNone};
        vbench::ReportBeside("BM_BesideThePeers", (*order)++, line, row, load);
    }
}

// The figures of one case for the game and the peers, round by round: a
// returning player's start (power saving on, no start-up dialog), a still
// dealt table with its clock, a card dragged and released cards flying
// back, and deals in a row. A peer that could not do its part is named with
// its trouble and has no ratio; the game's trouble fails the benchmark.
// Whole frames at 1920 x 1080, which have no peer, are bench_GameBoard's
// BM_WholeFrames.
void BM_BesideThePeers(benchmark::State& state) {
    const BesideCase& fig = kBesideCases[state.range(0)];
    vbench::OwnXServer x(vbench::kBesideScreenWidth, vbench::kBesideScreenHeight);
    if (!x.Works()) return state.SkipWithError(("no X server of its own: " + x.Trouble()).c_str());
    Display* dpy = OpenDisplay(state);
    if (!dpy) return;
    vbench::SessionBus bus;
    BenchHome home;
    PlayerMade player, always_loaded;
    player.as_a_new_player = always_loaded.as_a_new_player = always_loaded.always_loaded = true;
    player.name = kPlayerName;
    always_loaded.name = kAlwaysLoadedName;
    if (!SavePlayer(player) || (fig.with_always_loaded && !SavePlayer(always_loaded))) {
        state.SkipWithError("the player could not be made");
        XCloseDisplay(dpy);
        return;
    }
    const KeptSettings kept(home);
    std::map<std::string, std::string> trouble, sizes;
    std::vector<Contender> all = Contenders(fig, &trouble);
    BesideResults results;
    vbench::Measured load;
    int rounds = 0;
    for (auto _ : state)
        while (rounds < fig.most_rounds &&
               (rounds < fig.rounds || (fig.measures_the_start && !UnsettledMedians(results).empty()))) {
            BesideRoundOfAll(dpy, x, kept, home, fig, all, &results, &trouble, &sizes, &load);
            rounds++;
        }
    if (fig.measures_the_start)
        for (const Contender& c : all) {
            const auto& cpu = results["CPU in the first 5 s" + std::string(kWithX)];
            if (cpu.count(c.name))
                results["starts until the medians settled"][c.name].values = {(double)cpu.at(c.name).values.size()};
        }
    if (!bus.works) trouble["session bus"] = "none could be started";
    std::string label = std::string(fig.name) + ", " + std::to_string(rounds) + " rounds";
    if (fig.measures_the_start && !UnsettledMedians(results).empty())
        label += " (not settled: " + UnsettledMedians(results) + ")";
    for (const auto& [name, size] : sizes) label += ", " + name + " " + size;
    for (const auto& [name, why] : trouble) label += "; " + name + ": " + why;
    state.SetLabel(label);
    int order = state.range(0) * 100;
    for (const BesideFigureFormat& f : kBesideFormats) ReportBesideFigure(f, results, trouble, load, &order);
    if (trouble.count(vbench::kGameName))
        state.SkipWithError((std::string(vbench::kGameName) + ": " + trouble[vbench::kGameName]).c_str());
    else if (trouble.count(kAlwaysLoadedColumn))
        state.SkipWithError((std::string(kAlwaysLoadedColumn) + ": " + trouble[kAlwaysLoadedColumn]).c_str());
    XCloseDisplay(dpy);
}
BENCHMARK(BM_BesideThePeers)
    ->DenseRange(BESIDE_START, BESIDE_AUTOPLAY)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], kBareWindowArgument) == 0) return BareGLWindow();
    if (argc == 4 && strcmp(argv[1], kSavePlayerArgument) == 0 && strlen(argv[2]) == 5) {
        const char* flags = argv[2];
        PlayerMade made;
        made.name = argv[3];
        made.always_loaded = flags[0] == '1';
        made.wall_clock = flags[1] == '1';
        made.first_games = flags[2] == '1';
        made.lost_country = flags[3] == '1';
        made.as_a_new_player = flags[4] == '1';
        return SavePlayerHere(made);
    }
    return vbench::RunAndReport(argc, argv);
}
