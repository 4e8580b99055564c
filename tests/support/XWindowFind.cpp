// Finding a process's window by its title on the X display.
#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include "XWindowFind.h"

namespace vtest {

namespace {

long WindowPid(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    Atom prop = XInternAtom(dpy, "_NET_WM_PID", False);
    // Xlib hands 32-bit property items back as an array of long, whatever the size of long, hence
    // the cast below. A window without the property leaves pid at -1.
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Looks at the window itself before its children, depth first, and stops at the first one where
// both title and process id match.
Window FindNamedIn(Display* dpy, Window w, const std::string& name, long pid) {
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

// Needed because Xlib's default handler ends the process on such an error.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

Window FindNamedWindow(Display* dpy, Window w, const std::string& name, long pid) {
    XSync(dpy, False);
    XErrorHandler old = XSetErrorHandler(IgnoreXError);
    Window found = FindNamedIn(dpy, w, name, pid);
    // Brings in the walk's last errors while they are still ignored.
    XSync(dpy, False);
    XSetErrorHandler(old);
    return found;
}

}  // namespace vtest
