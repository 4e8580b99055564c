// The system services behind the EngMisc helpers on Linux: the process's
// resident memory, the desktop size and the pointer speed.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngWindow.h"

char EngMiscGetProgramsMemoryUsageMB(float* mb) {
    // /proc/self/statm: total and resident size in pages.
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long total = 0, resident = 0;
    int fields = fscanf(f, "%lu %lu", &total, &resident);
    fclose(f);
    if (fields != 2) return 0;
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return 0;
    if (mb) *mb = static_cast<float>(static_cast<double>(resident) * static_cast<double>(page) / 1048576.0);
    return 1;
}

void EngMiscGetDesktopDimensions(int* x, int* y, int* w, int* h, char reduced) {
    int width = 0, height = 0;
    bool started_video = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        started_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started_video) DebugErrorAlt(__PRETTY_FUNCTION__, "SDL video failed: %s", SDL_GetError());
    }
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get desktop size");
    }
    if (started_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (reduced) height -= 50;
    if (x) *x = 0;
    if (y) *y = 0;
    if (w) *w = width;
    if (h) *h = height;
}

// The desktop's pointer acceleration belongs to the desktop: it is neither
// read nor changed, and the calls report failure.
char EngMiscGetCursorSpeed(EngMiscCursorSpeed* cs) {
    if (!cs) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters Error.");
        return 0;
    }
    DebugInfoAlt(__PRETTY_FUNCTION__, "Pointer acceleration is not supported");
    return 0;
}

char EngMiscSetCursorSpeed(EngMiscCursorSpeed) {
    DebugInfoAlt(__PRETTY_FUNCTION__, "Pointer acceleration is not supported");
    return 0;
}

char EngMiscMoveMainWindow(int x, int y) {
    if (!eng_main_window || !eng_main_window->platform_window) return 0;
    SDL_Window* window = static_cast<SDL_Window*>(eng_main_window->platform_window);
    SDL_SetWindowPosition(window, x, y);
    SDL_RaiseWindow(window);
    return 1;
}
