// The drag scroller: presses, clicks, drags with their samples, the fling
// after a release, friction, and the spring back into the range.
#include "Engine/MWin/EngScroller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {

const double kClickTime = 0.2;       // a press released sooner is a click
const double kClickPause = 0.3;      // clicks are reported after this pause
const double kFlingWindow = 0.1;     // samples older than this at the release give no fling
const float kNoPointer = -9999.0f;
const float kRestSpeed = 1e-4f;      // a fling slower than this has come to rest

}  // namespace

EngScroller::EngScroller()
    : m_on(0), m_area{0, 0, 640, 480}, m_lock(0), m_x_on(0), m_y_on(0), m_button_down(0), m_click_cb(nullptr),
      m_click_user(nullptr), m_press_time(0), m_pending_click_time(0), m_click_button(0), m_click_x(0), m_click_y(0),
      m_click_count(0) {
    std::memset(m_axes, 0, sizeof(m_axes));
}

void EngScroller::TurnOn(const Dimension* area, char lock, char x_on, float x_pos, float x_min, float x_max,
                         float x_scale, float x_threshold, char x_free, char y_on, float y_pos, float y_min,
                         float y_max, float y_scale, float y_threshold, char y_free, float friction) {
    // A missing area means 640 by 480. An area without a positive width and height is refused
    // before anything is stored, so the earlier setup stays in force.
    const Dimension a = area ? *area : Dimension{0, 0, 640, 480};
    if (!(a.w > 0) || !(a.h > 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Dimension");
        return;
    }
    m_area = a;
    m_lock = lock;
    m_x_on = x_on;
    m_y_on = y_on;
    const float pos[2] = {x_pos, y_pos}, mins[2] = {x_min, y_min}, maxs[2] = {x_max, y_max};
    const float scales[2] = {x_scale, y_scale}, thresholds[2] = {x_threshold, y_threshold};
    const char frees[2] = {x_free, y_free};
    for (int i = 0; i < 2; i++) {
        EngScrollerAxis& ax = m_axes[i];
        std::memset(&ax, 0, sizeof(ax));
        ax.pos = pos[i];
        ax.min = mins[i];
        ax.max = maxs[i];
        ax.scale = scales[i];
        ax.threshold = thresholds[i] < 0 ? 3.0f : thresholds[i];
        ax.free = frees[i];
        ax.state = ENG_SCROLLER_IDLE;
        ax.sample_interval = 0.005;
        ax.overshoot = 100;
        ax.friction = friction;
        ax.spring = friction * 60;
        // The release divides the pointer's speed by range, so an axis with equal ends gets 1
        // instead of 0.
        ax.range = ax.max == ax.min ? 1.0f : ax.max - ax.min;
    }
    // Has to come before Reset, which logs an error for each axis while the scroller is off.
    m_on = 1;
    Reset();
}

void EngScroller::Reset() {
    m_button_down = 0;
    // 0 means that no click is waiting, so a reset drops a waiting click without calling its
    // callback.
    m_pending_click_time = 0;
    Reset(0);
    Reset(1);
}

void EngScroller::ClampPos(EngScrollerAxis& a) { a.pos = std::min(std::max(a.pos, a.min), a.max); }

void EngScroller::Reset(int axis) {
    if (axis != 0 && axis != 1) return;
    if (!m_on) DebugErrorAlt(__PRETTY_FUNCTION__, "Not on");
    EngScrollerAxis& a = m_axes[axis];
    a.state = ENG_SCROLLER_IDLE;
    a.velocity = 0;
    a.last_pointer = kNoPointer;
    // Brings the content back into the range at once, without the spring that AxisTick applies.
    ClampPos(a);
}

void EngScroller::SetPos(int axis, float pos) {
    Reset(axis);
    // Set after the reset and not clamped: a position outside the range is pulled back by the
    // following ticks.
    m_axes[axis].pos = pos;
}

char EngScroller::IsPosInArea() const {
    const float x = m_axes[0].pointer, y = m_axes[1].pointer;
    return x >= m_area.x && x < m_area.x + m_area.w && y >= m_area.y && y < m_area.y + m_area.h;
}

// With m_lock set, a dragging axis makes the other one ignore presses and moves until the drag
// ends.
bool EngScroller::OtherAxisDragging(int axis) const {
    const int other = 1 - axis;
    return m_lock && AxisEnabled(other) && m_axes[other].state == ENG_SCROLLER_DRAGGING;
}

// ---- presses ----

char EngScroller::MouseButtonPressed(char button, char down, float x, float y, char reset, char allow_click) {
    if (!m_on || button != 0) return 0;
    if (reset) {
        Reset();
        return 0;
    }
    m_axes[0].pointer = x;
    m_axes[1].pointer = y;
    const double now = eng_main_current_time;
    if (down) m_press_time = now;
    if (!down && m_button_down) {
        // A click is a release within 0.2 seconds while no enabled axis has begun to drag. A press
        // outside the area leaves the axes idle, so its release is not a click either.
        bool click = now - m_press_time < kClickTime;
        for (int i = 0; i < 2 && click; i++)
            if (AxisEnabled(i) && m_axes[i].state != ENG_SCROLLER_PRESSED && m_axes[i].state != ENG_SCROLLER_PENDING)
                click = false;
        if (click) {
            m_button_down = 0;
            if (!allow_click) return 0;
            // A click that is still waiting is counted on and its pause starts again: releases at
            // 1.00 and 1.25 seconds give one callback with count 2, at the first tick from 1.55
            // on.
            m_click_count = m_pending_click_time != 0 ? m_click_count + 1 : 1;
            m_pending_click_time = now;
            m_axes[0].state = m_axes[1].state = ENG_SCROLLER_IDLE;
            m_click_button = 0;
            m_click_x = x;
            m_click_y = y;
            return 1;
        }
    }
    char used = 0;
    if (m_x_on && AxisPress(0, down, x)) used = 1;
    if (m_y_on && AxisPress(1, down, y)) used = 1;
    m_button_down = down;
    return used;
}

char EngScroller::AxisPress(int axis, char down, float) {
    EngScrollerAxis& a = m_axes[axis];
    if (down) {
        if (OtherAxisDragging(axis)) return 0;
        // Runs before the area test, so a press outside the area also stops a running fling.
        if (a.state != ENG_SCROLLER_IDLE || a.velocity != 0) Reset(axis);
        // Both coordinates are needed for the area test, which is why MouseButtonPressed stores
        // the two pointers before calling either axis.
        const float x = m_axes[0].pointer, y = m_axes[1].pointer;
        if (x < m_area.x || x >= m_area.x + m_area.w || y < m_area.y || y >= m_area.y + m_area.h) return 0;
        a.state = ENG_SCROLLER_PRESSED;
        return 1;
    }
    if (a.state == ENG_SCROLLER_IDLE) {
        Reset(axis);
        return 0;
    }
    // A release straight after a drag flings the content on with the last
    // samples' speed; older samples mean the pointer had come to rest.
    if (a.state == ENG_SCROLLER_DRAGGING && a.last_time > a.prev_time &&
        eng_main_current_time - a.last_time < kFlingWindow)
        a.velocity = (float)((a.last_sample - a.prev_sample) / (a.last_time - a.prev_time)) / a.range;
    // Idle also lets AxisTick spring back an axis that was dragged past its end, even while the
    // fling is still running.
    a.state = ENG_SCROLLER_IDLE;
    return 1;
}

// The window can send a double click in place of the second press and send nothing for its
// release, so both are played here at the same moment. They count as one more click.
char EngScroller::MouseButtonDoubleClicked(char button, float x, float y) {
    if (button != 0) return 0;
    MouseButtonPressed(0, 1, x, y, 0, 1);
    return MouseButtonPressed(0, 0, x, y, 0, 1);
}

// ---- moves ----

char EngScroller::MouseMoved(float x, float y, int ignore) {
    if (!m_on || ignore != 0) return 0;
    m_axes[0].pointer = x;
    m_axes[1].pointer = y;
    if (m_lock && m_x_on && m_y_on && m_axes[0].state != ENG_SCROLLER_DRAGGING &&
        m_axes[1].state != ENG_SCROLLER_DRAGGING) {
        const float dx = m_axes[0].last_pointer == kNoPointer ? 0 : std::fabs(x - m_axes[0].last_pointer);
        const float dy = m_axes[1].last_pointer == kNoPointer ? 0 : std::fabs(y - m_axes[1].last_pointer);
        return dx > dy ? AxisMove(0, x) : AxisMove(1, y);
    }
    char used = 0;
    if (m_x_on && AxisMove(0, x)) used = 1;
    if (m_y_on && AxisMove(1, y)) used = 1;
    return used;
}

char EngScroller::AxisMove(int axis, float p) {
    EngScrollerAxis& a = m_axes[axis];
    if (OtherAxisDragging(axis)) return 0;
    const double now = eng_main_current_time;
    char used = 1;
    bool keep_pointer = true;
    switch (a.state) {
        case ENG_SCROLLER_PRESSED:
            // The drag is measured from the first move after the press, not from the press itself.
            // With a threshold of 3 and a first move at 100, 103 still waits and 104 starts the
            // drag; the content follows from the next move on.
            a.press_pos = a.last_sample = a.prev_sample = p;
            a.last_time = a.prev_time = now;
            a.velocity = 0;
            a.drag_start_pos = a.pos;
            a.state = ENG_SCROLLER_PENDING;
            break;
        case ENG_SCROLLER_PENDING:
            if (std::fabs(p - a.press_pos) > a.threshold)
                a.state = ENG_SCROLLER_DRAGGING;
            else
                keep_pointer = false;
            break;
        case ENG_SCROLLER_DRAGGING:
            // Worked out from the start of the drag, not step by step, so clamping loses nothing
            // when the pointer comes back. With an area size of 200, scale 100 and start 50,
            // moving from 120 to 100 gives 50 + 20 / 200 * 100 = 60.
            a.pos = a.drag_start_pos - (p - a.press_pos) / AreaSize(axis) * a.scale;
            if (!a.free) ClampPos(a);
            // The two samples kept are more than 5 ms apart, so the release does not take its
            // speed from a tiny time step.
            if (now - a.last_time > a.sample_interval && p != a.last_sample) {
                a.prev_sample = a.last_sample;
                a.prev_time = a.last_time;
                a.last_sample = p;
                a.last_time = now;
            }
            break;
        default: used = 0; break;
    }
    if (keep_pointer) a.last_pointer = p;
    return used;
}

// ---- ticks ----

char EngScroller::Tick() {
    if (!m_on) return 0;
    if (m_pending_click_time != 0) {
        // Until the pause is over Tick returns 1 and the axes are not ticked, as a further click
        // may still join the count.
        if (eng_main_current_time - m_pending_click_time >= kClickPause) {
            m_pending_click_time = 0;
            if (m_click_cb) m_click_cb(m_click_button, m_click_count, m_click_x, m_click_y, m_click_user);
        }
        return 1;
    }
    char changed = 0;
    if (m_x_on && AxisTick(0)) changed = 1;
    if (m_y_on && AxisTick(1)) changed = 1;
    return changed;
}

char EngScroller::AxisTick(int axis) {
    EngScrollerAxis& a = m_axes[axis];
    const float dt = eng_main_frames_per_second, s = AreaSize(axis);
    char changed = 0;
    // Samples the pointer even when it has not moved: after two such ticks both samples are equal,
    // and a release from rest gives no speed.
    if (a.state == ENG_SCROLLER_DRAGGING && eng_main_current_time - a.last_time > a.sample_interval) {
        a.prev_sample = a.last_sample;
        a.prev_time = a.last_time;
        a.last_sample = a.pointer;
        a.last_time = eng_main_current_time;
        changed = 1;
    }
    if (a.velocity != 0) {
        // The range divided out at the release is multiplied back in. A pointer moving 30 in 0.01
        // seconds with range 2 gives velocity 1500; with dt 0.01, scale 1 and area size 300 the
        // content moves 0.1, as a drag of 30 would.
        a.pos -= a.velocity * dt * a.scale / s * a.range;
        // A fling may run up to overshoot past either end; there it stops dead and the spring
        // takes over.
        if (a.pos < a.min - a.overshoot || a.pos > a.max + a.overshoot) {
            a.pos = std::min(std::max(a.pos, a.min - a.overshoot), a.max + a.overshoot);
            a.velocity = 0;
        }
        const float v = a.velocity - a.velocity * a.friction * dt;
        // A friction step large enough to turn the direction round, as with friction 3 and dt 0.5,
        // stops the fling instead of reversing it.
        a.velocity = (v > 0) != (a.velocity > 0) || std::fabs(v) < kRestSpeed ? 0 : v;
        changed = 1;
    }
    if (a.state == ENG_SCROLLER_IDLE) {
        if (a.pos < a.min) {
            // The added 1 lets the spring reach the end instead of only nearing it, and min stops
            // it there. With min 0 and spring * dt 0.5, -9 goes to -4, -1.5, -0.25 and then 0.
            a.pos = std::min(a.min, a.pos + (a.min - a.pos + 1) * a.spring * dt);
            changed = 1;
        } else if (a.pos > a.max) {
            a.pos = std::max(a.max, a.pos - (a.pos - a.max + 1) * a.spring * dt);
            changed = 1;
        }
    }
    return changed;
}
