// The base input operations of a control: the guards every kind shares and
// the push-button behaviour (a click is reported on the release).
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"

char MWinButton::ShouldHandleMouseButtonPressed(char button, char, char) {
    if (m_ready && m_active && m_enabled && m_shown && button == 0) return 1;
    m_pressed = 0;
    m_dragging = 0;
    return 0;
}

char MWinButton::ShouldHandleMouseButtonDoubleClicked(char button) {
    return m_ready && m_active && m_shown && m_enabled && button == 0;
}
char MWinButton::ShouldHandleMouseMove() { return m_ready && m_shown; }
char MWinButton::ShouldKeepFocusOnMouseMove() { return m_ready && m_active; }
char MWinButton::ShouldHandleMouseWheel() { return m_ready && m_active && m_shown; }
char MWinButton::ShouldHandleKeyDown() { return m_ready && m_active && m_shown; }
char MWinButton::ShouldHandleKeyDownUChar() { return ShouldHandleKeyDown(); }
char MWinButton::ShouldHandleKeyUp() { return ShouldHandleKeyDown(); }

char MWinButton::PostHandleKeyDown(int key, char handled) {
    if (handled) return 1;
    return m_key_down_cb ? m_key_down_cb(key, this) : 0;
}

char MWinButton::HandleMouseButtonPressed(char button, char down, char extra) {
    if (!ShouldHandleMouseButtonPressed(button, down, extra)) return 0;
    MWin::CallGuard guard(m_mwin);
    RedrawNeeded();
    if (m_type == MWIN_BUTTON_CHECKBOX) {
        CheckboxHandleMouseButtonPressed(button, down);
        return 1;
    }
    if (m_type == MWIN_BUTTON_CHOICE) return ChoiceHandleMouseButtonPressed(button, down);
    if (m_type == MWIN_BUTTON_LIST) return ListHandleMouseButtonPressed(button, down);
    if (m_type == MWIN_BUTTON_PANEL) return PanelHandleMouseButtonPressed(button, down);
    if (m_type == MWIN_BUTTON_RANGE) return RangeHandleMouseButtonPressed(button, down);
    if (m_type == MWIN_BUTTON_TEXT_EDIT) return TextEditHandleMouseButton(down);
    if (!down && m_dragging) {
        m_dragging = 0;
        return 0;
    }
    if (down) {
        m_pressed = 1;
        return 1;
    }
    if (!m_pressed) return 1;
    m_pressed = 0;
    CallCallback();
    return 1;
}

char MWinButton::HandleMouseButtonDoubleClicked(char button) {
    if (!ShouldHandleMouseButtonDoubleClicked(button)) return 0;
    MWin::CallGuard guard(m_mwin);
    if (m_type == MWIN_BUTTON_CHECKBOX) return CheckboxHandleMouseButtonDoubleClicked(button);
    if (m_type == MWIN_BUTTON_CHOICE) return ChoiceHandleMouseButtonDoubleClicked(button);
    if (m_type == MWIN_BUTTON_PANEL) return PanelHandleMouseButtonDoubleClicked(button);
    if (m_type != MWIN_BUTTON_PUSH) return 0;
    HandleMouseButtonPressed(0, 1, 0);
    if (!IsAlive()) return 1;
    return HandleMouseButtonPressed(0, 0, 0);
}

void MWinButton::HandleMouseButtonPressCanceled() {
    if (m_type == MWIN_BUTTON_RANGE && m_dragging) RangeDraggingOver();
    if (m_type == MWIN_BUTTON_TEXT_EDIT) m_edit.press_on_field = 0;
    m_pressed = 0;
    m_dragging = 0;
}

char MWinButton::HandleMouseMove() {
    if (!ShouldHandleMouseMove()) return 0;
    if (m_dragging) {
        if (m_type == MWIN_BUTTON_PANEL) return PanelHandleDragging();
        if (m_type == MWIN_BUTTON_RANGE) return RangeHandleDragging();
        m_dragging = 0;
        return 0;
    }
    if (m_type == MWIN_BUTTON_CHOICE) return ChoiceHandleMouseMove();
    if (m_type == MWIN_BUTTON_LIST) return ListHandleMouseMove();
    return 0;
}

char MWinButton::HandleMouseWheel(int delta) {
    if (!ShouldHandleMouseWheel()) return 0;
    if (m_wheel_cb) return m_wheel_cb(delta);
    MWin::CallGuard guard(m_mwin);
    if (m_type == MWIN_BUTTON_LIST) return ListHandleMouseWheel(delta);
    if (m_type == MWIN_BUTTON_PANEL) return PanelHandleMouseWheel(delta);
    return 0;
}

char MWinButton::HandleKeyDown(int key) {
    if (!ShouldHandleKeyDown()) return 0;
    MWin::CallGuard guard(m_mwin);
    if (m_type == MWIN_BUTTON_PUSH && PushButtonHandleKeyDown(key)) return 1;
    char taken = 0;
    if (m_type == MWIN_BUTTON_TEXT_EDIT) taken = TextEditHandleKeyDown(key);
    if (m_type == MWIN_BUTTON_CHOICE) taken = ChoiceHandleKeyDown(key);
    if (m_type == MWIN_BUTTON_CHECKBOX) taken = CheckboxHandleKeyPress(key);
    if (m_type == MWIN_BUTTON_LIST) taken = ListHandleKeyDown(key);
    if (m_type == MWIN_BUTTON_PANEL) taken = PanelHandleKeyDown(key);
    if (m_type == MWIN_BUTTON_RANGE) taken = RangeHandleKeyDown(key);
    if (!IsAlive()) return 1;
    if (taken) return 1;
    return PostHandleKeyDown(key, 0);
}

char MWinButton::HandleKeyDownUChar(unsigned char c) {
    if (m_type != MWIN_BUTTON_TEXT_EDIT || !ShouldHandleKeyDownUChar()) return 0;
    MWin::CallGuard guard(m_mwin);
    return TextEditHandleKeyDownUChar(c);
}

char MWinButton::HandleKeyUp(int) { return 0; }

char MWinButton::KeepFocusOnMouseMove() {
    if (!ShouldKeepFocusOnMouseMove()) return 0;
    if (m_type == MWIN_BUTTON_TEXT_EDIT) return m_editing;
    if (m_type == MWIN_BUTTON_LIST) return m_list.open;
    if (m_type == MWIN_BUTTON_PANEL || m_type == MWIN_BUTTON_RANGE) return m_dragging;
    return 0;
}
