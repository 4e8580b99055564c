// The drag scroller: turns mouse drags inside a rectangle of the virtual
// screen into one or two scroll positions, the way a touch list scrolls.
// Pressing inside and moving beyond a threshold drags the content; a release
// flings it on with the pointer's last speed, slowed by friction; a position
// pulled past its range springs back once the axis is idle; short presses
// are gathered into single or multiple clicks reported after a pause. It
// draws nothing: its owner feeds it input, ticks it every frame and reads
// the positions. Times are the engine's clock (eng_main_current_time) and
// frame time (eng_main_frames_per_second).
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

enum EngScrollerAxisState {
    ENG_SCROLLER_IDLE = 0,
    ENG_SCROLLER_PRESSED = 2,
    ENG_SCROLLER_PENDING = 3,
    ENG_SCROLLER_DRAGGING = 4,
};

struct EngScrollerAxis {
    float pos;
    float min, max;
    float scale;  // position change for a drag across the whole area
    float drag_start_pos;
    EngInt8 state;
    float press_pos;
    float last_sample, prev_sample;
    double last_time, prev_time;
    float velocity;  // pointer speed over the range, per second
    float pointer;
    float range;
    double sample_interval;
    float overshoot;
    float friction, spring;
    float threshold;
    char free;  // may pass its range while dragged
    float last_pointer;
};

typedef void (*EngScrollerClickCB)(char button, int clicks, float x, float y, void* user);

class EngScroller {
public:
    EngScroller();
    ~EngScroller() { TurnOff(); }

    void TurnOn(const Dimension* area, char lock, char x_on, float x_pos, float x_min, float x_max, float x_scale,
                float x_threshold, char x_free, char y_on, float y_pos, float y_min, float y_max, float y_scale,
                float y_threshold, char y_free, float friction);
    void TurnOff() { m_on = 0; }
    char IsOn() const { return m_on; }
    void Reset();
    void Reset(int axis);
    void SetXPos(float pos) { SetPos(0, pos); }
    void SetYPos(float pos) { SetPos(1, pos); }
    float GetXPos() const { return m_axes[0].pos; }
    float GetYPos() const { return m_axes[1].pos; }
    const EngScrollerAxis* GetAxis(int axis) const { return axis == 0 || axis == 1 ? &m_axes[axis] : nullptr; }
    char IsPosInArea() const;
    void SetClickCallback(EngScrollerClickCB cb, void* user) {
        m_click_cb = cb;
        m_click_user = user;
    }

    char MouseButtonPressed(char button, char down, float x, float y, char reset, char allow_click);
    char MouseButtonDoubleClicked(char button, float x, float y);
    char MouseMoved(float x, float y, int ignore);
    char Tick();
    char Input(EngDesktopInputType, EngInputParm1, EngInputParm2) { return 0; }
    void CheckAcceleration(int) {}

private:
    void SetPos(int axis, float pos);
    char AxisEnabled(int axis) const { return axis == 0 ? m_x_on : m_y_on; }
    float AreaSize(int axis) const { return axis == 0 ? m_area.w : m_area.h; }
    bool OtherAxisDragging(int axis) const;
    char AxisPress(int axis, char down, float p);
    char AxisMove(int axis, float p);
    char AxisTick(int axis);
    void ClampPos(EngScrollerAxis& a);

    char m_on;
    Dimension m_area;
    char m_lock;
    char m_x_on, m_y_on;
    EngScrollerAxis m_axes[2];
    char m_button_down;
    EngScrollerClickCB m_click_cb;
    void* m_click_user;
    double m_press_time;
    double m_pending_click_time;
    char m_click_button;
    float m_click_x, m_click_y;
    EngInt32 m_click_count;
};
