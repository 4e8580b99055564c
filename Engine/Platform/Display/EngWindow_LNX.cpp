// The SDL half of the window: the platform window, the event queue with
// merged mouse motion, SDL events turned into the window's own events, the
// cursor and the window queries.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/Platform/Display/EngWindowSDL_LNX.h"
#include "Engine/EngWindowPlacement.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"

namespace {

SDL_Window* Sdl(const EngWindow* w) { return static_cast<SDL_Window*>(w->platform_window); }

// The game's icon in the window's title bar and the desktop's task switcher,
// from the Resources folder (the working folder). Without it the window
// manager's own icon stands there, which is noted only.
void SetWindowIcon(SDL_Window* w) {
    SDL_Surface* icon = SDL_LoadBMP("WindowIcon.bmp");
    if (!icon) {
        DebugInfo("No window icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
}

// The usable desktop size.
void DesktopSize(int* w, int* h) { EngMiscGetDesktopDimensions(nullptr, nullptr, w, h, 1); }

// SDL keys with a dedicated engine code. Ctrl plays the Command key, Alt the
// Option key and the Super key the Control key.
struct KeyMapEntry {
    SDL_Keycode sym;
    int code;
};
const KeyMapEntry kKeyMap[] = {
    {SDLK_BACKSPACE, ENG_KEY_BACKSPACE}, {SDLK_DELETE, ENG_KEY_FORWARD_DELETE},
    {SDLK_TAB, ENG_KEY_TAB},             {SDLK_RETURN, ENG_KEY_RETURN},
    {SDLK_RETURN2, ENG_KEY_RETURN},      {SDLK_KP_ENTER, ENG_KEY_RETURN},
    {SDLK_ESCAPE, ENG_KEY_ESCAPE},       {SDLK_F1, ENG_KEY_F1},
    {SDLK_F2, ENG_KEY_F1 + 1},           {SDLK_F3, ENG_KEY_F1 + 2},
    {SDLK_F4, ENG_KEY_F1 + 3},           {SDLK_F5, ENG_KEY_F1 + 4},
    {SDLK_F6, ENG_KEY_F1 + 5},           {SDLK_F7, ENG_KEY_F1 + 6},
    {SDLK_F8, ENG_KEY_F1 + 7},           {SDLK_F9, ENG_KEY_F1 + 8},
    {SDLK_F10, ENG_KEY_F1 + 9},          {SDLK_F11, ENG_KEY_F1 + 10},
    {SDLK_F12, ENG_KEY_F12},             {SDLK_LEFT, ENG_KEY_LEFT},
    {SDLK_RIGHT, ENG_KEY_RIGHT},         {SDLK_UP, ENG_KEY_UP},
    {SDLK_DOWN, ENG_KEY_DOWN},           {SDLK_PAGEUP, ENG_KEY_PAGE_UP},
    {SDLK_PAGEDOWN, ENG_KEY_PAGE_DOWN},  {SDLK_HOME, ENG_KEY_HOME},
    {SDLK_END, ENG_KEY_END},             {SDLK_HELP, ENG_KEY_HELP},
    {SDLK_INSERT, ENG_KEY_HELP},
};

bool IsModifierKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_CAPSLOCK:
        case SDLK_MODE: return true;
        default: return false;
    }
}

unsigned int EngMods(Uint16 mod) {
    unsigned int m = 0;
    if (mod & KMOD_CTRL) m |= ENG_MOD_COMMAND;
    if (mod & KMOD_SHIFT) m |= ENG_MOD_SHIFT;
    if (mod & KMOD_ALT) m |= ENG_MOD_OPTION;
    if (mod & KMOD_GUI) m |= ENG_MOD_CONTROL;
    return m;
}

void KeyEvent(const SDL_KeyboardEvent& k, EngWindowEvent* ev) {
    ev->scancode = (int)k.keysym.scancode;
    ev->mods = EngMods(k.keysym.mod);
    if (IsModifierKey(k.keysym.sym)) {
        ev->kind = ENG_WEV_MODIFIERS;
        return;
    }
    ev->kind = k.type == SDL_KEYDOWN ? ENG_WEV_KEY_DOWN : ENG_WEV_KEY_UP;
    for (const auto& e : kKeyMap)
        if (e.sym == k.keysym.sym) {
            ev->key = e.code;
            return;
        }
    // Printable keys: SDL's key symbol is the key's own character.
    if (k.keysym.sym >= 32 && k.keysym.sym <= 255) ev->ch = (int)k.keysym.sym;
}

void WindowEvent(const SDL_WindowEvent& w, EngWindowEvent* ev) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED: ev->kind = ENG_WEV_MINIMIZED; break;
        case SDL_WINDOWEVENT_RESTORED: ev->kind = ENG_WEV_RESTORED; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev->kind = ENG_WEV_RESIZED;
            ev->x = w.data1;
            ev->y = w.data2;
            break;
        case SDL_WINDOWEVENT_MOVED: ev->kind = ENG_WEV_MOVED; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: ev->kind = ENG_WEV_ACTIVATED; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: ev->kind = ENG_WEV_DEACTIVATED; break;
        case SDL_WINDOWEVENT_CLOSE: ev->kind = ENG_WEV_CLOSE; break;
        // On another display the window's picture is drawn again, whole.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: ev->kind = ENG_WEV_EXPOSED; break;
        default: break;
    }
}

// The window's own form of an SDL event; kind NONE for events it ignores.
EngWindowEvent Translate(const SDL_Event& e) {
    EngWindowEvent ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.kind = ENG_WEV_NONE;
    ev.time = e.common.timestamp / 1000.0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int buttons[4] = {0, 1, 3, 2};  // left, middle, right -> primary, third, secondary
            if (e.button.button < 1 || e.button.button > 3) break;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? ENG_WEV_MOUSE_DOWN : ENG_WEV_MOUSE_UP;
            ev.button = buttons[e.button.button];
            ev.clicks = e.button.clicks;
            ev.x = e.button.x;
            ev.y = e.button.y;
            ev.mods = EngMods(SDL_GetModState());
            break;
        }
        case SDL_MOUSEMOTION:
            ev.kind = ENG_WEV_MOUSE_MOVE;
            ev.x = e.motion.x;
            ev.y = e.motion.y;
            break;
        case SDL_MOUSEWHEEL:
            ev.kind = ENG_WEV_WHEEL;
            ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: KeyEvent(e.key, &ev); break;
        case SDL_TEXTINPUT:
            ev.kind = ENG_WEV_TEXT;
            std::snprintf(ev.text, sizeof(ev.text), "%s", e.text.text);
            ev.mods = EngMods(SDL_GetModState());
            break;
        case SDL_WINDOWEVENT: WindowEvent(e.window, &ev); break;
        case SDL_QUIT: ev.kind = ENG_WEV_QUIT; break;
        default: break;
    }
    return ev;
}

// Takes one event; consecutive mouse motions collapse into the last one.
// The display is read once (not at all where the pass read it): each
// further read of it is a system call or more (a pointer moved in circles
// brings several motions a frame).
bool TakeEvent(SDL_Event* e, double wait_seconds, bool read_display) {
    if (read_display) SDL_PumpEvents();
    const auto take = [](SDL_Event* into) {
        return SDL_PeepEvents(into, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    };
    bool got = wait_seconds > 0 ? SDL_WaitEventTimeout(e, (int)(wait_seconds * 1000.0)) == 1 : take(e);
    if (!got) return false;
    SDL_Event next;
    while (e->type == SDL_MOUSEMOTION &&
           SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEMOTION)
        take(e);
    return true;
}

void SetGlAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

char EngWindowSDL_LNX::Create_LNX(EngCreateWindowParms* create_parms) {
    if (!DoCreateWindow_LNX(create_parms)) return 0;
    SDL_StartTextInput();
    return 1;
}

char EngWindowSDL_LNX::DoCreateWindow_LNX(EngCreateWindowParms* p) {
    if (!EngPlatformVideoInit_LNX()) return 0;
    int dw = 0, dh = 0;
    if (p->windowed) DesktopSize(&dw, &dh);
    const EngWindowPlacement place = EngWindowPlace(p, dw, dh);
    char windowed = place.windowed;
    int width = place.width, height = place.height;
    int x = place.placed ? place.left : (int)SDL_WINDOWPOS_CENTERED;
    int y = place.placed ? place.top : (int)SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // Made hidden in full screen, given its display mode, then switched.
    flags |= windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    // A full-screen mode larger than every mode of the display becomes the
    // largest one it offers (the closest mode is never smaller than asked).
    create_fallback_note[0] = 0;
    if (!windowed) {
        SDL_DisplayMode want = {SDL_PIXELFORMAT_UNKNOWN, width, height, p->refresh_rate, nullptr};
        SDL_DisplayMode mode;
        if (!SDL_GetClosestDisplayMode(0, &want, &mode) && SDL_GetDisplayMode(0, 0, &mode) == 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "The display offers no %d x %d full-screen mode: using %d x %d",
                          width, height, mode.w, mode.h);
            snprintf(create_fallback_note, sizeof(create_fallback_note),
                     "The display cannot show %d x %d in full screen: the game uses %d x %d.", width, height,
                     mode.w, mode.h);
            width = mode.w;
            height = mode.h;
        }
    }
    // Multisampling falls back to none when the display offers no such visual.
    int samples = EngWindowSamplesForAntiAliasing(p->anti_aliasing);
    SDL_Window* w = nullptr;
    for (;;) {
        SetGlAttributes(samples);
        w = SDL_CreateWindow(title, x, y, width, height, flags);
        if (w || samples == 0) break;
        DebugInfoAlt(__PRETTY_FUNCTION__, "No %d-sample visual (%s); anti-aliasing off", samples, SDL_GetError());
        samples = 0;
    }
    if (!w) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create window");
        DebugInfo("%s", SDL_GetError());
        return 0;
    }
    multisample_samples = samples;
    SetWindowIcon(w);
    if (!windowed) {
        SDL_DisplayMode mode;
        SDL_DisplayMode want = {SDL_PIXELFORMAT_UNKNOWN, width, height, p->refresh_rate, nullptr};
        if (SDL_GetClosestDisplayMode(0, &want, &mode)) SDL_SetWindowDisplayMode(w, &mode);
        if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Full screen failed (%s): the game opens in a window", SDL_GetError());
            windowed = 1;
            width = 1024;
            height = 768;
            DesktopSize(&dw, &dh);
            if (dw > 0 && width > dw) width = dw;
            if (dh > 0 && height > dh) height = dh;
            SDL_SetWindowSize(w, width, height);
            SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            SDL_SetWindowResizable(w, SDL_TRUE);
            snprintf(create_fallback_note, sizeof(create_fallback_note),
                     "The display could not show the game in full screen at %d x %d: it opened in a window.",
                     p->width, p->height);
        }
    }
    platform_window = w;
    SDL_ShowWindow(w);
    int drawable_w = width, drawable_h = height;
    SDL_GL_GetDrawableSize(w, &drawable_w, &drawable_h);
    UpdateWindowVariables(windowed, drawable_w, drawable_h, p->bitdepth, p->refresh_rate);
    WindowResized_LNX();
    UpdateContentCorner_LNX();
    return 1;
}

void EngWindowSDL_LNX::Destroy_LNX() {
    // A size still settling was the old window's: the window made next has
    // its own, and a switch back within the settling time must not take it.
    pending_resize = 0;
    if (!platform_window) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(Sdl(this));
    platform_window = nullptr;
}

// X11 reports every step of a resize drag and never its end: the new size
// is taken once it has held for this long, so that the device is re-created
// once per drag rather than at every step.
static const Uint32 kResizeSettleMs = 200;

int EngWindowSDL_LNX::EventsRunLoop_LNX(double wait_seconds) {
    if (!platform_window) return 0;
    if (pending_resize && SDL_GetTicks() - pending_resize_ticks >= kResizeSettleMs) {
        pending_resize = 0;
        EngWindowEvent ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.kind = ENG_WEV_RESIZED;
        ev.x = pending_resize_w;
        ev.y = pending_resize_h;
        return HandleEvent(&ev);
    }
    SDL_Event e;
    if (!TakeEvent(&e, wait_seconds, !display_read_for_pass)) return 0;
    // A window rebuilt for a switch between full screen and a window leaves
    // the events of the one it replaced in the queue: the old window losing
    // the keyboard focus as it is destroyed, hidden, left by the pointer. They
    // say nothing about the window the player now sees, and its loss of focus
    // would pause a game the player never left.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID != SDL_GetWindowID(Sdl(this))) return 0;
    EngWindowEvent ev = Translate(e);
    if (ev.kind == ENG_WEV_NONE) return 0;
    if (ev.kind == ENG_WEV_RESIZED) {
        if (restrict_resizing && eng_main_window_windowed) {
            // There is no hook before a drag changes the window either: the
            // limits are applied to the new size at once, the drag direction
            // taken from how the size moved.
            EngWindowRect r = {0, 0, ev.x, ev.y};
            if (EventsRestrictResize(&r, ev.x, ev.y)) {
                ev.x = r.right;
                ev.y = r.bottom;
                SDL_SetWindowSize(Sdl(this), ev.x, ev.y);
            }
        }
        pending_resize = 1;
        pending_resize_w = ev.x;
        pending_resize_h = ev.y;
        pending_resize_ticks = SDL_GetTicks();
        return 1;
    }
    return HandleEvent(&ev);
}

void EngWindowSDL_LNX::ReadDisplayForPass_LNX(char pass) {
    display_read_for_pass = pass && platform_window;
    if (display_read_for_pass) SDL_PumpEvents();
}

int EngWindowSDL_LNX::EventsPending_LNX() {
    if (!platform_window) return 0;
    if (!display_read_for_pass) SDL_PumpEvents();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return 0;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return 2;
        default: return 1;
    }
}

// Without a platform window no input can come: the wait is a sleep.
void EngWindowSDL_LNX::WaitForEvent_LNX(double seconds) {
    if (!platform_window) {
        EngMiscCallPlatformSleepFunc(seconds);
        return;
    }
    double ms = seconds * 1000.0;
    if (pending_resize) {
        const double settle = (double)kResizeSettleMs - (double)(SDL_GetTicks() - pending_resize_ticks);
        if (settle < ms) ms = settle;
    }
    if (!(ms > 0.0)) return;
    // A null event leaves what arrived in the queue. The wait is rounded up
    // to whole milliseconds: one that ended before its time would find
    // nothing due yet and wait again for the part of a millisecond left.
    SDL_WaitEventTimeout(nullptr, (int)std::ceil(ms));
}

int EngWindowSDL_LNX::DisplayRefreshRate_LNX() {
    if (!platform_window) return 0;
    const int display = SDL_GetWindowDisplayIndex(Sdl(this));
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// The window's corner, and where the pointer is in it: a window that opens
// or moves under the pointer then hears of it where it already was, full
// screen too, and takes that for no move.
void EngWindowSDL_LNX::UpdateContentCorner_LNX() {
    content_left = content_top = 0;
    if (!platform_window) return;
    int left = 0, top = 0;
    SDL_GetWindowPosition(Sdl(this), &left, &top);
    if (!EngDisplayPointerInWindow_LNX(platform_window, &cursor_x, &cursor_y)) {
        int mx = 0, my = 0;
        SDL_GetGlobalMouseState(&mx, &my);
        cursor_x = mx - left;
        cursor_y = my - top;
    }
    if (!eng_main_window_windowed) return;
    content_left = left;
    content_top = top;
}

void EngWindowSDL_LNX::WindowResized_LNX() {
    if (!platform_window) return;
    int mw = restrict_resizing && resize_limits.min_width > 0 ? resize_limits.min_width : 0;
    int mh = restrict_resizing && resize_limits.min_height > 0 ? resize_limits.min_height : 0;
    SDL_SetWindowMinimumSize(Sdl(this), mw, mh);
}

void EngWindowSDL_LNX::UpdateTitle_LNX() {}

void EngWindowSDL_LNX::WarpCursor_LNX(int x, int y) { SDL_WarpMouseInWindow(Sdl(this), x, y); }

void EngWindowSDL_LNX::ShowCursor_LNX(char show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void EngWindowSDL_LNX::ShowWindow_LNX(char show) {
    if (show)
        SDL_ShowWindow(Sdl(this));
    else
        SDL_HideWindow(Sdl(this));
}

void EngWindowSDL_LNX::MinimizeWindow_LNX(char minimise) {
    if (minimise)
        SDL_MinimizeWindow(Sdl(this));
    else
        SDL_RestoreWindow(Sdl(this));
}

EngWindow* EngDisplayNewWindow_LNX(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics) {
    return new EngWindowSDL_LNX(program, title, graphics);
}
