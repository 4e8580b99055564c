// The five main loops and the steps of a pass.
#include <malloc.h>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngProgramWindowLink.h"
#include "Engine/EngRestMemory.h"

namespace {

// The constant-frame-rate loop's sleep factor and its ring of measured to
// target rate ratios.
struct SleepAdapter {
    float k = 1.0f;
    float ring[3] = {0.0f, 0.0f, 0.0f};
    int index = 0;

    void Add(float ratio) {
        ring[index] = ratio;
        index = (index + 1) % 3;
        const float average = (ring[0] + ring[1] + ring[2]) / 3.0f;
        if (average < 0.95f && k > 0.001f) k *= 0.99f;
        if (average > 1.05f && k < 10.0f) k *= 1.01f;
    }
};

EngRestMemory rest_memory;

size_t HeapInUse() { return mallinfo2().uordblks; }

void ReturnFreeMemoryAtRest(double now) {
    if (!rest_memory.DueAtRest(now, HeapInUse)) return;
    EngProgramLinkReleaseFrameMemory();
    malloc_trim(0);
    rest_memory.Returned(now, HeapInUse());
}

}  // namespace

char EngProgram::PassEndsLoop(const char* message) {
    if (eng_main_program) return 0;
    DebugInfoAlt(__PRETTY_FUNCTION__, "%s", message);
    SetExitingFlag();
    return 1;
}

char EngProgram::RunMainLoop() {
    switch (main_loop_type) {
        case ENG_MAIN_LOOP_CONSTANT_FRAME_RATE:
            RunConstantFrameRateLoop();
            return 0;
        case ENG_MAIN_LOOP_FIXED_STEP:
            RunFixedStepLoop();
            return 0;
        case ENG_MAIN_LOOP_EVENT_DRIVEN:
            RunEventDrivenLoop();
            return 1;
        case ENG_MAIN_LOOP_FULL:
            RunFullLoop();
            return 1;
        case ENG_MAIN_LOOP_RENDER_WHEN_NEEDED:
            RunRenderWhenNeededLoop();
            return 1;
    }
    return 0;
}

void EngProgram::RunConstantFrameRateLoop() {
    static const char* const kNoProgram = "Exiting as no eng_main_program.";
    SleepAdapter adapter;
    do {
        EngMainUpdateCurrentTime();
        const double start = eng_main_current_time;
        GetEvents();
        bool ended = false;
        char drawn = 0;
        idle_until = 0.0;
        if (!exiting.load()) {
            ended = PassEndsLoop(kNoProgram);
            if (!ended) {
                DoTick();
                ended = PassEndsLoop(kNoProgram);
                if (!ended && ConstantFrameRateLoopInputWaits(start)) {
                    EndOfPass();
                    continue;
                }
                drawn = !ended && ConstantFrameRateLoopFrameDue();
                if (drawn) {
                    DoRender2();
                    rest_memory.FrameDrawn();
                }
            }
        }
        if (!ended && !PassEndsLoop(kNoProgram)) {
            EngMainUpdateCurrentTime();
            if (!drawn && !exiting.load() && ConstantFrameRateLoopIdleWait(start)) {
                EndOfPass();
                continue;
            }
            const float rate = drawn ? ConstantFrameRateLoopDrawnPassRate() : constant_frame_rate;
            const double frame_end = start + 1.0 / static_cast<double>(rate);
            const double remaining = (frame_end - eng_main_current_time) * static_cast<double>(adapter.k);
            if (remaining > 0.0) {
                EngMiscCallPlatformSleepFunc(remaining);
                EngMainUpdateCurrentTime();
            }
            if (adjust_for_high_performance) DebugInfoAlt(__PRETTY_FUNCTION__, "NOT IMPLEMENTED");
            const float frame_time = static_cast<float>(eng_main_current_time - start);
            eng_main_frames_per_second = frame_time;
            if (frame_time > 0.0f) eng_main_frame_rate = 1.0f / frame_time;
            adapter.Add(eng_main_frame_rate / rate);
        }
        EndOfPass();
    } while (!exiting.load());
}

// A pass that drew nothing after a tick that said when the picture can next
// change: the loop waits for input or a window event up to then, rather than
// ticking on at the constant rate. After the wait one tick runs at once,
// before events are taken, with the time the pass took (the clocks and
// timers of the game catch up, and what falls due asks for its frame); the
// next pass, which takes the input that ended the wait, ticks with one
// frame's time, so that an animation the input starts begins at its first
// step rather than at the end of the wait. Idle passes leave the sleep
// factor and the measured frame rate alone.
char EngProgram::ConstantFrameRateLoopIdleWait(double pass_start) {
    if (!draw_only_when_asked || frame_asked || !(idle_until > 0.0)) return 0;
    const double now = eng_main_current_time;
    const double frame = 1.0 / static_cast<double>(constant_frame_rate);
    if (now < draw_until) return 0;
    const double until_due = idle_until < now + kIdleWaitLimit ? idle_until : now + kIdleWaitLimit;
    // Due before the next pass at the constant rate: the usual pacing does.
    if (until_due <= pass_start + frame) return 0;
    ReturnFreeMemoryAtRest(now);
    // A burst's memory not given back yet: the wait ends when the rest has
    // lasted long enough to.
    const double settled = rest_memory.SettledAt();
    const double until = settled > now && settled < until_due ? settled : until_due;
    if (window)
        EngProgramLinkWaitForWindowEvent(window, until - now);
    else
        EngMiscCallPlatformSleepFunc(until - now);
    EngMainUpdateCurrentTime();
    eng_main_frames_per_second = static_cast<float>(eng_main_current_time - pass_start);
    idle_until = 0.0;
    DoTick();
    PassEndsLoop("Exiting as no eng_main_program.");
    eng_main_frames_per_second = static_cast<float>(frame);
    return 1;
}

// A pass that left input waiting is followed at once by the next, which
// takes it, with no frame and no rest between: keys typed faster than frames
// are drawn (a large window drawn in software) all land before the next
// frame shows them, where a frame for each key's press, text and release
// left the typed text seconds behind the keys. The next tick's time is the
// time this pass took. A run of such passes still draws every
// kMostPassesWithoutFrame passes.
char EngProgram::ConstantFrameRateLoopInputWaits(double pass_start) {
    static const int kMostPassesWithoutFrame = 64;
    if (!window || !EngProgramLinkWindowInputLeftWaiting(window) ||
        passes_without_frame >= kMostPassesWithoutFrame) {
        passes_without_frame = 0;
        return 0;
    }
    passes_without_frame++;
    EngMainUpdateCurrentTime();
    eng_main_frames_per_second = static_cast<float>(eng_main_current_time - pass_start);
    return 1;
}

float EngProgram::DisplayFrameRate() {
    constexpr float kUnknownDisplayRate = 60.0f;
    if (!window) return 0.0f;
    const int display = EngProgramLinkDisplayRefreshRate(window);
    return display > 0 ? static_cast<float>(display) : kUnknownDisplayRate;
}

// The rate of passes that draw: at most the refresh rate of the display that
// shows the window, since a frame drawn between two refreshes is never seen
// (a pointer dragging a card asks for a frame at every move). A display that
// does not tell its rate (a virtual X server) is taken at 60 a second, the
// commonest. Passes that draw nothing keep the loop's own rate.
float EngProgram::ConstantFrameRateLoopDrawnPassRate() {
    const float display = DisplayFrameRate();
    return display > 0.0f && display < constant_frame_rate ? display : constant_frame_rate;
}

// A frame is drawn every pass unless frames are drawn only when asked for.
char EngProgram::ConstantFrameRateLoopFrameDue() {
    if (!draw_only_when_asked) return 1;
    const char due = frame_asked || eng_main_current_time < draw_until;
    frame_asked = 0;
    return due;
}

void EngProgram::RunFixedStepLoop() {
    EngMainUpdateCurrentTime();
    double next_tick = eng_main_current_time;
    do {
        EngMainUpdateCurrentTime();
        for (int ticks = 0; eng_main_current_time > next_tick && ticks < 10; ticks++) {
            if (PassEndsLoop("Exiting as no eng_main_program. (FullRender)") || exiting.load()) break;
            GetEvents();
            DoTick();
            PassEndsLoop("Exiting as no eng_main_program. (FullRender)");
            next_tick += eng_main_frames_per_second;
            EngMainUpdateCurrentTime();
        }
        if (eng_main_program) {
            DoRender2();
            FullLoopDoSleep();
        }
        EndOfPass();
    } while (!exiting.load());
}

void EngProgram::RunEventDrivenLoop() {
    double act_until = 0.0;
    do {
        EngMainUpdateCurrentTime();
        GetEvents();
        const double now = eng_main_current_time;
        const bool idle = pending_actions == 0 && act_until <= now && (active_until == 0.0 || active_until <= now);
        if (idle) {
            if (!PassEndsLoop("Exiting as no eng_main_program. (EventDriven B)")) {
                EventDrivenLoopDoSleep();
                if (sleeping_cb) sleeping_cb();
            }
            EndOfPass();
            continue;
        }
        eng_main_frame_rate = event_driven_frame_rate;
        if (event_driven_frame_rate != 0.0f) eng_main_frames_per_second = 1.0f / event_driven_frame_rate;
        const double frame_end = eng_main_current_time + eng_main_frames_per_second;
        if (!exiting.load()) {
            if (!PassEndsLoop("Exiting as no eng_main_program. (EventDriven)")) {
                if (do_tick) DoTick();
                if (do_render) DoRender2();
            }
            if (PassEndsLoop("Exiting as no eng_main_program. (EventDriven)")) {
                EndOfPass();
                continue;
            }
        }
        if (active_until == 0.0) {
            while (eng_main_current_time < frame_end) {
                EngMiscCallPlatformSleepFunc(0.001);
                EngMainUpdateCurrentTime();
            }
        }
        if (pending_actions != 0) act_until = eng_main_current_time + action_duration;
        pending_actions = pending_actions > 0 ? static_cast<signed char>(pending_actions - 1) : 0;
        if (active_until != 0.0 && eng_main_current_time >= active_until) active_until = 0.0;
        EndOfPass();
    } while (!exiting.load());
}

void EngProgram::RunFullLoop() {
    for (;;) {
        EngMainUpdateCurrentTime();
        GetEvents();
        if (exiting.load()) break;
        DoTickAndRender();
        if (!PassEndsLoop("Exiting as no eng_main_program. (Full)")) FullLoopDoSleep();
        EndOfPass();
        if (exiting.load()) break;
    }
    EndOfPass();
}

void EngProgram::RunRenderWhenNeededLoop() {
    for (;;) {
        EngMainUpdateCurrentTime();
        GetEvents();
        if (render_needed) {
            render_needed = 0;
            eng_main_frame_rate = render_when_needed_frame_rate;
            if (render_when_needed_frame_rate != 0.0f) eng_main_frames_per_second = 1.0f / render_when_needed_frame_rate;
            if (exiting.load()) break;
            if (!PassEndsLoop("Exiting as no eng_main_program. (RenderWhenNeeded)")) {
                DoTick();
                DoRender2();
                RenderWhenNeededLoopDoSleep(1);
            }
        } else if (!PassEndsLoop("Exiting as no eng_main_program. (RenderWhenNeeded B)")) {
            if (tick_when_not_rendering) DoTick();
            if (not_rendering_cb) not_rendering_cb();
            RenderWhenNeededLoopDoSleep(0);
        }
        EndOfPass();
        if (exiting.load()) break;
    }
    EndOfPass();
}

// Steps of a pass.

char EngProgram::DoMinimizedSleep(char ticking, char rendering) {
    if (!sleep_when_minimized || !window || !EngProgramLinkWindowIsMinimized(window)) return 0;
    if (minimized_sleep_cb)
        minimized_sleep_cb(ticking, rendering, minimized_sleep_context);
    else
        EngMiscCallPlatformSleepFunc(0.05);
    return 1;
}

void EngProgram::DoTick() {
    if (exiting.load() || DoMinimizedSleep(1, 0)) return;
    TickCB();
}

void EngProgram::DoRender() { DoRender2(); }

void EngProgram::DoRender2() {
    if (!EngProgramLinkDeviceExists() || exiting.load() || DoMinimizedSleep(0, 1)) return;
    RenderCB();
    EngProgramLinkSwapBuffers();
    FullLoopCalcFrameRate();
}

void EngProgram::DoTickAndRender() {
    if (exiting.load() || DoMinimizedSleep(1, 1)) return;
    if (TickCB()) RenderCB();
    if (EngProgramLinkDeviceExists()) {
        EngProgramLinkSwapBuffers();
        FullLoopCalcFrameRate();
    }
}

void EngProgram::DoTickNoRender() {
    if (exiting.load() || DoMinimizedSleep(1, 0)) return;
    TickCB();
    FullLoopCalcFrameRate();
}

void EngProgram::FullLoopCalcFrameRate() {
    if (main_loop_type != ENG_MAIN_LOOP_FULL) return;
    const double now = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
    if (!last_frame_time_set) {
        last_frame_time = now;
        last_frame_time_set = 1;
        return;
    }
    const float dt = static_cast<float>(now - last_frame_time);
    if (dt == 0.0f) return;
    eng_main_frames_per_second = dt;
    if (dt > 0.0001f) last_frame_time = now;
    eng_main_frame_rate = eng_main_frames_per_second != 0.0f ? 1.0f / eng_main_frames_per_second : 1000.0f;
}
