// Letters the X display's keymap lacks, bound to a spare key code for the
// length of a test: xdotool would bind one only for the moment of sending,
// before the window has read the event. Header only; include it after the
// test framework's headers (X's macros clash with its names).
#pragma once
#include <X11/Xlib.h>

namespace vtest {

// Binds the lower and upper case key symbols to the highest key code that
// has none; the key code, or 0 when every key code is taken.
inline int BindSpareKeycode(Display* dpy, KeySym lower, KeySym upper) {
    int min_code = 0, max_code = 0, per_code = 0;
    XDisplayKeycodes(dpy, &min_code, &max_code);
    KeySym* map = XGetKeyboardMapping(dpy, min_code, max_code - min_code + 1, &per_code);
    if (!map) return 0;
    int spare = 0;
    for (int k = max_code; k >= min_code && !spare; k--) {
        bool empty = true;
        for (int i = 0; i < per_code; i++) empty = empty && map[(k - min_code) * per_code + i] == 0;
        if (empty) spare = k;
    }
    XFree(map);
    if (!spare) return 0;
    KeySym letters[2] = {lower, upper};
    XChangeKeyboardMapping(dpy, spare, 2, letters, 1);
    XSync(dpy, 0);
    return spare;
}

inline void UnbindKeycode(Display* dpy, int code) {
    KeySym none[2] = {0, 0};
    XChangeKeyboardMapping(dpy, code, 2, none, 1);
    XSync(dpy, 0);
}

}  // namespace vtest
