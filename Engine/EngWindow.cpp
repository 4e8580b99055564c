// The window's logic above the platform: creation order, device creation,
// destruction and re-creation with the program's callbacks, full-screen
// toggle and display changes, activation, window variables and the cursor
// queries. The SDL half is Engine/Platform/Display/EngWindow_LNX.cpp; the input
// messages are in Engine/EngWindowInput.cpp.
#include "Engine/EngWindow.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/EngWindowGraphics.h"

// Runs the life of the single application window: Create registers it in the globals below,
// CreateGraphicsDevice gives it a device, and Destroy undoes both. Size and mode live in those
// globals, which the device creation and the coordinate conversions read, so they must be current
// before either runs. Requests for a new device or display mode are only flagged, then carried out
// by GetWindowEvents before it reads an event. While a rebuild runs, recreating_device or
// recreating_window is set; activation and minimise messages are then ignored, and a whole-window
// rebuild also skips the program's device init and exit callbacks.
EngWindow* eng_main_window = nullptr;
EngWindowDevice* eng_main_window_device = nullptr;
int eng_main_window_width = 640, eng_main_window_height = 480;
int eng_main_window_bitdepth = 0, eng_main_window_frequency = 0;
char eng_main_window_windowed = 1;
int eng_main_window_aa = 0, eng_main_window_ms_type = 0, eng_main_window_ms_quality = 0;
// Derived from the window size by UpdateWindowVariables. Code that writes the width or height
// directly must call it afterwards, or these keep the old scale.
float eng_main_window_x_ratio = 1.0f, eng_main_window_y_ratio = 1.0f;
float eng_main_window_x_ratio_inv = 1.0f, eng_main_window_y_ratio_inv = 1.0f;
unsigned char eng_key_down[256];

// The smaller ratio wins, so the whole 640 x 480 space fits and the spare room is split evenly on
// both sides. For 1280 x 720 the ratios are 2 and 1.5: the scale is 1.5, the x offset (1280 - 960)
// / 2 = 160 and the y offset 0. Null outputs are skipped.
void EngWindowVirtualFit(int w, int h, float* scale, float* x_offset, float* y_offset) {
    // A size of zero or less counts as 1, which keeps the scale above zero; the conversions below
    // divide by it.
    const float fw = w > 0 ? (float)w : 1.0f, fh = h > 0 ? (float)h : 1.0f;
    const float s = std::min(fw / 640.0f, fh / 480.0f);
    if (scale) *scale = s;
    if (x_offset) *x_offset = (fw - 640.0f * s) / 2;
    if (y_offset) *y_offset = (fh - 480.0f * s) / 2;
}

// The conversions follow the window's size of the moment.
void EngWindowPixelsToVirtual(float px, float py, float* vx, float* vy) {
    float s = 1, ox = 0, oy = 0;
    EngWindowVirtualFit(eng_main_window_width, eng_main_window_height, &s, &ox, &oy);
    // Points in the side bars fall outside the 640 x 480 range: in a 1280 x 720 window pixel x 100
    // gives (100 - 160) / 1.5 = -40.
    if (vx) *vx = (px - ox) / s;
    if (vy) *vy = (py - oy) / s;
}

void EngWindowVirtualToPixels(float vx, float vy, float* px, float* py) {
    float s = 1, ox = 0, oy = 0;
    EngWindowVirtualFit(eng_main_window_width, eng_main_window_height, &s, &ox, &oy);
    if (px) *px = ox + vx * s;
    if (py) *py = oy + vy * s;
}

void EngWindowVirtualWindowArea(float* x, float* y, float* w, float* h) {
    float s = 1, ox = 0, oy = 0;
    EngWindowVirtualFit(eng_main_window_width, eng_main_window_height, &s, &ox, &oy);
    // The window's corner is pixel 0, 0, hence the negated offset. A 1280 x 720 window gives x =
    // -160 / 1.5, about -106.7, and a width of 1280 / 1.5, about 853.3.
    if (x) *x = -ox / s;
    if (y) *y = -oy / s;
    // The same floor of 1 as in EngWindowVirtualFit, so that area and scale agree for an empty
    // window.
    if (w) *w = (eng_main_window_width > 0 ? eng_main_window_width : 1) / s;
    if (h) *h = (eng_main_window_height > 0 ? eng_main_window_height : 1) / s;
}

int EngWindowSamplesForAntiAliasing(int aa) {
    if (aa == 0) return 0;
    if (aa == 4 || aa == 8) return aa;
    return 2;
}

void EngWindowEventsDisplayFourCharValue(unsigned int v) {
    // The highest byte is printed first: 0x41424344 shows as 'ABCD'.
    DebugInfo("    [ 0x%x '%c%c%c%c' ]", v, (char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v);
}

namespace {

// Keeps the title in the window's buffer; 0 when it is empty.
template <size_t N>
char KeepTitle(char (&title)[N], const ENG_CHAR* new_title) {
    // An empty title still clears the buffer; the 0 returned tells SetTitle not to pass it on to
    // the platform.
    if (!new_title || !*new_title) {
        title[0] = 0;
        return 0;
    }
    std::strncpy(title, new_title, N - 1);
    // strncpy writes no terminator when the source fills the space, so a longer title is cut to N
    // - 1 characters and ended here.
    title[N - 1] = 0;
    return 1;
}

}  // namespace

EngWindow::EngWindow(EngProgram* owner, const ENG_CHAR* window_title, EngWindowGraphics* window_graphics) {
    program = owner;
    graphics = window_graphics;
    title[0] = 0;
    // The platform's half is made after this part: it takes the title when
    // it makes its window.
    KeepTitle(title, window_title);
    // Starts as active, so a first activation message is no change and GotActiveMsg drops it.
    active = 1;
    recreating_device = recreate_request = recreating_window = 0;
    // A negative target means "not set": the next toggle then falls back on the current value, or
    // on 0 for the window's position.
    for (int& t : toggle_targets) t = -1;
    cursor_shown = 1;
    shown = 0;
    double_clicks = 0;
    restrict_resizing = 0;
    resize_limits = {0, 0, 0, 0};
    pending_change = EngWindowResChangeSettings{};
    display_change_pending = 0;
    display_change_cb = nullptr;
    display_change_context = nullptr;
    device = nullptr;
    platform_window = nullptr;
    content_left = content_top = 0;
    cursor_x = cursor_y = 0;
    stop = 0;
    minimised = 0;
    event_handler = nullptr;
    created = 0;
    parms = EngCreateWindowParms{};
    // The key states are global, not part of the window, so making a window object clears them for
    // the whole program.
    std::memset(eng_key_down, 0, sizeof(eng_key_down));
    drag_last_x = drag_last_y = 0;
    drag_horizontal = 1;
    wheel_last_delta = 0;
    wheel_last_time = -1.0;
    pending_text_scancode = -1;
    drop_input_armed = 0;
    input_left_waiting = 0;
    drop_input_from = 0.0;
    // An end before the start makes the interval of dropped input empty until a wait has been
    // announced and read past.
    drop_input_until = -1.0;
    dropped_buttons = 0;
    std::memset(key_scancode_codes, 0, sizeof(key_scancode_codes));
    f_down_with_command = 0;
    pending_resize = 0;
    pending_resize_w = pending_resize_h = 0;
    pending_resize_ticks = 0;
    primary_as_secondary = 0;
    multisample_samples = 0;
    create_fallback_note[0] = 0;
}

// Destroy cannot be called from here: it needs Destroy_LNX, which is pure virtual and has no body
// to run once the derived part is gone.
EngWindow::~EngWindow() = default;

// Returns 1 on success, 0 on failure, or the negative value with which the program's callback
// declined. The callback works on the caller's record, so what it changes there is what gets
// created.
signed char EngWindow::Create(EngCreateWindowParms* create_parms) {
    if (!program || !create_parms) return 0;
    signed char r = (signed char)program->PreCreateWindowCB(create_parms);
    // Zero is a failure and is logged; a negative result stops the creation silently. The other
    // program callbacks checked with r <= 0 follow the same convention.
    if (r <= 0) {
        if (r == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "PreCreateWindowCB() failed");
        return r;
    }
    // RebuildWindow passes this check because Destroy has already cleared the global.
    if (eng_main_window) {
        EngMiscShowPopupMessage(2, "CreateWindow", "More than one window not supported (yet)");
        return 0;
    }
    // Create_LNX gets a copy it may adjust without touching the caller's record. Only after it
    // succeeds does the copy become parms, so a failed attempt leaves the previous parms in place.
    EngCreateWindowParms copy = *create_parms;
    cursor_shown = 1;
    if (!Create_LNX(&copy)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Create_LNX() failed");
        return 0;
    }
    stop = 0;
    created = 1;
    shown = 1;
    parms = copy;
    eng_main_window_aa = parms.anti_aliasing;
    eng_main_window_ms_type = parms.multisample_type;
    eng_main_window_ms_quality = parms.multisample_quality;
    eng_main_window = this;
    double_clicks = parms.double_clicks;
    return 1;
}

// The device goes before the platform window it was made for. parms is left as it was, because
// RebuildWindow starts its new record from it after this call. stop stays 1 until a later Create
// succeeds.
void EngWindow::Destroy() {
    DestroyGraphicsDevice();
    Destroy_LNX();
    stop = 1;
    created = 0;
    if (eng_main_window == this) eng_main_window = nullptr;
}

// ---- the graphics device ----------------------------------------------------------------

char EngWindow::CreateGraphicsDevice() {
    if (!program) return 0;
    // During a rebuild of the window the program stays initialised, so its device init callbacks
    // are skipped here and below, to match the exit callbacks that DestroyGraphicsDevice skips.
    if (!recreating_window) {
        signed char r = (signed char)program->PreDeviceInitCB();
        if (r <= 0) {
            if (r == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "PreDeviceInitCB() failed");
            return 0;
        }
    }
    // An existing device object is used again; a new one is asked for only after
    // DestroyGraphicsDevice has deleted the last.
    if (!device) device = graphics->NewDevice(this);
    if (!DoCreateGraphicsDevice()) return 0;
    if (!recreating_window) {
        signed char r = (signed char)program->PostDeviceInitCB();
        if (r <= 0) {
            if (r == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "PostDeviceInitCB() failed");
            return 0;
        }
    }
    return 1;
}

// Creates the device from the window globals, then lets the program make its graphics objects in
// three steps, each of which can stop the sequence. A failure in those steps returns 0 with the
// device itself still created. Needs a device object, which CreateGraphicsDevice supplies on first
// use.
char EngWindow::DoCreateGraphicsDevice() {
    if (!device) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No device");
        return 0;
    }
    // Counts as success after logging, but the object callbacks are not run a second time.
    if (device->IsCreated()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Device already created");
        return 1;
    }
    if (!device->Create(eng_main_window_windowed, eng_main_window_width, eng_main_window_height,
                        eng_main_window_bitdepth, eng_main_window_frequency))
        return 0;
    if (!program) return 0;
    signed char r = (signed char)program->PreCreateGraphicsObjectsCB();
    if (r <= 0) {
        if (r == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "PreCreateGraphicsObjectsCB() failed");
        return 0;
    }
    if (program->CreateGraphicsObjectsCB() == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CreateGraphicsObjectsCB() failed");
        return 0;
    }
    r = (signed char)program->PostCreateGraphicsObjectsCB();
    if (r <= 0) {
        if (r == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "PostCreateGraphicsObjectsCB() failed");
        return 0;
    }
    program->DeviceJustBeenCreated();
    return 1;
}

// Full teardown: destroys the device and deletes its object, where DoDestroyGraphicsDevice keeps
// the object for another Create. Does nothing without a device, so Destroy can call it whether or
// not one was made.
void EngWindow::DestroyGraphicsDevice() {
    if (!program || !device) return;
    // Read once so that both exit callbacks are sent or neither is.
    const char recreating = recreating_device || recreating_window;
    if (!recreating) program->PreDeviceExitCB();
    DoDestroyGraphicsDevice();
    delete device;
    device = nullptr;
    if (!recreating) program->PostDeviceExitCB();
}

void EngWindow::DoDestroyGraphicsDevice() {
    if (!device) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No device");
        return;
    }
    if (program) {
        // The program lets go of its graphics objects while the device still exists; only the last
        // callback comes after device->Destroy().
        program->DeviceAboutToBeDestroyed();
        program->PreDestroyGraphicsDeviceCB();
        program->DestroyGraphicsObjectsCB();
    }
    device->Destroy();
    if (program) program->PostDestroyGraphicsObjectsCB();
}

char EngWindow::RecreateDevice() { return DoRecreateDevice(eng_main_device_type); }

char EngWindow::ChangeDeviceType(EngDeviceType type) {
    // Asking for the type already in use succeeds without touching the device.
    if (type == eng_main_device_type) return 1;
    return DoRecreateDevice(type);
}

void EngWindow::RecreateDeviceOnNextTick() { recreate_request = 1; }

// Stores the request for the next GetWindowEvents. The settings are copied, so the caller's record
// may go at once, but context is kept as a pointer and must stay valid until cb has run. A second
// request made before then replaces the first, whose callback is then not called.
void EngWindow::ChangeDeviceResolutionOnNextTick(EngWindowResChangeSettings* settings, void (*cb)(void*),
                                                 void* context) {
    if (!settings || !settings->valid) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter");
        return;
    }
    pending_change = *settings;
    display_change_cb = cb;
    display_change_context = context;
    display_change_pending = 1;
}

void EngWindow::SetVarsForFullscreenModeToggle(int ww, int wh, int wbpp, int wfreq, int wx, int wy, int fw, int fh,
                                               int fbpp, int ffreq) {
    // Slots 0 to 5 hold the windowed width, height, depth, rate, x and y; slots 6 to 9 the
    // full-screen width, height, depth and rate. RebuildWindow relies on this order, which lets it
    // read either group through one pointer.
    const int values[10] = {ww, wh, wbpp, wfreq, wx, wy, fw, fh, fbpp, ffreq};
    std::memcpy(toggle_targets, values, sizeof(values));
}

// Destroys and creates the device inside the same window, keeping the device object. The program's
// graphics objects are destroyed and made again through their callbacks, while the device init and
// exit callbacks are not called. Returns 1 on success.
char EngWindow::DoRecreateDevice(EngDeviceType type) {
    // A full-screen window that has lost activation has a device object but no created device, so
    // a request made then fails here.
    if (!device || !device->IsCreated()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Device not created");
        return 0;
    }
    // Makes GotActiveMsg and GotMinimizedMsg ignore messages that the change itself may cause;
    // without it a loss of activation in full screen could destroy the device halfway through.
    recreating_device = 1;
    DoDestroyGraphicsDevice();
    RestoreDisplayAfterFullscreenOrWindowed(0);
    // The type changes only between the two halves: the old device is destroyed under the old type
    // and the new one created under the new.
    eng_main_device_type = type;
    graphics->ReadDisplayModes();
    char ok = 0;
    if (!PrepareDisplayForFullscreenOrWindowed(eng_main_window_windowed, -1, -1, -1, -1, 0))
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not prepare mode");
    else if (!DoCreateGraphicsDevice())
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not re-create graphics device and/or objects");
    else
        ok = 1;
    recreating_device = 0;
    if (ok) UpdateWindowVariables();
    return ok;
}

// ---- re-creating the whole window ----------------------------------------------------------

namespace {

// Zero and negative targets both mean "keep the current value".
int Pick(int target, int current) { return target > 0 ? target : current; }

}  // namespace

char EngWindow::ToggleFullscreenMode() { return RebuildWindow(1); }

char EngWindow::DoChangeResolution() { return RebuildWindow(0); }

// Destroys the window with its device and creates both again, either switching between windowed
// and full screen (toggle) or applying pending_change. Returns 1 on success. A switch from
// windowed to full screen that fails still returns 0, even when the old window was brought back.
char EngWindow::RebuildWindow(char toggle) {
    if (!device || !device->IsCreated()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Device not created");
        return 0;
    }
    if (!toggle && !pending_change.valid) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    const EngCreateWindowParms before = parms;
    const char was_windowed = eng_main_window_windowed;
    // The size in use is kept apart from the record, which holds the size at creation: a window
    // created at 640 x 480 and since dragged to 800 x 600 must come back at 800 x 600.
    const int before_w = eng_main_window_width, before_h = eng_main_window_height;
    // Must be set before Destroy, which reads it to decide whether the program hears of a device
    // exit.
    recreating_window = 1;
    Destroy();
    EngCreateWindowParms p = parms;
    if (toggle) {
        p.windowed = eng_main_window_windowed ? 0 : 1;
        // Both groups begin with width, height, depth and rate, so t[0] to t[3] mean the same in
        // either mode.
        const int* t = p.windowed ? &toggle_targets[0] : &toggle_targets[6];
        p.width = Pick(t[0], eng_main_window_width);
        p.height = Pick(t[1], eng_main_window_height);
        p.bitdepth = Pick(t[2], eng_main_window_bitdepth);
        // Unlike the other targets, a rate of 0 is taken as given; only a negative one keeps the
        // current rate.
        p.refresh_rate = t[3] >= 0 ? t[3] : eng_main_window_frequency;
        if (p.windowed) {
            p.x = toggle_targets[4] < 0 ? 0 : toggle_targets[4];
            p.y = toggle_targets[5] < 0 ? 0 : toggle_targets[5];
        }
        // Targets serve one toggle only. Slots 4 and 5, the window's position, are kept, so a
        // later return to windowed mode uses the same place.
        for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) toggle_targets[i] = -1;
    } else {
        const EngWindowResChangeSettings& s = pending_change;
        p.windowed = s.windowed;
        p.width = s.width;
        p.height = s.height;
        p.bitdepth = s.bitdepth;
        p.x = s.x;
        p.y = s.y;
        p.refresh_rate = s.refresh_rate;
        p.anti_aliasing = s.anti_aliasing;
        p.multisample_type = s.multisample_type;
        p.multisample_quality = s.multisample_quality;
    }
    graphics->ReadDisplayModesOnce();
    // A windowed record has only its depth and rate handed over for adjustment. For full screen
    // the width and height are handed over too, so the mode created can differ from the one asked
    // for.
    if (p.windowed)
        graphics->WindowedModeDetails(&p.bitdepth, &p.refresh_rate);
    else
        graphics->ClosestFullScreenMode(&p.width, &p.height, &p.bitdepth, &p.refresh_rate);

    const char* failure = nullptr;
    if (Create(&p) <= 0)
        failure = "Could not re-create window";
    else if (!CreateGraphicsDevice())
        failure = "Could not re-create graphics device and/or objects";
    if (failure && !p.windowed && was_windowed) {
        // A failed switch to full screen goes back to the window it came
        // from, with the cursor shown, before the failure is reported.
        if (device) DestroyGraphicsDevice();
        Destroy();
        EngCreateWindowParms back = before;
        back.windowed = 1;
        back.width = before_w;
        back.height = before_h;
        if (Create(&back) > 0 && CreateGraphicsDevice()) {
            TurnOnCursor();
            recreating_window = 0;
            stop = 0;
            UpdateWindowVariables();
            DebugErrorAlt(__PRETTY_FUNCTION__, "%s", failure);
            return 0;
        }
    }
    recreating_window = 0;
    // Reached with a failure when there was no window to go back to or going back failed too. If
    // no Create succeeded, stop is still 1 from Destroy and ProcessMessages returns -1.
    if (failure) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s", failure);
        return 0;
    }
    UpdateWindowVariables();
    if (toggle) {
        if (program) program->WindowResizedCB();
    } else {
        pending_change = EngWindowResChangeSettings{};
    }
    return 1;
}

// ---- window messages ----------------------------------------------------------------------

void EngWindow::WindowResized(int width, int height) {
    // The new size goes into the globals first, because the device is created again from them. 255
    // is neither 0 nor 1, so the mode stays as it is.
    UpdateWindowVariables(255, width, height, -1, -1);
    DoRecreateDevice(eng_main_device_type);
    if (device) device->WindowResized();
    if (program) program->WindowResized();
}

// In full screen, losing activation destroys the device and the program's graphics objects, and
// regaining it makes them again; a windowed program is only told. Messages that repeat the current
// state are dropped, so the program hears of changes only.
void EngWindow::GotActiveMsg(char now_active) {
    if (!program || program->IsExiting() || recreating_device || recreating_window) return;
    if ((now_active ? 1 : 0) == (active ? 1 : 0)) return;
    active = now_active ? 1 : 0;
    if (!eng_main_window_windowed) {
        if (!active) {
            // The device object stays, which is how the branch below recognises a device waiting
            // to be created again.
            if (device) DoDestroyGraphicsDevice();
        } else if (device && !device->IsCreated()) {
            const char* failure = nullptr;
            if (!PrepareDisplayForFullscreenOrWindowed(0, -1, -1, -1, -1, 0))
                failure = "Could not prepare for fullscreen mode";
            else if (!DoCreateGraphicsDevice())
                failure = "Could not re-create graphics device and/or objects";
            if (failure) {
                if (eng_main_program) eng_main_program->ForceExitNow("ERROR", failure);
                // A full-screen program cannot go on without its device, so the process ends here
                // if ForceExitNow returns or there is no main program.
                exit(-1);
            }
        }
    }
    program->WindowActivated(active);
}

void EngWindow::GotMinimizedMsg(char now_minimised) {
    if (!program || program->IsExiting() || recreating_device || recreating_window) return;
    minimised = now_minimised ? 1 : 0;
    program->WindowWasMinimized(minimised);
}

// ---- event pump ------------------------------------------------------------------------------

int EngWindow::GetWindowEvents() {
    // At most one request is carried out in a call, the device first; a display change waiting
    // beside it stays flagged for the next call. Each flag is cleared before its work starts, so a
    // request made by a callback during that work is kept.
    if (recreate_request) {
        recreate_request = 0;
        DoRecreateDevice(eng_main_device_type);
    } else if (display_change_pending) {
        display_change_pending = 0;
        DoChangeResolution();
        // Called whether or not the change succeeded; the result is not passed on. The stored
        // pointer is cleared first, so the callback may ask for another change with a callback of
        // its own.
        if (display_change_cb) {
            void (*cb)(void*) = display_change_cb;
            display_change_cb = nullptr;
            cb(display_change_context);
        }
    }
    if (drop_input_armed) {
        // Everything sent so far is queued before the end time is taken, so input made during the
        // wait is stamped inside the interval, and input made later falls after it.
        drop_input_armed = 0;
        drop_input_until = QueueWaitingEvents_LNX();
    }
    return EventsRunLoop_LNX(0);
}

void EngWindow::DropInputMadeDuringWait() {
    const double now = EventClockNow_LNX();
    // Without an event clock there are no times to compare, so nothing is armed and no input is
    // dropped.
    if (now < 0) return;
    // A wait that follows another before the events were read: the first
    // one's start holds.
    if (!drop_input_armed) drop_input_from = now;
    drop_input_armed = 1;
}

// The events of one pass: the window's own events and pointer moves as they
// come, but at most one key, button, text or wheel event, as the game reads
// keys by their state once a tick: a press and its release taken in one pass
// would never be seen. Slow frames so no longer leave input waiting behind
// the window's other events. Bounded, so a flood cannot hold the frame; a
// device change asked for by an event waits for the next pass. The display
// is read once, as the pass begins: what it sends later waits for the next.
int EngWindow::GetWindowEventsOfPass() {
    const int kMaxEventsPerPass = 64;
    int handled = 0;
    char input_taken = 0;
    input_left_waiting = 0;
    ReadDisplayForPass_LNX(1);
    for (int i = 0; i < kMaxEventsPerPass; i++) {
        // With a move, a key, a move and a second key queued, the first three are handled; the
        // second key ends the pass and sets input_left_waiting.
        const int next = EventsPending_LNX();
        if (next == 2) {
            if (input_taken) {
                input_left_waiting = 1;
                break;
            }
            input_taken = 1;
        }
        handled += GetWindowEvents() == 1;
        // An empty queue is tested only after GetWindowEvents has run, so each pass calls it at
        // least once and waiting requests are carried out even when no event has come.
        if (next == 0 || stop || recreate_request || display_change_pending) break;
    }
    // Every way out of the loop comes through here; a return from inside it would leave the
    // platform looking at the queue alone after the pass.
    ReadDisplayForPass_LNX(0);
    return handled;
}

void EngWindow::WaitForEvent(double seconds) {
    // Written as !(seconds > 0) so that a NaN returns at once, as zero and negative times do.
    if (recreate_request || display_change_pending || stop || !(seconds > 0)) return;
    WaitForEvent_LNX(seconds);
}

int EngWindow::DisplayRefreshRate() { return DisplayRefreshRate_LNX(); }

// Returns 0 without a window, -1 once stop is set and 1 otherwise. It goes straight to the
// platform's loop, so flagged device and display changes are not carried out here but wait for
// GetWindowEvents.
int EngWindow::ProcessMessages() {
    if (!created) return 0;
    EventsRunLoop_LNX(1.0 / 60.0);
    return stop ? -1 : 1;
}

// ---- window variables and queries ----------------------------------------------------------

void EngWindow::UpdateWindowVariables(char windowed, int width, int height, int bitdepth, int frequency) {
    if (windowed == 0 || windowed == 1) eng_main_window_windowed = windowed;
    if (width >= 1) eng_main_window_width = width;
    if (height >= 1) eng_main_window_height = height;
    if (bitdepth > 0) eng_main_window_bitdepth = bitdepth;
    if (frequency > 0) eng_main_window_frequency = frequency;
    if (eng_main_window_width < 1) eng_main_window_width = 1;
    if (eng_main_window_height < 1) eng_main_window_height = 1;
    float scale = 1.0f;
    EngWindowVirtualFit(eng_main_window_width, eng_main_window_height, &scale, nullptr, nullptr);
    eng_main_window_x_ratio = eng_main_window_y_ratio = scale;
    eng_main_window_x_ratio_inv = eng_main_window_y_ratio_inv = 1.0f / scale;
}

// (char)255 is -1 or 255 depending on whether char is signed; neither is 0 or 1, so the mode is
// kept and only the ratios are refreshed.
void EngWindow::UpdateWindowVariables() { UpdateWindowVariables((char)255, -1, -1, -1, -1); }

void EngWindow::SetTitle(const ENG_CHAR* new_title) {
    if (KeepTitle(title, new_title)) UpdateTitle_LNX();
}

void EngWindow::SetCursorPos(int x, int y) {
    if (!created || !platform_window) return;
    WarpCursor_LNX(x, y);
}

void EngWindow::TurnOffCursor() {
    // cursor_shown lets the platform be called only on a real change, so repeated calls do not
    // pile up and one TurnOnCursor undoes any number of these.
    if (!created || !cursor_shown) return;
    ShowCursor_LNX(0);
    cursor_shown = 0;
}

void EngWindow::TurnOnCursor() {
    if (!created || cursor_shown) return;
    ShowCursor_LNX(1);
    cursor_shown = 1;
}

// Returns 1 with the content corner in desktop pixels. In full screen it returns 0 with both
// outputs set to 0; without a window the outputs are left untouched.
char EngWindow::GetWindowPos(int* x, int* y) {
    if (!platform_window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window or not in windowed mode");
        return 0;
    }
    if (!eng_main_window_windowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not running in windowed mode");
        if (x) *x = 0;
        if (y) *y = 0;
        return 0;
    }
    // The stored corner is brought up to date first, as the window may have moved since it was
    // last read.
    UpdateContentCorner_LNX();
    if (x) *x = content_left;
    if (y) *y = content_top;
    return 1;
}

void EngWindow::Show(char show) {
    if (!platform_window || !eng_main_window_windowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window or not in windowed mode");
        return;
    }
    ShowWindow_LNX(show);
    shown = show ? 1 : 0;
}

void EngWindow::Minimize(char minimise) {
    if (!platform_window || !eng_main_window_windowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window or not in windowed mode");
        return;
    }
    MinimizeWindow_LNX(minimise);
}

void EngWindow::SetCursorPosRatioed(float x, float y) {
    if (!created) return;
    float px = 0.0f, py = 0.0f;
    EngWindowVirtualToPixels(x, y, &px, &py);
    // The casts drop the fraction. In a 1280 x 720 window, 320, 240 becomes pixel 640, 360.
    SetCursorPos((int)px, (int)py);
}

void EngWindow::GetCursorPos(int* x, int* y) {
    // Leaves the outputs unwritten before creation, as the two queries below do, so callers need
    // starting values of their own.
    if (!created) return;
    if (x) *x = cursor_x;
    if (y) *y = cursor_y;
}

void EngWindow::GetCursorPosRatioed(float* x, float* y) {
    if (!created) return;
    EngWindowPixelsToVirtual((float)cursor_x, (float)cursor_y, x, y);
}

void EngWindow::GetCursorPosRatioedForOrientation(float* x, float* y) {
    if (!created) return;
    EngMainChangeMousePosRatioedForOrientation((float)cursor_x, (float)cursor_y, x, y);
}

// Limits passed in are stored even when on is 0. Without them, switching on sets a minimum of 500
// x 400 and proportions from 1:1 to 2:1, and switching off clears all four. The platform is called
// last, when the new limits are in place.
void EngWindow::RestrictResizing(char on, EngWindowRestrictResizingInfo* limits) {
    restrict_resizing = on;
    if (limits)
        resize_limits = *limits;
    else if (on)
        resize_limits = {500, 400, 1.0f, 2.0f};
    else
        resize_limits = {0, 0, 0, 0};
    WindowResized_LNX();
}

char EngWindow::PrepareDisplayForFullscreenOrWindowed(char windowed, int w, int h, int bpp, int freq, char) {
    if (windowed < 0) windowed = eng_main_window_windowed;
    if (w < 0) w = eng_main_window_width;
    if (h < 0) h = eng_main_window_height;
    if (bpp < 0) bpp = eng_main_window_bitdepth;
    if (freq < 0) freq = eng_main_window_frequency;
    return 1;
}

void EngWindow::RestoreDisplayAfterFullscreenOrWindowed(char) {}

void EngWindow::QuitMainLoop_LNX() {
    // Ends the current pass of events and makes ProcessMessages return -1; the program's own flag
    // is set as well, for code that asks IsExiting.
    stop = 1;
    if (eng_main_program) eng_main_program->SetExitingFlag();
}
