// The SDL half of dropping the input made during a wait.
#include <SDL.h>

#include "Engine/EngWindow.h"

double EngWindow::EventClockNow_LNX() {
    if (!platform_window) return -1.0;
    return SDL_GetTicks() / 1000.0;
}

double EngWindow::QueueWaitingEvents_LNX() {
    if (!platform_window) return -1.0;
    SDL_PumpEvents();
    return SDL_GetTicks() / 1000.0;
}
