// The program object: construction, the game's default callbacks, set-up of
// the loops, window creation and the exit roads.
#include "Engine/EngProgram.h"

#include <malloc.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgramWindowLink.h"

// Keeps the program's loop settings, opens its window and device, and takes them down again when
// it ends. The setters and window events mostly leave flags, sleep lengths and end times behind in
// the object. An exit request raises the exiting flag; ForceExitNow puts its teardown off to
// EndOfPass while the device is up, and Exit does the ordinary teardown. The constructor sets
// eng_main_program and both teardowns null it, which is what turns a second Exit into a no-op.
EngProgram* eng_main_program = nullptr;
double eng_main_current_time = 0.0;
float eng_main_frame_rate = 60.0f;
// The reciprocal of the rate above, so the two must change together: 50 frames a second goes with
// 0.02.
float eng_main_frames_per_second = 1.0f / 60.0f;
EngDeviceType eng_main_device_type = ENG_DEVICE_TYPE_GL;
char eng_main_window_was_created = 0;

namespace {

// The allocator keeps what a frame freed for the next one: without this,
// glibc gives the graphics driver's per-draw memory back to the kernel
// after every frame (by trimming the heap or unmapping large blocks) and the
// next frame faults every page of it in again.
void KeepMemoryBetweenFrames() {
    // The settings hold for the whole process, so once is enough however many program objects are
    // made.
    static bool done = false;
    if (done) return;
    done = true;
    // In bytes: blocks below 32 MiB come from the heap rather than from mappings of their own, and
    // up to 128 MiB may lie free at the heap's top before it is trimmed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

}  // namespace

EngProgram::EngProgram() {
    KeepMemoryBetweenFrames();
    eng_main_device_type = ENG_DEVICE_TYPE_GL;
    eng_main_frame_rate = 60.0f;
    eng_main_frames_per_second = 1.0f / 60.0f;
    eng_main_current_time = 0.0;

    struct timeval tv;
    gettimeofday(&tv, nullptr);
    // The microsecond part of the time, 0 to 999999, gives each start its own random sequence in
    // most cases.
    srand(static_cast<unsigned int>(tv.tv_usec));

    if (!GetResourcesPath_LNX()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get resources path - trying default ...");
        // This fallback is relative, so it works only when the program is started from the folder
        // that holds Contents.
        snprintf(resources_path, sizeof(resources_path), "%s", "./Contents/Resources");
    }
    // From here on every relative path resolves against the resources folder, including file names
    // given on the command line.
    if (chdir(resources_path) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "chdir to <%s> failed", resources_path);
        // eng_main_program does not point to this object yet, so on the main thread ForceExitNow
        // does not defer: the alert is shown before exit ends the process.
        ForceExitNow("Error", "Fatal Internal Error 0x01 [chdir] - MAC");
        exit(-1);
    }
    // Set last, so that nobody finds the object through the global before its path and folder are
    // in place.
    eng_main_program = this;
}

// Does nothing more when Exit or a forced exit has already run. By this point the derived part of
// the object is gone, so a callback made from here reaches the default below: a game's own ExitCB
// runs only if Exit is called before destruction.
EngProgram::~EngProgram() {
    Exit(0);
    if (eng_main_program == this) eng_main_program = nullptr;
}

// Default callbacks.
char EngProgram::InitCB(int, char**) { return 1; }
// The defaults report success, so a game overrides only the steps it needs.
char EngProgram::PreCreateWindowCB(EngCreateWindowParms*) { return 1; }
char EngProgram::PostCreateWindowCB() { return 1; }
char EngProgram::PreDeviceInitCB() { return 1; }
char EngProgram::PostDeviceInitCB() { return 1; }
char EngProgram::PreCreateGraphicsObjectsCB() { return 1; }
char EngProgram::CreateGraphicsObjectsCB() { return 1; }
char EngProgram::PostCreateGraphicsObjectsCB() { return 1; }
void EngProgram::PreDestroyGraphicsDeviceCB() {}
void EngProgram::DestroyGraphicsObjectsCB() {}
void EngProgram::PostDestroyGraphicsObjectsCB() {}
char EngProgram::TickCB() { return 1; }
void EngProgram::RenderCB() {
    // Without a device there is nothing to clear, so the check comes first.
    if (EngProgramLinkDeviceExists()) EngProgramLinkClearScreen(0.2f, 0.4f, 0.3f);
}
char EngProgram::InputCB(EngDesktopInputType, EngInputParm1, EngInputParm2) { return 0; }
void EngProgram::WindowActivatedCB(char) {}
void EngProgram::WindowWasMinimized(char) {}
void EngProgram::WindowResizedCB() {}
void EngProgram::PreDeviceExitCB() {}
void EngProgram::PostDeviceExitCB() {}
void EngProgram::ExitCB() {}

char EngProgram::Init(void*, int argc, char** argv) {
    EngMainCheckInternals();
    window = nullptr;
    char r = InitCB(argc, argv);
    // Any positive result becomes 1, while zero and negative ones pass through, so the caller can
    // still tell a failure from a quiet stop: 5 gives 1, 0 stays 0.
    return r > 0 ? 1 : r;
}

// Set-up.

void EngProgram::SetMainLoopType(EngProgramMainLoopType type) {
    if (EngProgramLinkWindowExists() || EngProgramLinkDeviceExists())
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call this before creating a window or device");
    // A late call is logged but still takes effect, whereas SetMainDeviceType refuses one. The
    // type must be stored before the rate call below, which checks it.
    main_loop_type = type;
    // A rate of 0 keeps the one already set and only publishes it to the globals.
    if (type == ENG_MAIN_LOOP_CONSTANT_FRAME_RATE || type == ENG_MAIN_LOOP_FIXED_STEP)
        ConstantFrameRateLoopSetConstantFrameRate(0.0f);
}

char EngProgram::SetMainDeviceType(EngDeviceType type) {
    if (EngProgramLinkWindowExists() || EngProgramLinkDeviceExists()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call this before creating a window or device.");
        return 0;
    }
    eng_main_device_type = type;
    return 1;
}

void EngProgram::ConstantFrameRateLoopSetConstantFrameRate(float rate) {
    // Relies on the order of the enum: the two loops with a constant rate have the values 0 and 1.
    if (main_loop_type > ENG_MAIN_LOOP_FIXED_STEP) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Constant frame rates not setup");
        return;
    }
    // Zero and negative rates leave the old one in place, so the division below never meets a
    // zero. A rate of 50 gives a frame time of 0.02 s.
    if (rate > 0.0f) constant_frame_rate = rate;
    eng_main_frame_rate = constant_frame_rate;
    eng_main_frames_per_second = 1.0f / constant_frame_rate;
}

void EngProgram::ConstantFrameRateLoopSetMinimumSleepAmount(int amount) { minimum_sleep_amount = amount; }
void EngProgram::ConstantFrameRateLoopSetLongTickSleepTime(char on) { long_tick_sleep_time = on; }
void EngProgram::ConstantFrameRateLoopImmediateResponseToInput(char on) { immediate_response_to_input = on; }
void EngProgram::ConstantFrameRateLoopAdjustFrameRateForHighPerformanceWithoutHogging() {
    adjust_for_high_performance = 1;
}

void EngProgram::FullLoopSetTickSleepAmount(int ms) { full_loop_sleep = static_cast<unsigned int>(ms) * 1000u; }

void EngProgram::FullLoopDoSleep() {
    // The amount is held in microseconds: 10 ms is stored as 10000 and slept as 0.01 s. Zero skips
    // the call altogether.
    if (full_loop_sleep) EngMiscCallPlatformSleepFunc(full_loop_sleep / 1000000.0);
}

// Negative amounts become 0 before the cast; otherwise -1 would wrap to a sleep of more than an
// hour.
static unsigned int MicrosecondsFromMs(int ms) { return static_cast<unsigned int>(ms > 0 ? ms : 0) * 1000u; }

void EngProgram::EventDrivenLoopSetTickSleepAmount(int ms) { event_driven_sleep = MicrosecondsFromMs(ms); }

// Unlike the constant rate, a zero or negative value here goes back to 60 instead of keeping the
// last one.
void EngProgram::EventDrivenLoopSetFullFrameRate(float rate) { event_driven_frame_rate = rate > 0.0f ? rate : 60.0f; }

void EngProgram::EventDrivenLoopSetupDoingActionsOnKeyAndMouseEvents(char tick, char render, char on_mouse_moves) {
    // Drawing without a tick is not supported: the request is logged and turned into both.
    if (render && !tick) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "do_tick must be specified also");
        tick = 1;
    }
    do_tick = tick;
    do_render = render;
    act_on_mouse_moves = on_mouse_moves;
}

void EngProgram::EventDrivenLoopSetupCallbackToCallWhenSleeping(void (*cb)()) { sleeping_cb = cb; }

void EngProgram::EventDrivenLoopDoTimerActionOnNextTick() {
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN) pending_actions = 2;
    // Set whatever the loop type, so the call also asks for a frame in loops that do not use
    // pending_actions.
    frame_asked = 1;
}

void EngProgram::EventDrivenLoopDoTimerActionsForAWhile() {
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN) active_until = eng_main_current_time + 10.0;
}

// Called for input. The event-driven loop drops pointer moves when they are not to be acted on;
// the constant-rate loop treats an early pass and the half second of drawing as separate choices,
// so a move that draws nothing can still set act_now. Other loop types ignore the call.
void EngProgram::EventDrivenLoopDoTimerActionNow(char from_mouse_move) {
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN) {
        if (!(from_mouse_move && !act_on_mouse_moves)) pending_actions = 1;
    } else if (main_loop_type == ENG_MAIN_LOOP_CONSTANT_FRAME_RATE) {
        if (immediate_response_to_input) act_now = 1;
        if (!from_mouse_move || draw_on_pointer_moves) DrawForAWhile();
    }
}

void EngProgram::EventDrivenLoopDoSleep() {
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN && event_driven_sleep)
        EngMiscCallPlatformSleepFunc(event_driven_sleep / 1000000.0);
}

void EngProgram::RenderWhenNeededLoopSetTickSleepAmounts(int after_render_ms, int idle_ms) {
    sleep_after_render = MicrosecondsFromMs(after_render_ms);
    sleep_when_not_rendering = MicrosecondsFromMs(idle_ms);
}

void EngProgram::RenderWhenNeededLoopCallTickCBWhenNotRendering(char on) { tick_when_not_rendering = on; }
void EngProgram::RenderWhenNeededLoopSetupCallbackToCallWhenNotRendering(void (*cb)()) { not_rendering_cb = cb; }

void EngProgram::RenderWhenNeededLoopDoSleep(char rendered) {
    if (main_loop_type != ENG_MAIN_LOOP_RENDER_WHEN_NEEDED) return;
    unsigned int us = rendered ? sleep_after_render : sleep_when_not_rendering;
    if (us) EngMiscCallPlatformSleepFunc(us / 1000000.0);
}

// Two flags, because render_needed belongs to one loop type while frame_asked is raised for all of
// them.
void EngProgram::RenderNeeded() {
    if (main_loop_type == ENG_MAIN_LOOP_RENDER_WHEN_NEEDED) render_needed = 1;
    frame_asked = 1;
}

// From the clock's present reading: a window event handled in the pass may
// have taken long (a device made again), and the frames are owed after it.
void EngProgram::DrawForAWhile() {
    // Each call moves the end time and does not add to it: at 12.0 s drawing lasts until 12.5, and
    // a second call at 12.2 makes that 12.7.
    draw_until = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() + action_duration;
}

char EngProgram::ConstantFrameRateLoopDrawingForAWhile() const {
    // Compared with the time stored in the global, not with a new clock reading, so the answer
    // stays the same until that global is updated.
    return eng_main_current_time < draw_until;
}

void EngProgram::SleepWhenMinimized(char on) { sleep_when_minimized = on; }

void EngProgram::SetMinimizedSleepCB(void (*cb)(char, char, void*), void* context) {
    // The context is a bare pointer: what it points to must stay alive as long as the callback may
    // be called.
    minimized_sleep_cb = cb;
    minimized_sleep_context = context;
}

void EngProgram::SetAfterExitCB(void (*cb)()) { after_exit_cb = cb; }

// The window's focus changes nothing drawn by itself: what the program does
// about it (a pause, a screen closed) asks for its own frames. One frame is
// drawn at once.
void EngProgram::WindowActivated(char active) {
    WindowActivatedCB(active);
    RenderNeeded();
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN) active_until = eng_main_current_time + 10.0;
}

void EngProgram::WindowResized() {
    WindowResizedCB();
    // After the callback, so that the time it takes is not taken off the half second of frames.
    DrawForAWhile();
    if (main_loop_type == ENG_MAIN_LOOP_EVENT_DRIVEN) active_until = eng_main_current_time + 10.0;
}

// Window and device.

int EngProgram::GetEvents() {
    // Once an exit is asked for, no more window events are fetched, even while the window still
    // exists.
    if (!exiting.load() && window) return EngProgramLinkGetWindowEvents(window);
    return 0;
}

// When given, result receives 1 for success, 0 for failure or the negative value of a quiet stop.
// It is left untouched when a window already exists, so the caller should set it beforehand.
EngWindow* EngProgram::CreateMainWindow(const ENG_CHAR* title, EngCreateWindowParms* parms, char* result) {
    if (window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Can only have one window at a time");
        return nullptr;
    }
    window = EngProgramLinkNewWindow(this, title);
    // A signed char keeps negative results below zero even where plain char is unsigned.
    signed char r = window ? EngProgramLinkCreateWindow(window, parms) : 0;
    if (r > 0) {
        if (result) *result = 1;
        eng_main_window_was_created = 1;
        return window;
    }
    // The unfinished window is deleted and the pointer cleared, so a later attempt is not turned
    // away by the check at the top.
    if (window) EngProgramLinkDeleteWindow(window);
    window = nullptr;
    if (result) *result = static_cast<char>(r);
    return nullptr;
}

char EngProgram::CreateMainWindowAndDevice(const ENG_CHAR* title, const char*, EngCreateWindowParms* parms) {
    if (!parms) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window parms");
        return 0;
    }
    if (window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Window already created.");
        return 0;
    }
    char result = 0;
    if (!CreateMainWindow(title, parms, &result)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create main window.");
        return 0;
    }
    // The window stays when only the device fails; DestroyMainWindowAndDevice or an exit releases
    // it.
    if (!EngProgramLinkCreateDevice(window)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create graphics device.");
        return 0;
    }
    return 1;
}

void EngProgram::DestroyMainWindowAndDevice() {
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return;
    }
    ReleaseWindow(0);
}

// Destroys the device (and with it the game's graphics) and deletes the
// window. The forced exit releases only the device before the deletion.
void EngProgram::ReleaseWindow(char device_only) {
    // Every exit road can call this without asking first: after one release the pointer is null
    // and further calls do nothing.
    if (!window) return;
    eng_main_window_was_created = 0;
    if (device_only)
        EngProgramLinkDestroyDevice(window);
    else
        EngProgramLinkDestroyWindow(window);
    EngProgramLinkDeleteWindow(window);
    window = nullptr;
}

// Exit roads.

void EngProgram::ShowPopupAfterExiting() {
    // This only logs; the flag is set in either case. Texts stored with kind 0 count as not set.
    if (!EngMiscArePopupMessageTextsSet()) DebugErrorAlt(__PRETTY_FUNCTION__, "Popup texts are not set.");
    popup_after_exit = 1;
}

void EngProgram::SetExitingFlag() { exiting = 1; }

void EngProgram::ClearExitingFlag() { exiting = 0; }

void EngProgram::QuitMainLoop() {
    DebugInfoAlt(__PRETTY_FUNCTION__, "Exiting.");
    // Only raises the flag; the window and device stay until one of the teardowns runs.
    exiting = 1;
}

void EngProgram::Exit(char) {
    // The null global marks a program that has already ended, so ExitCB is not called twice.
    if (!eng_main_program) return;
    if (deferred_force_exit.load()) {
        // A forced exit was waiting for the end of the pass: finish it as
        // that road would have (no ExitCB).
        DoForceExitTeardown(deferred_force_exit_popup.load());
        return;
    }
    exiting = 1;
    // The window and device go before ExitCB, which therefore must not touch graphics.
    ReleaseWindow(0);
    ExitCB();
    eng_main_program = nullptr;
    // A popup put off by EngMiscShowPopupMessage has also set popup_after_exit, so the deferred
    // copy is dropped and the alert is left to the code below.
    EngMiscForgetDeferredPopup();
    // This callback takes the place of the alert: when one is set, the stored popup is not shown
    // here.
    if (after_exit_cb) {
        after_exit_cb();
        return;
    }
    if (popup_after_exit.load()) {
        popup_after_exit = 0;
        // No kind and no texts means the stored popup is shown as it stands.
        EngMiscShowPopupMessage(0, nullptr, nullptr);
    }
}

// Ends the program without ExitCB, with an alert when a title or message is given. Off the main
// thread it only sets flags; on the main thread with this program's device up it waits for
// EndOfPass; otherwise it tears down at once.
void EngProgram::ForceExitNow(const ENG_CHAR* title, const ENG_CHAR* message) {
    const char show_popup = (title || message) ? 1 : 0;
    // Stored before the roads part, so the texts are ready whichever of them shows the alert
    // later.
    if (show_popup) EngMiscSetPopupMessageTexts(ENG_POPUP_ERROR, title, message);
    if (!EngMainIsThisTheMainThread()) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Not closing down as not the main thread");
        SetExitingFlag();
        ShowPopupAfterExiting();
        return;
    }
    if (EngProgramLinkDeviceExists() && eng_main_program == this) {
        // Tearing the window and device down here would return into code that
        // is still using them; the main loop finishes its pass first.
        exiting = 1;
        // Only ever raised here, so a second forced exit without texts does not cancel the alert
        // of the first.
        if (show_popup) deferred_force_exit_popup = 1;
        deferred_force_exit = 1;
        return;
    }
    DoForceExitTeardown(show_popup);
}

void EngProgram::DoForceExitTeardown(char show_popup) {
    // Cleared first, so that neither EndOfPass nor Exit starts this teardown again.
    deferred_force_exit = 0;
    deferred_force_exit_popup = 0;
    exiting = 1;
    ReleaseWindow(1);
    if (show_popup) {
        // The alert is shown right here, so the request for one after the exit is withdrawn to
        // keep it from appearing twice.
        popup_after_exit = 0;
        EngMiscShowPopupMessage(0, nullptr, nullptr);
    }
    if (eng_main_program == this) eng_main_program = nullptr;
}

char EngProgram::HasDeferredForceExit() const { return deferred_force_exit.load(); }

void EngProgram::EndOfPass() {
    char type = 0;
    // A forced exit goes before a waiting popup, so at most one of the two is carried out in a
    // call.
    if (deferred_force_exit.load()) {
        DoForceExitTeardown(deferred_force_exit_popup.load());
    } else if (EngMiscTakeDeferredPopup(&type)) {
        // Withdrawn before the program is ended, so that an Exit on the way does not show the same
        // alert ahead of the line below.
        popup_after_exit = 0;
        if (EngMiscExitProgramNow()) EngMiscShowStoredPopupMessage(type);
    } else {
        return;
    }
    // A fatal exit that waited for this point ends the process now.
    const int status = EngMainGetFatalExitStatus();
    // A status of 0 means no fatal exit was asked for, and control goes back to the caller.
    if (status != 0) EngMainCallExit(status);
}
