// SDL behind the device: the OpenGL context, the buffer swap, the display's
// gamma ramp for the fades, and the display modes.
#include <GL/glx.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "Engine/Platform/EngEnvironment_LNX.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"

namespace {

// Puts SDL's OpenGL context, swap, gamma and mode calls behind plain functions that take windows
// and contexts as untyped pointers. The gamma functions share one saved ramp: saving fills it,
// scaling works from it, and restoring puts it back and forgets it, so a fade needs the save
// first. The mode queries start SDL's video part themselves, while a partial present needs a GLX
// context current on the calling thread.
Uint16 saved_ramp[3][256];
char ramp_saved = 0;

SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

char EngPlatformVideoInit_LNX() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return 1;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 1 : 0;
}

void EngPlatformGLChooseRendererThreads_LNX(char lean) {
    // llvmpipe, Mesa's software renderer, reads this variable when it starts, so it has to be set
    // before the first context is made.
    if (lean) EngEnvironmentSetOwn_LNX("LP_NUM_THREADS", "2");
}

void* EngPlatformGLCreateContext_LNX(void* window, const char** error) {
    if (!window) return nullptr;
    SDL_GLContext c = SDL_GL_CreateContext(Win(window));
    // The text belongs to SDL and a later SDL error may overwrite it: copy it to keep it, and do
    // not free it.
    if (!c && error) *error = SDL_GetError();
    return c;
}

char EngPlatformGLMakeCurrent_LNX(void* window, void* context) {
    return SDL_GL_MakeCurrent(Win(window), static_cast<SDL_GLContext>(context)) == 0 ? 1 : 0;
}

void EngPlatformGLSwap_LNX(void* window) {
    if (window) SDL_GL_SwapWindow(Win(window));
}

namespace {

using CopySubBufferFn = void (*)(Display*, GLXDrawable, int, int, int, int);

// Mesa's copy of part of the back buffer to the window; null where the GLX
// of the display does not offer it.
CopySubBufferFn CopySubBuffer() {
    static CopySubBufferFn fn = nullptr;
    static char looked = 0;
    if (looked) return fn;
    Display* display = glXGetCurrentDisplay();
    if (!display) return nullptr;
    // Noted only once a display is current, so a call made before there is a context returns null
    // without settling the answer for good.
    looked = 1;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    // The extension string decides, because GLX may return a non-null address even for a function
    // it does not support.
    if (extensions && SDL_strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        fn = reinterpret_cast<CopySubBufferFn>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    return fn;
}

}  // namespace

char EngPlatformGLCanPresentRect_LNX() { return CopySubBuffer() != nullptr; }

char EngPlatformGLPresentRect_LNX(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    CopySubBufferFn fn = CopySubBuffer();
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!fn || !display || !drawable) return 0;
    // GLX counts x and y from the window's lower left corner, with y going up.
    fn(display, drawable, x, y, w, h);
    return 1;
}

void EngPlatformGLDeleteContext_LNX(void* context) {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

// Displays that cannot report their ramp (Xvfb among them) cannot fade.
char EngPlatformGammaSave_LNX(void* window) {
    // A second save keeps the first ramp; reading again in the middle of a fade would take the
    // dimmed ramp for the original.
    if (ramp_saved) return 1;
    if (!window) return 0;
    if (SDL_GetWindowGammaRamp(Win(window), saved_ramp[0], saved_ramp[1], saved_ramp[2]) != 0) return 0;
    ramp_saved = 1;
    return 1;
}

char EngPlatformGammaSetScale_LNX(void* window, float k) {
    if (!ramp_saved || !window) return 0;
    if (k < 0) k = 0;
    Uint16 ramp[3][256];
    // Each call scales the saved ramp, not the one now shown, so steps do not compound: an entry
    // of 40000 at k 0.5 gives 20000 however often it is called.
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 256; i++) ramp[c][i] = (Uint16)(saved_ramp[c][i] * k);
    return SDL_SetWindowGammaRamp(Win(window), ramp[0], ramp[1], ramp[2]) == 0 ? 1 : 0;
}

void EngPlatformGammaRestore_LNX(void* window) {
    if (!ramp_saved) return;
    if (window) SDL_SetWindowGammaRamp(Win(window), saved_ramp[0], saved_ramp[1], saved_ramp[2]);
    // Forgotten even without a window, so the next save reads the display afresh.
    ramp_saved = 0;
}

int EngPlatformGetDisplayModes_LNX(EngResModePlatformMode* out, int max) {
    if (!EngPlatformVideoInit_LNX()) return 0;
    int n = SDL_GetNumDisplayModes(0);
    int count = 0;
    for (int i = 0; i < n && count < max; i++) {
        SDL_DisplayMode m;
        // An unreadable mode is skipped without leaving a gap in out, so the count returned can be
        // below n.
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        // Depth is the storage size of a pixel: a format with 24 colour bits kept in 4 bytes is
        // reported as 32.
        out[count++] = {m.w, m.h, (int)SDL_BYTESPERPIXEL(m.format) * 8, (float)m.refresh_rate};
    }
    return count;
}

char EngPlatformGetCurrentDisplayMode_LNX(EngResModePlatformMode* out) {
    if (!out || !EngPlatformVideoInit_LNX()) return 0;
    SDL_DisplayMode m;
    // This is the desktop's own mode, even while a full-screen window has switched the display to
    // another.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 0;
    *out = {m.w, m.h, (int)SDL_BYTESPERPIXEL(m.format) * 8, (float)m.refresh_rate};
    return 1;
}

char EngPlatformGetBestDisplayMode_LNX(int bpp, int width, int height, int rate, EngResModePlatformMode* out) {
    if (!out || !EngPlatformVideoInit_LNX()) return 0;
    (void)bpp;
    // With the format unknown SDL prefers the desktop's, so bpp has no effect on the choice.
    SDL_DisplayMode want = {SDL_PIXELFORMAT_UNKNOWN, width, height, rate, nullptr};
    SDL_DisplayMode m;
    if (!SDL_GetClosestDisplayMode(0, &want, &m)) {
        // Larger than anything offered: the largest mode.
        if (SDL_GetDisplayMode(0, 0, &m) != 0) return 0;
    }
    *out = {m.w, m.h, (int)SDL_BYTESPERPIXEL(m.format) * 8, (float)m.refresh_rate};
    return 1;
}
