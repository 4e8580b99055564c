// Input at the toolkit root: every event of the application window passes
// through ProcessInput, which hands it down the desktop; the pointer is kept
// in virtual-screen units.
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"

// Takes window events and passes them to the desktop, with one handler for each kind of event, and
// keeps the pointer position those handlers work from. A move is converted to virtual-screen
// units, stored, and only then handed on. The position is held twice, for the screen and for the
// current viewport, and the second is recomputed whenever the pointer or the viewport changes.
// Events are dropped while the toolkit is off or input is not allowed, and keys also need the
// keyboard to be allowed.
char MWin::ProcessInput(EngDesktopInputType type, EngInputParm1 p1, EngInputParm2 p2) {
    if (!m_on || !m_input_allowed) return 0;
    CallGuard guard(this);
    switch (type) {
        case ENG_INPUT_MOUSE_MOVE: return MoveMouse(p1, p2);
        case ENG_INPUT_MOUSE_BUTTON: return ButtonPressed((char)p1, (char)p2, 0);
        case ENG_INPUT_DOUBLE_CLICK: return ButtonDoubleClicked((char)p1);
        case ENG_INPUT_WHEEL: return MouseWheelMoved(p1);
        case ENG_INPUT_KEY_DOWN: return KeyDown(p1);
        case ENG_INPUT_KEY_UP: return KeyUp(p1);
        case ENG_INPUT_CHARACTER: return KeyDownUChar((unsigned char)p1);
        default: return 0;
    }
}

char MWin::MoveMouse(int x, int y) {
    if (!m_desktop) {
        DebugErrorAlt("MWin::MouseMove", "No desktop");
        return 0;
    }
    CallGuard guard(this);
    // The raw position is the starting value, so it stands wherever the conversion writes nothing.
    float vx = (float)x, vy = (float)y;
    EngMainChangeMousePosRatioedForOrientation((float)x, (float)y, &vx, &vy);
    // Stored before the desktop is told, so that code handling the move reads the new position and
    // not the last one.
    SetScreenMousePos(vx, vy);
    return m_desktop->HandleMouseMove();
}

char MWin::ButtonPressed(char button, char pressed, char extra) {
    if (!m_desktop) {
        DebugErrorAlt("MWin::ButtonPressed", "No desktop");
        return 0;
    }
    CallGuard guard(this);
    return m_desktop->HandleButtonPressed(button, pressed, extra);
}

char MWin::ButtonDoubleClicked(char button) {
    if (!m_desktop) {
        DebugErrorAlt("MWin::ButtonDoubleClicked", "No desktop");
        return 0;
    }
    CallGuard guard(this);
    return m_desktop->HandleMouseButtonDoubleClicked(button);
}

char MWin::MouseWheelMoved(int amount) {
    if (!m_desktop) {
        DebugErrorAlt("MWin::MouseWheelMoved", "No desktop");
        return 0;
    }
    CallGuard guard(this);
    return m_desktop->HandleMouseWheel(amount);
}

// The shared test of the three key handlers; name is the caller's, so the log shows which of them
// had no desktop.
char MWin::KeyHandlersAllowed(const char* name) {
    if (!m_desktop) {
        DebugErrorAlt(name, "No desktop");
        return 0;
    }
    return m_keyboard_allowed;
}

char MWin::KeyDown(int key) {
    if (!KeyHandlersAllowed("MWin::KeyDown")) return 0;
    CallGuard guard(this);
    return m_desktop->HandleKeyDown(key);
}

char MWin::KeyUp(int key) {
    if (!KeyHandlersAllowed("MWin::KeyUp")) return 0;
    CallGuard guard(this);
    return m_desktop->HandleKeyUp(key);
}

char MWin::KeyDownUChar(unsigned char c) {
    if (!KeyHandlersAllowed("MWin::KeyDownChar")) return 0;
    CallGuard guard(this);
    return m_desktop->HandleKeyDownUChar(c);
}

// ---- pointer and viewport ----

char MWin::GetMousePos(float* x, float* y) {
    if (!m_on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not On");
        return 0;
    }
    // Either pointer may be null when the caller wants one coordinate only.
    if (x) *x = m_mouse_x;
    if (y) *y = m_mouse_y;
    return 1;
}

void MWin::GetViewportMousePos(float* x, float* y) const {
    if (x) *x = m_vp_mouse_x;
    if (y) *y = m_vp_mouse_y;
}

void MWin::SetScreenMousePos(float x, float y) {
    m_mouse_x = x;
    m_mouse_y = y;
    UpdateViewportMousePos();
}

// Null goes back to plain screen coordinates. A viewport without width or height is ignored and
// the one before it stays in force, which keeps the divisions in UpdateViewportMousePos away from
// zero.
void MWin::SetCurrentActiveViewport(const EngDeviceViewport* vp) {
    if (!vp) {
        m_viewport_set = 0;
    } else if (vp->w > 0 && vp->h > 0) {
        m_viewport = *vp;
        m_viewport_set = 1;
    }
    UpdateViewportMousePos();
}

void MWin::UpdateViewportMousePos() {
    if (!m_viewport_set) {
        m_vp_mouse_x = m_mouse_x;
        m_vp_mouse_y = m_mouse_y;
        return;
    }
    // The viewport is treated as a full 640 by 480 screen. With x = 100 and w = 320, a pointer at
    // 260 gives (260 - 100) * 640 / 320 = 320, the middle.
    m_vp_mouse_x = (m_mouse_x - (float)m_viewport.x) * 640.0f / (float)m_viewport.w;
    m_vp_mouse_y = (m_mouse_y - (float)m_viewport.y) * 480.0f / (float)m_viewport.h;
}

static char PointInArea(float px, float py, const Dimension* area, const Dimension* offset) {
    if (!area) return 0;
    const float x = area->x + (offset ? offset->x : 0.0f), y = area->y + (offset ? offset->y : 0.0f);
    // The left and top edges belong to the area, the right and bottom ones do not: x = 10 with w =
    // 20 covers 10 up to but not including 30, so of two touching areas only one holds the
    // pointer.
    return px >= x && px < x + area->w && py >= y && py < y + area->h;
}

char MWin::IsMouseScreenCursorInArea(const Dimension* area, const Dimension* offset) {
    return PointInArea(m_mouse_x, m_mouse_y, area, offset);
}

char MWin::IsMouseViewportCursorInArea(const Dimension* area, const Dimension* offset) {
    return PointInArea(m_vp_mouse_x, m_vp_mouse_y, area, offset);
}

char MWin::IsMouseCursorInViewport(const EngDeviceViewport* vp) {
    if (!vp) return 0;
    // The viewport's own rectangle is in screen units, so it is tested against the screen position
    // and not the viewport one.
    const Dimension d = {(float)vp->x, (float)vp->y, (float)vp->w, (float)vp->h};
    return PointInArea(m_mouse_x, m_mouse_y, &d, nullptr);
}

void MWin::ButtonsChanged() {
    if (!m_desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No desktop");
        return;
    }
    if (!eng_main_window) return;
    CallGuard guard(this);
    int x = 0, y = 0;
    eng_main_window->GetCursorPos(&x, &y);
    // The move is sent twice: first so that the stored position is current when the collection
    // under it is looked for, then again after the activation, which may have changed who should
    // react to the pointer.
    MoveMouse(x, y);
    m_desktop->ActivateCollectionUnderMouse();
    MoveMouse(x, y);
    RenderNeeded();
}

void MWin::CancelMouseButtonDown() {
    if (!m_desktop) return;
    MWinCollection* c = m_desktop->GetActiveCollection();
    // Only the active window of the active collection is told; without either there is nothing to
    // cancel.
    MWinWindow* w = c ? c->GetActiveWindow() : nullptr;
    if (w) w->HandleMouseButtonPressCanceled();
}

void MWin::MoveSystemCursor(float x, float y) {
    // The wanted position is recorded even without a main window. The toolkit's own pointer
    // position is not touched here.
    m_last_cursor_move = {x, y};
    if (eng_main_window) eng_main_window->SetCursorPosRatioed(x, y);
}
