// The window's input: platform events in the window's own terms become the
// engine's input messages for EngProgram::InputCB, with the key states in
// eng_key_down; plus the interactive resize restriction.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/EngWindowGraphics.h"

namespace {

// The platform's own full-screen key, beside Command+F.
const int kFullScreenKey = ENG_KEY_F1 + 10;

void SetState(int code, char down) { eng_key_down[code & 0xff] = down ? 2 : 0; }

// ISO Latin-1 characters of a UTF-8 text; characters Latin-1 cannot hold
// and broken sequences are dropped.
int Utf8ToLatin1(const char* text, unsigned char* out, int max) {
    int n = 0;
    const unsigned char* s = (const unsigned char*)text;
    while (*s && n < max) {
        unsigned int c = *s;
        int extra = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) {
            s++;
            continue;
        }
        unsigned int cp = extra == 0 ? c : c & (0x3f >> extra);
        int i = 1;
        for (; i <= extra; i++) {
            if ((s[i] & 0xc0) != 0x80) break;
            cp = (cp << 6) | (s[i] & 0x3f);
        }
        s += i;
        if (i <= extra) continue;
        if (cp <= 0xff) out[n++] = (unsigned char)cp;
    }
    return n;
}

}  // namespace

void EngWindow::SendInput(int type, int p1, int p2) {
    if (program) program->InputCB((EngDesktopInputType)type, p1, p2);
}

void EngWindow::MsgsKeyDown(int key) {
    int upper = (key >= 'a' && key <= 'z') ? key - 32 : key;
    SetState(upper, 1);
    if (key == 'f') f_down_with_command = eng_key_down[ENG_KEY_COMMAND] > 1;
    SendInput(ENG_INPUT_KEY_DOWN, upper, 0);
    // The codes from the modifiers on (Shift, Control, the function keys)
    // are keys, not letters: letters of those codes come as typed text.
    if (key >= 32 && key < ENG_KEY_SHIFT) SendInput(ENG_INPUT_CHARACTER, key, 0);
    if (program) program->EventDrivenLoopDoTimerActionNow(0);
}

void EngWindow::MsgsKeyUp(int key) {
    int upper = (key >= 'a' && key <= 'z') ? key - 32 : key;
    SetState(upper, 0);
    char used = program ? program->InputCB(ENG_INPUT_KEY_UP, upper, 0) : 0;
    if (program) program->EventDrivenLoopDoTimerActionNow(0);
    // Command+F counts by the Command key held as 'f' went down: a quick
    // press lets Command go with or before the 'f'.
    const bool command_f = key == 'f' && f_down_with_command;
    if (key == 'f') f_down_with_command = 0;
    if ((command_f || key == kFullScreenKey) && !used) ToggleFullscreenMode();
}

void EngWindow::MsgsMouseMove(int x, int y) {
    if (eng_main_window_windowed) {
        x -= content_left;
        y -= content_top;
    }
    // A pointer reported where it already was (the window opening under
    // it) has not moved: the program learns where it is and asks for the
    // frames of whatever that lights up; one frame shows it.
    const char moved = x != cursor_x || y != cursor_y;
    cursor_x = x;
    cursor_y = y;
    SendInput(ENG_INPUT_MOUSE_MOVE, x, y);
    if (!program) return;
    if (moved)
        program->EventDrivenLoopDoTimerActionNow(1);
    else
        program->RenderNeeded();
}

void EngWindow::MsgsMouseButtonPress(int button, char pressed, int clicks) {
    if (!program) return;
    if (button >= 0 && button <= 2) eng_key_down[ENG_KEY_MOUSE_0 + button] = pressed ? 2 : 0;
    if (double_clicks && clicks > 1) {
        if (pressed) SendInput(ENG_INPUT_DOUBLE_CLICK, button, 1);
    } else {
        SendInput(ENG_INPUT_MOUSE_BUTTON, button, pressed ? 1 : 0);
    }
    program->EventDrivenLoopDoTimerActionNow(0);
}

void EngWindow::MsgsMouseWheelInput(int delta) {
    SendInput(ENG_INPUT_WHEEL, delta, 0);
    if (program) program->EventDrivenLoopDoTimerActionNow(0);
}

void EngWindow::MsgsKeyModifiersChanged(unsigned int modifiers) {
    SetState(ENG_KEY_COMMAND, (modifiers & ENG_MOD_COMMAND) != 0);
    SetState(ENG_KEY_CONTROL, (modifiers & ENG_MOD_CONTROL) != 0);
    SetState(ENG_KEY_SHIFT, (modifiers & ENG_MOD_SHIFT) != 0);
    SetState(ENG_KEY_OPTION, (modifiers & ENG_MOD_OPTION) != 0);
}

// key: a dedicated engine code (arrows, F-keys, ...) or 0, in which case the
// character code ch decides.
int EngWindow::MsgsConvertKey(int key, int ch, unsigned int modifiers) {
    MsgsKeyModifiersChanged(modifiers);
    if (key != 0) return key;
    ch = (signed char)ch;
    if (ch >= 1 && ch <= 26 && eng_key_down[ENG_KEY_CONTROL] > 1) {
        SetState(ENG_KEY_CONTROL, 1);
        return ch + 64;
    }
    switch (ch) {
        case 1: return ENG_KEY_HOME;
        case 4: return ENG_KEY_END;
        case 127: return ENG_KEY_FORWARD_DELETE;
        case 3:
        case 10:
        case 13: return ENG_KEY_RETURN;
        case 8: return ENG_KEY_BACKSPACE;
        case 9: return ENG_KEY_TAB;
        case 11: return ENG_KEY_PAGE_UP;
        case 12: return ENG_KEY_PAGE_DOWN;
        case 27: return ENG_KEY_ESCAPE;
        case 28: return ENG_KEY_LEFT;
        case 29: return ENG_KEY_RIGHT;
        case 30: return ENG_KEY_UP;
        case 31: return ENG_KEY_DOWN;
        default: break;
    }
    if (ch >= 'A' && ch <= 'Z') SetState(ENG_KEY_SHIFT, 1);
    return (unsigned char)ch;
}

void EngWindow::MsgsGotEvent(char) {}

// Text typed by the player. The first character belongs to the printable key
// that is waiting for it (key down and character message; the key up follows
// on release); text of no key (composed, pasted) gives character messages
// only. Latin-1 letters from 228 up travel only as character messages, as
// their numbers are the codes of modifier and special keys.
void EngWindow::HandleText(const EngWindowEvent* ev) {
    unsigned char chars[32];
    int n = Utf8ToLatin1(ev->text, chars, (int)sizeof(chars));
    for (int i = 0; i < n; i++) {
        int c = chars[i];
        MsgsKeyModifiersChanged(ev->mods);
        if (c < 228 && pending_text_scancode >= 0) {
            int code = MsgsConvertKey(0, c, ev->mods);
            key_scancode_codes[pending_text_scancode] = code;
            pending_text_scancode = -1;
            MsgsKeyDown(code);
        } else if (c >= 32) {
            SendInput(ENG_INPUT_CHARACTER, c, 0);
            if (program) program->EventDrivenLoopDoTimerActionNow(0);
        }
    }
    pending_text_scancode = -1;
}

char EngWindow::MadeDuringWait(double time) const {
    return time > drop_input_from && time <= drop_input_until;
}

char EngWindow::DropsInputOfWait(const EngWindowEvent* ev) {
    switch (ev->kind) {
        case ENG_WEV_MOUSE_DOWN:
        case ENG_WEV_MOUSE_UP: {
            const unsigned char bit = (unsigned char)(1u << (ev->button & 7));
            if (ev->kind == ENG_WEV_MOUSE_UP) {
                if (!(dropped_buttons & bit)) return 0;
                dropped_buttons &= (unsigned char)~bit;
                return 1;
            }
            if (!MadeDuringWait(ev->time)) return 0;
            dropped_buttons |= bit;
            return 1;
        }
        // A key's release finds no code sent for its dropped press: it is
        // not passed on either.
        case ENG_WEV_KEY_DOWN:
        case ENG_WEV_TEXT:
        case ENG_WEV_WHEEL: return MadeDuringWait(ev->time);
        default: return 0;
    }
}

int EngWindow::HandleEvent(const EngWindowEvent* ev) {
    if (!ev) return 0;
    if (DropsInputOfWait(ev)) return 0;
    const int sc = (ev->scancode >= 0 && ev->scancode < 512) ? ev->scancode : 0;
    switch (ev->kind) {
        case ENG_WEV_MOUSE_DOWN:
        case ENG_WEV_MOUSE_UP: {
            const char pressed = ev->kind == ENG_WEV_MOUSE_DOWN;
            int button = ev->button - 1;
            if (button == 0) {
                if (pressed) primary_as_secondary = (ev->mods & ENG_MOD_CONTROL) != 0;
                if (primary_as_secondary) button = 1;
                if (!pressed) primary_as_secondary = 0;
            }
            MsgsMouseButtonPress(button, pressed, ev->clicks);
            return 1;
        }
        case ENG_WEV_MOUSE_MOVE:
            if (eng_main_window_windowed)
                MsgsMouseMove(ev->x + content_left, ev->y + content_top);
            else
                MsgsMouseMove(ev->x, ev->y);
            return 1;
        case ENG_WEV_WHEEL:
            if (ev->wheel == 0) return 0;
            if (ev->wheel == wheel_last_delta && wheel_last_time >= 0 && ev->time - wheel_last_time < 0.001)
                return 1;
            wheel_last_delta = ev->wheel;
            wheel_last_time = ev->time;
            MsgsMouseWheelInput(ev->wheel);
            return 1;
        case ENG_WEV_KEY_DOWN: {
            if (ev->key != 0) {
                int code = MsgsConvertKey(ev->key, 0, ev->mods);
                key_scancode_codes[sc] = code;
                MsgsKeyDown(code);
                return 1;
            }
            int ch = ev->ch & 0xff;
            if ((ev->mods & (ENG_MOD_COMMAND | ENG_MOD_CONTROL)) == 0) {
                // The character follows as text.
                MsgsKeyModifiersChanged(ev->mods);
                pending_text_scancode = sc;
                return 1;
            }
            if (ch >= 228 || ch == 0) return 0;
            if ((ev->mods & ENG_MOD_CONTROL) && ch >= 'a' && ch <= 'z') ch = ch - 'a' + 1;
            int code = MsgsConvertKey(0, ch, ev->mods);
            key_scancode_codes[sc] = code;
            MsgsKeyDown(code);
            return 1;
        }
        case ENG_WEV_KEY_UP: {
            int code = key_scancode_codes[sc];
            if (pending_text_scancode == sc) pending_text_scancode = -1;
            MsgsKeyModifiersChanged(ev->mods);
            if (code == 0) return 0;
            key_scancode_codes[sc] = 0;
            MsgsKeyUp(code);
            return 1;
        }
        case ENG_WEV_TEXT: HandleText(ev); return 1;
        case ENG_WEV_MODIFIERS: MsgsKeyModifiersChanged(ev->mods); return 1;
        case ENG_WEV_MINIMIZED: GotMinimizedMsg(1); return 1;
        case ENG_WEV_RESTORED:
            GotMinimizedMsg(0);
            if (program) program->DrawForAWhile();
            return 1;
        case ENG_WEV_EXPOSED:
            // What the window showed is gone: the next frame is drawn whole
            // (the device counts it as its buffers changing). Nothing in the
            // picture changed, so that one frame puts it back.
            if (device) device->WindowResized();
            if (program) program->RenderNeeded();
            return 1;
        case ENG_WEV_RESIZED: {
            if (ev->x == eng_main_window_width && ev->y == eng_main_window_height) return 1;
            WindowResized(ev->x, ev->y);
            return 1;
        }
        case ENG_WEV_MOVED: UpdateContentCorner_LNX(); return 1;
        case ENG_WEV_ACTIVATED: GotActiveMsg(1); return 1;
        case ENG_WEV_DEACTIVATED: GotActiveMsg(0); return 1;
        case ENG_WEV_CLOSE:
        case ENG_WEV_QUIT: QuitMainLoop_LNX(); return 1;
        default: return 0;
    }
}

char EngWindowRestrictResizeRect(EngWindowRect* rect, const EngWindowRestrictResizingInfo* limits,
                                 char horizontal) {
    if (!rect || !limits) return 0;
    const EngWindowRect original = *rect;
    for (int step = 0; step < 101; step++) {
        int w = rect->right - rect->left, h = rect->bottom - rect->top;
        float ratio = h == 0 ? 1.0f : (float)w / (float)h;
        char width_changed = 0;
        if (limits->min_width > 0 && w < limits->min_width) {
            rect->right = rect->left + limits->min_width;
            width_changed = 1;
        }
        if (limits->min_height > 0 && h < limits->min_height) {
            rect->bottom = rect->top + limits->min_height;
            continue;
        }
        if (width_changed) continue;
        float target;
        if (limits->max_aspect > 0 && ratio > limits->max_aspect)
            target = limits->max_aspect;
        else if (limits->min_aspect > 0 && ratio < limits->min_aspect)
            target = limits->min_aspect;
        else
            break;
        if (target <= 0) target = 1.0f;
        if (!horizontal)
            rect->right = rect->left + (int)(target * h);
        else
            rect->bottom = rect->top + (int)(w / target);
    }
    return std::memcmp(&original, rect, sizeof(original)) != 0;
}

char EngWindow::EventsRestrictResize(EngWindowRect* rect, int mouse_x, int mouse_y) {
    int dx = mouse_x - drag_last_x, dy = mouse_y - drag_last_y;
    if (dx > 3 || dx < -3 || dy > 3 || dy < -3) drag_horizontal = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
    drag_last_x = mouse_x;
    drag_last_y = mouse_y;
    if (!restrict_resizing) return 0;
    return EngWindowRestrictResizeRect(rect, &resize_limits, drag_horizontal);
}
