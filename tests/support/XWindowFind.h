// Finding a process's window by its title on the X display.
#pragma once
#include <string>

// Xlib's own types, without its macros (they clash with test-framework names).
typedef struct _XDisplay Display;
typedef unsigned long Window;

namespace vtest {

// The window below w titled name that belongs to process pid, or 0. Windows
// of other processes may vanish while the tree is walked: the X errors that
// gives are ignored for the walk.
Window FindNamedWindow(Display* dpy, Window w, const std::string& name, long pid);

}  // namespace vtest
