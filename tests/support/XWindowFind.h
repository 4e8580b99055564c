// Another process's window on the X display: found by its title and its
// process id, and asked to close as a window manager's close box would.
// Header only: the tests and the benchmarks share it. Include it after the
// test framework's headers (X's macros clash with its names).
#pragma once
#include <string>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace vtest {

namespace xwindow_detail {

inline long WindowPid(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    Atom prop = XInternAtom(dpy, "_NET_WM_PID", False);
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

inline Window FindNamedIn(Display* dpy, Window w, const std::string& name, long pid) {
    char* got = nullptr;
    if (XFetchName(dpy, w, &got) && got) {
        bool same = name == got;
        XFree(got);
        if (same && WindowPid(dpy, w) == pid) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; i++) found = FindNamedIn(dpy, children[i], name, pid);
        if (children) XFree(children);
    }
    return found;
}

inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace xwindow_detail

// The window below w titled name that belongs to process pid, or 0. Windows
// of other processes may vanish while the tree is walked: the X errors that
// gives are ignored for the walk.
inline Window FindNamedWindow(Display* dpy, Window w, const std::string& name, long pid) {
    XSync(dpy, False);
    XErrorHandler old = XSetErrorHandler(xwindow_detail::IgnoreXError);
    Window found = xwindow_detail::FindNamedIn(dpy, w, name, pid);
    XSync(dpy, False);
    XSetErrorHandler(old);
    return found;
}

// Sends the window the close request of the window manager's close box.
inline bool SendWindowClose(Display* dpy, Window w) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    close.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(dpy, w, False, NoEventMask, &close) != 0;
    XFlush(dpy);
    return sent;
}

}  // namespace vtest
