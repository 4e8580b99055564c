// EngMisc helpers that run on the program's clock, window and device: timers,
// waits, blend and drift values, and program conveniences.

#include <cmath>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngRandom.h"
#include "Engine/EngWindow.h"
#include "Engine/EngWindowGraphics.h"

namespace {

const float kHalfPi = 1.57079632679f;
const float kMiscProgramPi = 3.14159265358979f;

// Polls the clock in slices of 0.01, so the wait can overrun by about one slice. It returns 0
// early when ProcessMessages reports a negative value, and 1 when the time is up; a wait of zero
// or less returns 1 at once.
char SleepLoop(double seconds, bool handle_events) {
    double start = EngMainUpdateCurrentTime();
    while (eng_main_current_time - start < seconds) {
        if (handle_events && eng_main_window && eng_main_window->ProcessMessages() < 0) return 0;
        EngMiscCallPlatformSleepFunc(0.01);
        // The loop condition reads the global clock, so it has to be refreshed after the sleep.
        EngMainUpdateCurrentTime();
    }
    return 1;
}

// A factor of zero or below counts as 1, which keeps the divisions by it in EngMiscUpdateBlendVar
// defined.
float BlendFactor(const EngMiscBlendVar* b) { return b->speed_factor <= 0.0f ? 1.0f : b->speed_factor; }

// A new target of a drifting value in angle mode: a random step from the
// current value, brought into [0, pi/2) and clamped to the range.
float AngleTarget(const EngMiscChangeVarFloat2* cv) {
    float target = cv->current + EngMiscRandFloat(cv->angle_step, 1);
    if (target < 0.0f)
        target += kHalfPi;
    else if (target >= kHalfPi)
        target -= kHalfPi;
    if (target < cv->min_value) target = cv->min_value;
    if (target > cv->max_value) target = cv->max_value;
    return target;
}

void PlanChange(EngMiscChangeVarFloat2* cv) {
    // 0 means that no pause has been drawn. Clearing it here makes the tick that follows the end
    // of this move draw a new one.
    cv->next_change_time = 0.0;
    if (cv->angle == 0.0f || cv->angle_step == 0.0f) {
        cv->target = EngMiscRandRangeFloat(cv->min_value, cv->max_value, cv->random_sign);
    } else {
        cv->target = AngleTarget(cv);
        if (fabsf(cv->target - cv->current) > kMiscProgramPi)
            cv->current += (cv->target > cv->current) ? kHalfPi : -kHalfPi;
    }
    cv->speed = EngMiscRandRangeFloat(cv->min_speed, cv->max_speed, 0);
    cv->moving = 1;
}

}  // namespace

// The next time is counted from now and not from the old deadline, so a late call causes no burst
// of catching up: with *next at 10 and a period of 2, a call at 10.5 sets 12.5.
char EngMiscHasTimeRepeated(double* next, double period) {
    if (!next || eng_main_current_time < *next) return 0;
    *next = eng_main_current_time + period;
    return 1;
}

char EngMiscSleep(double seconds) { return SleepLoop(seconds, true); }

// The window's messages go unhandled for the whole wait, unlike in EngMiscSleep.
void EngMiscSleepWithHang(double seconds) { SleepLoop(seconds, false); }

// A state machine that makes at most one transition per call: 0 loads the start value, 1 and 2
// wait, 3 rises, 4 holds high, 5 falls, 6 holds low and goes back to 1. It returns 1 just once per
// cycle, when the low hold ends. The start value is used in the first cycle alone; later rises
// begin at low_value.
char EngMiscUpdateBlendVar(EngMiscBlendVar* b) {
    if (!b) return 0;
    float k = BlendFactor(b);
    double now = eng_main_current_time;
    switch (b->state) {
        case 0:
            b->current_value = b->start_value;
            b->timer = now;
            b->state = 1;
            break;
        case 1:
            // The factor shortens waits as it quickens movement: a wait of 2 with a factor of 2
            // lasts 1.
            b->timer = now + b->wait_before_rising / k;
            b->state = 2;
            break;
        case 2:
            if (now > b->timer) b->state = 3;
            break;
        case 3:
            b->current_value += k * b->rise_speed * eng_main_frames_per_second;
            if (b->current_value >= b->high_value) {
                // The overshoot is cut off, so the hold shows exactly high_value.
                b->current_value = b->high_value;
                b->timer = now + b->hold_at_high / k;
                b->state = 4;
            }
            break;
        case 4:
            if (now > b->timer) b->state = 5;
            break;
        case 5:
            b->current_value -= k * b->fall_speed * eng_main_frames_per_second;
            if (b->current_value <= b->low_value) {
                b->current_value = b->low_value;
                b->timer = now + b->hold_at_low / k;
                b->state = 6;
            }
            break;
        case 6:
            if (now > b->timer) {
                b->state = 1;
                return 1;
            }
            break;
        default:
            break;
    }
    return 0;
}

float EngMiscSetupChangeVarFloat(double min_pause, double max_pause, float min, float max, char random_sign,
                                 char angle, float angle_step, float min_speed, float max_speed, char randomise,
                                 EngMiscChangeVarFloat2* cv) {
    if (!cv) return 0.0f;
    // Conflicting arguments are logged, but the setup goes on with them.
    if (random_sign && angle) DebugErrorAlt(__PRETTY_FUNCTION__, "Sign and angle specified");
    if (!angle && angle_step != 0.0f) DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter Error");
    cv->min_pause = min_pause;
    cv->max_pause = max_pause;
    cv->min_value = min;
    cv->max_value = max;
    cv->random_sign = static_cast<EngUInt8>(random_sign);
    cv->angle = static_cast<float>(angle);
    cv->angle_step = angle_step;
    cv->min_speed = min_speed;
    cv->max_speed = max_speed;
    // Without randomise, current keeps what the caller had stored in it, so it must already hold a
    // value.
    if (randomise) cv->current = EngMiscRandRangeFloat(min, max, random_sign);
    cv->next_change_time = 0.0;
    cv->moving = 0;
    cv->setup = 1;
    return cv->current;
}

// One call per frame drives the cycle: draw a pause, wait it out, plan a move, move until the
// target is reached. Each stage starts on a later call than the one before, so the call that plans
// a move does not yet step toward the target.
float EngMiscChangeVarFloatTick(EngMiscChangeVarFloat2* cv) {
    if (!cv || !eng_main_window_device) return 0.0f;
    if (!cv->setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Var not setup");
        return 0.0f;
    }
    if (cv->moving) {
        float step = cv->speed * eng_main_frames_per_second;
        if (EngMiscMoveFloatAtSpeed(&cv->current, cv->target, step)) cv->moving = 0;
    } else if (cv->next_change_time == 0.0) {
        cv->next_change_time = eng_main_current_time + EngMiscRandRangeDouble(cv->min_pause, cv->max_pause, 0);
    } else if (eng_main_current_time >= cv->next_change_time) {
        PlanChange(cv);
    }
    return cv->current;
}

void EngMiscCloseProgram() {
    if (eng_main_program) eng_main_program->SetExitingFlag();
}

void EngMiscRenderAndSwapBuffers(char render, char recalc) {
    if (!eng_main_program) return;
    // The two flags are independent: the frame rate can be recalculated without drawing, and
    // drawing still calls RenderCB when there is no device to swap.
    if (render) {
        eng_main_program->RenderCB();
        if (eng_main_window_device) eng_main_window_device->SwapBuffers();
    }
    if (recalc) eng_main_program->FullLoopCalcFrameRate();
}
