// The program object, its main loops, the process clock and the roads by
// which the program ends.
//
// There is one EngProgram per process (eng_main_program). The game derives
// its application class from it and overrides the virtual callbacks; the
// engine drives the game only through them. Everything here runs on the main
// thread, except the exit requests, which may come from any thread and then
// only set flags.
#pragma once
#include <atomic>

#include "Engine/EngTypes.h"

class EngMainApplication;
class EngWindow;
struct EngCreateWindowParms;

// Graphics back ends (EngDeviceType); OpenGL is the only one.
enum { ENG_DEVICE_TYPE_NONE = 0, ENG_DEVICE_TYPE_GL = 1 };

enum EngProgramMainLoopType {
    ENG_MAIN_LOOP_CONSTANT_FRAME_RATE = 0,
    ENG_MAIN_LOOP_FIXED_STEP = 1,
    ENG_MAIN_LOOP_EVENT_DRIVEN = 2,
    ENG_MAIN_LOOP_FULL = 3,
    ENG_MAIN_LOOP_RENDER_WHEN_NEEDED = 4,
};

// Screen orientations (EngOrientation); always 0 on this platform.
enum {
    ENG_ORIENTATION_PORTRAIT = 0,
    ENG_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 1,
    ENG_ORIENTATION_LANDSCAPE_LEFT = 2,
    ENG_ORIENTATION_LANDSCAPE_RIGHT = 3,
};
typedef int EngStartupOrientation;
enum {
    ENG_STARTUP_ORIENTATION_ANY = 0,
    ENG_STARTUP_ORIENTATION_PORTRAIT = 1,
    ENG_STARTUP_ORIENTATION_LANDSCAPE = 2,
};

class EngProgram {
public:
    EngProgram();

    // The game's callbacks, in this order. Three-way results: positive go
    // on, zero failed (the caller logs "<Name>() failed"), negative stop
    // quietly.
    virtual char InitCB(int argc, char** argv);
    virtual char PreCreateWindowCB(EngCreateWindowParms* parms);
    virtual char PostCreateWindowCB();
    virtual char PreDeviceInitCB();
    virtual char PostDeviceInitCB();
    virtual char PreCreateGraphicsObjectsCB();
    virtual char CreateGraphicsObjectsCB();
    virtual char PostCreateGraphicsObjectsCB();
    virtual void PreDestroyGraphicsDeviceCB();
    virtual void DestroyGraphicsObjectsCB();
    virtual void PostDestroyGraphicsObjectsCB();
    virtual char TickCB();
    virtual void RenderCB();
    virtual char InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2);
    virtual void WindowActivatedCB(char active);
    virtual void WindowWasMinimized(char minimized);
    virtual void WindowResizedCB();
    virtual void PreDeviceExitCB();
    virtual void PostDeviceExitCB();
    virtual void ExitCB();
    // The program's window, not yet created: the platform's window with the
    // renderer's graphics (Engine/Platform/Display/EngDisplayWindow_LNX.h).
    virtual EngWindow* NewWindow(const ENG_CHAR* title) = 0;

    virtual ~EngProgram();

    EngProgram(const EngProgram&) = delete;
    EngProgram& operator=(const EngProgram&) = delete;

    // Hooks the window calls around the device's life; empty.
    void DeviceJustBeenCreated() {}
    void DeviceAboutToBeDestroyed() {}

    char Init(void* unused, int argc, char** argv);

    // Set-up (before the window exists).
    void SetMainLoopType(EngProgramMainLoopType type);
    EngProgramMainLoopType GetMainLoopType() const { return main_loop_type; }
    char SetMainDeviceType(EngDeviceType type);

    void ConstantFrameRateLoopSetConstantFrameRate(float rate);
    float ConstantFrameRateLoopGetConstantFrameRate() const { return constant_frame_rate; }
    void ConstantFrameRateLoopSetMinimumSleepAmount(int amount);
    void ConstantFrameRateLoopSetLongTickSleepTime(char on);
    void ConstantFrameRateLoopImmediateResponseToInput(char on);
    void ConstantFrameRateLoopAdjustFrameRateForHighPerformanceWithoutHogging();
    // With `on`, a pass of the constant-frame-rate loop still ticks but draws
    // only when a frame was asked for (RenderNeeded, a tick asked for by the
    // toolkit, the window uncovered or its focus changed) or within half a
    // second of input or of the window being restored or resized; the
    // pacing stays that of the constant rate. Can be switched at any time.
    void ConstantFrameRateLoopDrawOnlyWhenAsked(char on) { draw_only_when_asked = on; }
    char ConstantFrameRateLoopDrawsOnlyWhenAsked() const { return draw_only_when_asked; }
    // With `on` off, a pointer move alone draws nothing for half a second:
    // the program asks for the frames its picture needs as it moves (keys,
    // presses and window events still draw). Can be switched at any time.
    void ConstantFrameRateLoopDrawOnPointerMoves(char on) { draw_on_pointer_moves = on; }
    // Called by a tick after which nothing moves: the picture can change by
    // itself no sooner than `time` (process clock). When frames are drawn
    // only when asked and the pass draws none, the loop then waits for input
    // or a window event until that time (at most kIdleWaitLimit) instead of
    // ticking again at the constant rate. Holds for the pass it is called in.
    void ConstantFrameRateLoopIdleUntil(double time) { idle_until = time; }
    // Whether the loop draws every pass now whatever the program asks, for
    // the half second after input or the window restored or resized.
    char ConstantFrameRateLoopDrawingForAWhile() const;
    static constexpr double kIdleWaitLimit = 1.0;
    // The most frames a second the display showing the window shows: its
    // refresh rate, 60 when it does not tell it; 0 without a window.
    float DisplayFrameRate();

    void FullLoopSetTickSleepAmount(int ms);
    void FullLoopDoSleep();

    void EventDrivenLoopSetTickSleepAmount(int ms);
    void EventDrivenLoopSetFullFrameRate(float rate);
    void EventDrivenLoopSetupDoingActionsOnKeyAndMouseEvents(char do_tick, char do_render, char on_mouse_moves);
    void EventDrivenLoopSetupCallbackToCallWhenSleeping(void (*cb)());
    void EventDrivenLoopDoTimerActionOnNextTick();
    void EventDrivenLoopDoTimerActionsForAWhile();
    void EventDrivenLoopDoTimerActionNow(char from_mouse_move);
    void EventDrivenLoopDoSleep();

    void RenderWhenNeededLoopSetTickSleepAmounts(int after_render_ms, int idle_ms);
    void RenderWhenNeededLoopCallTickCBWhenNotRendering(char on);
    void RenderWhenNeededLoopSetupCallbackToCallWhenNotRendering(void (*cb)());
    void RenderWhenNeededLoopDoSleep(char rendered);
    void RenderNeeded();
    // Frames for the next half second, as after input (a window restored or
    // resized).
    void DrawForAWhile();

    void SleepWhenMinimized(char on);
    // Called in place of the 0.05 s sleep while the window is minimised.
    void SetMinimizedSleepCB(void (*cb)(char ticking, char rendering, void* context), void* context);
    void SetAfterExitCB(void (*cb)());

    // Exit requests.
    void ShowPopupAfterExiting();
    void SetExitingFlag();
    void ClearExitingFlag();  // for the window's own re-creation only
    char IsExiting() const { return exiting.load(); }
    void QuitMainLoop();

    int GetEvents();
    EngWindow* GetWindow() const { return window; }

    EngWindow* CreateMainWindow(const ENG_CHAR* title, EngCreateWindowParms* parms, char* result);
    char CreateMainWindowAndDevice(const ENG_CHAR* title, const char* unused, EngCreateWindowParms* parms);
    void DestroyMainWindowAndDevice();

    char RunMainLoop();

    // Steps of a pass.
    void DoTick();
    void DoRender();
    void DoRender2();
    void DoTickAndRender();
    void DoTickNoRender();
    char DoMinimizedSleep(char ticking, char rendering);
    void FullLoopCalcFrameRate();

    void WindowActivated(char active);
    void WindowResized();

    void Exit(char unused);
    void ForceExitNow(const ENG_CHAR* title, const ENG_CHAR* message);

    // A forced exit raised while the device was up, waiting for the end of
    // the current pass.
    char HasDeferredForceExit() const;

    // Stores where the resources lie in the resources path; 0 when it cannot
    // tell. Defined in a file of its own (EngResourcesPath_LNX.cpp), so that a
    // program that is not run from its installation or its build folder, as
    // the tests are, can link a lookup of its own in its place.
    char GetResourcesPath_LNX();
    const char* GetResourcesPath() const { return resources_path; }

private:
    void RunConstantFrameRateLoop();
    void RunFixedStepLoop();
    void RunEventDrivenLoop();
    void RunFullLoop();
    void RunRenderWhenNeededLoop();
    char PassEndsLoop(const char* message);
    char ConstantFrameRateLoopFrameDue();
    float ConstantFrameRateLoopDrawnPassRate();
    char ConstantFrameRateLoopIdleWait(double pass_start);
    char ConstantFrameRateLoopInputWaits(double pass_start);
    void DoForceExitTeardown(char show_popup);
    void ReleaseWindow(char device_only);
    // Carries out a forced exit or a popup that waited for the end of the
    // pass (see ForceExitNow and EngMiscShowPopupMessage).
    void EndOfPass();

    std::atomic<char> exiting{0};
    std::atomic<char> popup_after_exit{0};
    EngWindow* window = nullptr;
    char sleep_when_minimized = 1;
    void (*minimized_sleep_cb)(char, char, void*) = nullptr;
    void* minimized_sleep_context = nullptr;
    void (*after_exit_cb)() = nullptr;
    float constant_frame_rate = 60.0f;
    int minimum_sleep_amount = 0;
    char long_tick_sleep_time = 0;
    char immediate_response_to_input = 1;
    char adjust_for_high_performance = 0;
    char act_now = 0;
    char draw_only_when_asked = 0;
    char draw_on_pointer_moves = 1;
    char frame_asked = 1;
    double draw_until = 0.0;  // frames after input or a window event
    double idle_until = 0.0;  // see ConstantFrameRateLoopIdleUntil; 0: none
    int passes_without_frame = 0;  // passes in a row that left input waiting
    unsigned int full_loop_sleep = 0;
    unsigned int event_driven_sleep = 3000;
    signed char pending_actions = 1;
    double active_until = 0.0;
    char do_tick = 1;
    char do_render = 1;
    char act_on_mouse_moves = 1;
    float event_driven_frame_rate = 60.0f;
    float action_duration = 0.5f;
    void (*sleeping_cb)() = nullptr;
    float render_when_needed_frame_rate = 60.0f;
    unsigned int sleep_after_render = 0;
    unsigned int sleep_when_not_rendering = 3000;
    char tick_when_not_rendering = 1;
    char render_needed = 1;
    void (*not_rendering_cb)() = nullptr;
    char resources_path[512] = {0};
    EngProgramMainLoopType main_loop_type = ENG_MAIN_LOOP_CONSTANT_FRAME_RATE;

    double last_frame_time = 0.0;  // FullLoopCalcFrameRate
    char last_frame_time_set = 0;
    // A fatal exit raised on the main thread while the device was up waits
    // for the end of the pass, so that nothing is torn down under its caller.
    std::atomic<char> deferred_force_exit{0};
    std::atomic<char> deferred_force_exit_popup{0};
};

// Globals of the program object.
extern EngProgram* eng_main_program;
extern double eng_main_current_time;
extern float eng_main_frame_rate;
extern float eng_main_frames_per_second;  // frame time in seconds
extern EngDeviceType eng_main_device_type;
extern char eng_main_window_was_created;
extern EngOrientation eng_main_orientation;
extern EngOrientation eng_main_orientation_alt;

// Start-up and shut-down.
// What main() does with the program's application: returns the process exit
// code.
int EngMainRun(int argc, char** argv, EngMainApplication* app);
void EngMainCheckInternals();
// The main window and device, with the application's title and creation
// record.
char EngMainCreateMainWindowAndDevice(EngMainApplication* app);
void EngMainDestroyMainWindowAndDevice();
char EngMainIsCurrentDeviceTypeGL();
char EngMainIsCurrentDeviceTypeDX9();

// What stops the start before the window opens. Tell prints "CAUSE: REASON"
// on the terminal and, with logged, writes it to the log too; then the log's
// place goes into an alert (with alert set) or onto the terminal. The exit
// roads then ask nothing more.
void EngMainTellStartProblem(const char* cause, const char* reason, char alert, char logged);
char EngMainStartProblemTold();
// 1 when there is a display with OpenGL; else the player is told why not.
char EngMainCheckDisplayAndTell();
// 1 when a display can be reached (an alert can be shown).
char EngMainDisplayReachable();

// Exit roads.
void EngMainShowErrorAndLogFilePopupOnExit();
void EngMainForceExitOfMainProgramNow(const ENG_CHAR* title, const ENG_CHAR* message);
void EngMainCallExit(int status);
char EngMainIsThisTheMainThread();
char EngMiscExitProgramNow();
// The status a fatal exit asked for (0 when none); main returns it when the
// fatal exit had to wait for the main loop to end.
int EngMainGetFatalExitStatus();

// The process clock: seconds since the first reading (the first reading lies
// in [0, 1)), from the monotonic clock, with microsecond resolution.
double EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
double EngMainUpdateCurrentTime();
void EngMiscCallPlatformSleepFunc(double seconds);

// The clock the process reads (see EngClock.h); the program passes the
// system's clock in before it starts. Passing another clock resets the
// first-reading origin.
class EngClock;
void EngMainSetClock(EngClock* clock);
EngClock* EngMainGetClock();

// Orientation (identity on this platform).
void EngMainSetOrientation(EngOrientation orientation);
EngOrientation EngMainGetOrientation();
EngOrientation EngMainGetOrientationAlt();
EngOrientation EngMainUpdateOrientationFromDevice();
EngOrientation EngWhichDeviceGetDeviceOrientation();
char EngMainIsOrientationPortraitOrPortraitUpsideDown();
char EngMainIsOrientationLandscapeLeftOrLandscapeRight();
EngOrientation EngMainSetOrientationFromStartupOrientation(EngStartupOrientation startup);
char EngMainChangeMousePosRatioedForOrientation(float x, float y, float* out_x, float* out_y);
char EngMainChangeMousePosRatioedForOrientation(int x, int y, int* out_x, int* out_y);
char EngMainChangeMousePosRatioedForOrientation(float* x, float* y);
char EngMainChangeMousePosScreenForOrientation(float x, float y, float* out_x, float* out_y);
char EngMainChangeRatioedPosForOrientation(float x, float y, float* out_x, float* out_y);
