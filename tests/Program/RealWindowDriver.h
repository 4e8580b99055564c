// Driving the game program under the X display with real input: its window's
// pixels read back, the pointer and keys sent through the XTest extension,
// waits measured on the steady clock. Include after the test framework's
// headers (X's macros clash with its names).
#pragma once
#include <dirent.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Engine/EngWindow.h"
#include "GLTestWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#undef None

extern char** environ;

namespace realwin {

// Waits for a condition of another process: polls every 20 ms, at most
// `seconds` on the clock (a condition may itself take a while to check).
template <class F>
bool WaitFor(F done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        usleep(20000);
    }
    return done();
}

// Where the program draws the points of its 640 x 480 space in a window of
// width x height pixels: at one scale, centred.
struct VirtualPlace {
    float scale = 1, left = 0, top = 0;
    VirtualPlace(int width, int height) { EngWindowVirtualFit(width, height, &scale, &left, &top); }
    int X(float x) const { return (int)(left + x * scale); }
    int Y(float y) const { return (int)(top + y * scale); }
};

// Lets at least `seconds` pass on the clock.
inline void Pause(double seconds) {
    WaitFor([] { return false; }, seconds);
}

inline unsigned long Pixel(Display* dpy, Window w, int x, int y) {
    XImage* image = XGetImage(dpy, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p;
}

// The window's pixels as the X server holds them: through shared memory
// where the server offers it (a quarter of the time of a copy through the
// connection, which a test looking many times a second spends mostly in),
// else through the connection. Null when the window cannot be read.
class WindowImage {
public:
    WindowImage(Display* dpy, Window w, int width, int height) {
        XWindowAttributes at;
        if (XShmQueryExtension(dpy) && XGetWindowAttributes(dpy, w, &at)) ShmRead(dpy, w, at, width, height);
        if (!image) image = XGetImage(dpy, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    }
    ~WindowImage() {
        if (shm.shmaddr) {
            XShmDetach(dpy_, &shm);
            XSync(dpy_, False);
            shmdt(shm.shmaddr);
            image->data = nullptr;
        }
        if (image) XDestroyImage(image);
    }
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;
    XImage* image = nullptr;

private:
    void ShmRead(Display* dpy, Window w, const XWindowAttributes& at, int width, int height) {
        image = XShmCreateImage(dpy, at.visual, (unsigned)at.depth, ZPixmap, nullptr, &shm, (unsigned)width,
                                (unsigned)height);
        if (!image) return;
        shm.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)height, IPC_CREAT | 0600);
        void* addr = shm.shmid >= 0 ? shmat(shm.shmid, nullptr, 0) : (void*)-1;
        bool read = false;
        if (addr != (void*)-1) {
            shm.shmaddr = image->data = static_cast<char*>(addr);
            shm.readOnly = False;
            dpy_ = dpy;
            read = XShmAttach(dpy, &shm) && XShmGetImage(dpy, w, image, 0, 0, AllPlanes);
        }
        // The image's reply came after the server attached: the segment goes
        // once both sides let it go.
        if (shm.shmid >= 0) shmctl(shm.shmid, IPC_RMID, nullptr);
        if (read) return;
        if (shm.shmaddr) {
            XShmDetach(dpy, &shm);
            XSync(dpy, False);
            shmdt(shm.shmaddr);
            shm.shmaddr = nullptr;
        }
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
    XShmSegmentInfo shm{};
    Display* dpy_ = nullptr;
};

// The window's pixels, row by row (empty when it cannot be read).
inline std::vector<unsigned long> Frame(Display* dpy, Window w, int width, int height) {
    std::vector<unsigned long> out;
    WindowImage read(dpy, w, width, height);
    XImage* image = read.image;
    if (!image) return out;
    out.resize((size_t)width * (size_t)height);
    unsigned long* to = out.data();
    // The display's usual 32-bit pixels in this machine's byte order are read
    // as they lie (a call per pixel took over a quarter of a look's time).
    const int host_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == host_order;
    for (int y = 0; y < height; y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(image->data + (size_t)y * image->bytes_per_line);
        for (int x = 0; x < width; x++) *to++ = (direct ? row[x] : XGetPixel(image, x, y)) & 0xffffff;
    }
    return out;
}

// A new player's board: a dark green background around the table.
inline bool IsBackground(unsigned long p) {
    const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
    return std::abs(r - 13) <= 3 && std::abs(g - 21) <= 3 && std::abs(b - 17) <= 3;
}

inline int Changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

// A rectangle of window pixels, right and bottom edges excluded.
struct Area {
    int x0, y0, x1, y1;
};

// Pixels that differ between two frames `width` wide inside the area.
inline int ChangedIn(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, int width,
                     Area r) {
    if (a.empty() || a.size() != b.size()) return -1;
    const int height = (int)(a.size() / (size_t)width);
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(height, r.y1); y++)
        for (int x = std::max(0, r.x0); x < std::min(width, r.x1); x++)
            n += a[(size_t)y * width + x] != b[(size_t)y * width + x];
    return n;
}

// The pixels of an area of a frame `width` wide, row by row.
inline std::vector<unsigned long> Crop(const std::vector<unsigned long>& f, int width, Area r) {
    std::vector<unsigned long> out;
    const int height = f.empty() ? 0 : (int)(f.size() / (size_t)width);
    if (std::max(0, r.x0) >= std::min(width, r.x1)) return out;
    for (int y = std::max(0, r.y0); y < std::min(height, r.y1); y++)
        out.insert(out.end(), f.begin() + (long)y * width + std::max(0, r.x0),
                   f.begin() + (long)y * width + std::min(width, r.x1));
    return out;
}

// Waits until `readings` readings of the pixels `read` gives, `gap` seconds
// apart, agree, and gives them in *out (the look is made again until they
// do, at most `seconds` on the clock).
inline bool WaitForStill(const std::function<std::vector<unsigned long>()>& read, double gap, int readings,
                         std::vector<unsigned long>* out, double seconds = 60.0) {
    return WaitFor([&] {
        std::vector<unsigned long> first = read();
        bool same = !first.empty();
        for (int i = 1; i < readings && same; i++) {
            Pause(gap);
            same = read() == first;
        }
        if (same) *out = first;
        return same;
    }, seconds);
}

// The processor time a process's threads have had or waited for, in
// seconds, from the scheduler's account of each thread (time on a processor
// plus time waiting in its queue): a program drawing wants a processor all
// the while, one at rest sleeps. Negative when the process cannot be read.
inline double ProcessorDemand(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    double total = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        FILE* f = fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r");
        unsigned long long on = 0, waiting = 0;
        if (f && fscanf(f, "%llu %llu", &on, &waiting) == 2) total += (double)(on + waiting) / 1e9;
        if (f) fclose(f);
    }
    closedir(d);
    return total;
}

// The environment for the program a test starts, with the leak check at its
// exit off: under a loaded machine LeakSanitizer's thread-stopping tracer can
// crash while the driver's worker threads end, failing a run that went
// right. The program's parts are leak-checked by their own tests.
inline std::vector<std::string> ProgramEnvironment() {
    std::vector<std::string> env;
    bool have_asan = false;
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        // The program draws with the renderer's own threads, as a player's does.
        if (v.rfind("LP_NUM_THREADS=", 0) == 0) continue;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0) {
            v += ":detect_leaks=0";
            have_asan = true;
        }
        env.push_back(v);
    }
    if (!have_asan) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

// Moves the X pointer to window pixel (x, y).
inline void MoveTo(Display* dpy, Window w, int x, int y) {
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(dpy, -1, root_x, root_y, 0);
    XSync(dpy, False);
}

inline void Button(Display* dpy, bool down) {
    XTestFakeButtonEvent(dpy, 1, down ? True : False, 0);
    XSync(dpy, False);
}

// What a drag waits for before each of its steps. The game finds what lies
// under the pointer as it ticks and reads the button once a tick, where the
// pointer then is; the program takes the pointer's moves as they come but
// at most one button or key event a pass. So the press comes once the
// program has had time to tick with the pointer at its place, and the
// pointer is parked only once the release has had time to be taken where
// it was let go. A drag's moves come once the press was taken (the screen
// shows it, or a pause has passed) and its release once they were (the
// same). A click has no moves: its release is taken in a pass after its
// press's, however close they come, and is sent at once.
struct DragWaits {
    std::function<bool()> pressed;  // the screen shows the press was taken
    std::function<bool()> arrived;  // the screen shows the pointer at the end
    double limit = 30.0;            // the longest wait for either, in seconds
    double pause = 0.5;             // a drag's pause when there is nothing to watch
    bool park = true;               // the pointer parked once the release was taken
};

// Presses the first button at window pixel a, moves to b in steps and
// releases it there.
inline void DragAt(Display* dpy, Window w, int ax, int ay, int bx, int by, const DragWaits& waits = DragWaits()) {
    vtest::HoldInput();
    const bool drag = ax != bx || ay != by;
    const auto wait = [&](const std::function<bool()>& done) {
        if (done)
            WaitFor(done, waits.limit);
        else if (drag)
            Pause(waits.pause);
    };
    // A window manager gives the keyboard focus to a window clicked; the
    // test display has none, and the windows other tests open meanwhile can
    // take the focus, which pauses a game in play.
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    MoveTo(dpy, w, ax, ay);
    Pause(0.1);
    Button(dpy, true);
    wait(waits.pressed);
    for (int step = 1; step <= 10 && drag; step++) {
        Pause(0.03);
        MoveTo(dpy, w, ax + (bx - ax) * step / 10, ay + (by - ay) * step / 10);
    }
    wait(waits.arrived);
    Button(dpy, false);
    // Out of the way of the other tests' windows once the program has had
    // time to take the release where it was let go.
    if (!waits.park) return;
    Pause(0.3);
    vtest::ParkPointer();
}

// Moves the X pointer to window pixel (x, y) and clicks the first button,
// held until `pressed` holds (or a pause passed).
inline void ClickAt(Display* dpy, Window w, int x, int y, std::function<bool()> pressed = nullptr) {
    DragWaits waits;
    waits.pressed = std::move(pressed);
    DragAt(dpy, w, x, y, x, y, waits);
}

// Presses a key with the modifiers held through the X server, the window
// holding the keyboard focus.
inline void PressKey(Display* dpy, Window w, KeySym key, bool control = false, bool shift = false) {
    vtest::HoldInput();
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    const KeyCode control_key = XKeysymToKeycode(dpy, XK_Control_L), shift_key = XKeysymToKeycode(dpy, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(dpy, key);
    if (control) XTestFakeKeyEvent(dpy, control_key, True, 0);
    if (shift) XTestFakeKeyEvent(dpy, shift_key, True, 0);
    XTestFakeKeyEvent(dpy, code, True, 0);
    XTestFakeKeyEvent(dpy, code, False, 0);
    if (shift) XTestFakeKeyEvent(dpy, shift_key, False, 0);
    if (control) XTestFakeKeyEvent(dpy, control_key, False, 0);
    XSync(dpy, False);
}

// Types the keys one by one through the X server, the window holding the
// keyboard focus (the program takes one key event a pass: none is lost).
inline void TypeKeys(Display* dpy, Window w, const std::vector<KeySym>& keys) {
    vtest::HoldInput();
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    for (KeySym key : keys) {
        const KeyCode code = XKeysymToKeycode(dpy, key);
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
    }
    XSync(dpy, False);
}

// The middle of a window `width` x `height`, where the popups open (clear
// of the main menu's throbbing title).
inline Area Middle(int width, int height) {
    return {width * 3 / 10, height * 3 / 10, width * 7 / 10, height * 7 / 10};
}

// Deals a number of the solitaire the main menu's game panel shows, as a
// player does: a click on the panel's deal number opens its entry, the
// number typed and Return show the note, and its OK deals that number. ""
// once the table shows, else what did not come.
inline std::string DealByNumber(Display* dpy, Window w, int width, int height, unsigned deal) {
    const VirtualPlace v(width, height);
    // "GameNum" of the panel, at its 640 x 480 place in the window.
    const int num_x = v.X(278.66f + 87.61f / 2), num_y = v.Y(385.87f + 12);
    const Area mid = Middle(width, height);
    auto middle = [&] { return Crop(Frame(dpy, w, width, height), width, mid); };
    auto table = [&] { return IsBackground(Pixel(dpy, w, 2, height / 2)); };
    std::vector<unsigned long> menu;
    if (!WaitFor([&] {
            return WaitForStill(middle, 0.3, 2, &menu, 10.0) &&
                   Changed(menu, std::vector<unsigned long>(menu.size(), 0)) > 1000;
        }, 60.0))
        return "the main menu never settled";
    bool entry_open = false;
    for (int attempt = 0; attempt < 5 && !entry_open; attempt++) {
        ClickAt(dpy, w, num_x, num_y);
        entry_open = WaitFor([&] { return Changed(menu, middle()) > 2000; }, 10.0);
    }
    if (!entry_open) return "no deal-number entry opened";
    std::vector<KeySym> digits;
    for (char c : std::to_string(deal)) digits.push_back(XK_0 + (KeySym)(c - '0'));
    TypeKeys(dpy, w, digits);
    std::vector<unsigned long> typed;
    if (!WaitForStill(middle, 0.3, 2, &typed, 30.0)) return "the typed number never settled";
    // Return takes the number and shows the note (pressed again when a
    // loaded machine lost it; a second press on the note deals at once).
    bool dealt = false, noted = false;
    for (int attempt = 0; attempt < 3 && !noted && !dealt; attempt++) {
        TypeKeys(dpy, w, {XK_Return});
        WaitFor([&] {
            dealt = table();
            noted = !dealt && Changed(typed, middle()) > 200;
            return dealt || noted;
        }, 20.0);
    }
    if (!noted && !dealt) return "no note after the number";
    // The note's OK, in the middle of the window below its text, once the
    // note is drawn whole.
    std::vector<unsigned long> note;
    if (!dealt) WaitForStill(middle, 0.3, 2, &note, 20.0);
    for (int attempt = 0; attempt < 3 && !dealt; attempt++) {
        ClickAt(dpy, w, width / 2, height * 336 / 600);
        dealt = WaitFor(table, 20.0);
    }
    return dealt ? "" : "the table never showed";
}

}  // namespace realwin
