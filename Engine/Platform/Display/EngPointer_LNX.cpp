// Where the X server has the pointer in the program's window. The toolkit's
// own answer is what it last heard of the pointer: one moved by another
// program (a warp) leaves it behind, so the server is asked.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"

char EngDisplayPointerInWindow_LNX(void* platform_window, int* x, int* y) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!platform_window || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(platform_window), &wm) ||
        wm.subsystem != SDL_SYSWM_X11)
        return 0;
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0;
    unsigned int mask = 0;
    return XQueryPointer(wm.info.x11.display, wm.info.x11.window, &root, &child, &root_x, &root_y, x, y, &mask) ? 1
                                                                                                             : 0;
}
