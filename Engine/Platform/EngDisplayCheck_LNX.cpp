// The display and OpenGL check of the program's start, over SDL.
#include "Engine/Platform/EngDisplayCheck_LNX.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>


namespace {

const char* Env(const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

EngDisplayProblem EngPlatformCheckDisplay_LNX(char opengl, char* reason, int size) {
    if (reason && size > 0) reason[0] = 0;
    const char* display = Env("DISPLAY");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!display && !Env("WAYLAND_DISPLAY")) {
            snprintf(reason, (size_t)size, "the DISPLAY variable is not set (the game needs an X display)");
            return ENG_DISPLAY_NONE;
        }
        // Outside a Wayland session only X is tried: the Wayland client
        // library would print its own complaint about the session first.
        if (!Env("WAYLAND_DISPLAY")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            snprintf(reason, (size_t)size, "cannot connect to the display \"%s\" (%s)", display ? display : "",
                     SDL_GetError());
            return ENG_DISPLAY_NONE;
        }
    }
    // Loaded once here, the library stays loaded for every window the
    // program makes.
    if (opengl && SDL_GL_LoadLibrary(nullptr) != 0) {
        snprintf(reason, (size_t)size, "%s", SDL_GetError());
        return ENG_DISPLAY_NO_OPENGL;
    }
    return ENG_DISPLAY_OK;
}
