// The SDL half of dropping the input made during a wait.
#include <SDL.h>

#include "Engine/Platform/Display/EngWindowSDL_LNX.h"

double EngWindowSDL_LNX::EventClockNow_LNX() {
    if (!platform_window) return -1.0;
    return SDL_GetTicks() / 1000.0;
}

double EngWindowSDL_LNX::QueueWaitingEvents_LNX() {
    if (!platform_window) return -1.0;
    SDL_PumpEvents();
    return SDL_GetTicks() / 1000.0;
}
