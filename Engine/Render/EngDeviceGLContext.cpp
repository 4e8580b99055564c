// The context half of the OpenGL back end: the context on the main window,
// the buffer swap, the teardown and the gamma fades around full-screen
// switches. The SDL calls sit behind Engine/Platform/EngPlatformGL_LNX.h.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDeviceFade.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Engine/Render/EngStillFrame.h"

namespace {

double fade_previous_time = 0;
char fade_previous_time_set = 0;

void* MainSdlWindow() { return eng_main_window ? eng_main_window->platform_window : nullptr; }

void SetGammaScale(float k, void*) { EngPlatformGammaSetScale_LNX(MainSdlWindow(), k); }

// The display shows one gamma ramp a refresh: the fade waits a refresh after
// each setting rather than spinning on the clock, which kept the processor
// busy for the whole second of a full-screen start's two fades.
double FadeStepSeconds() { return 1.0 / (eng_main_window_frequency > 0 ? eng_main_window_frequency : 60); }

// Mesa's software renderers, by the name the current context gives.
char RendererDrawsInSoftware() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (strstr(renderer, "llvmpipe") || strstr(renderer, "softpipe") ||
                        strstr(renderer, "Software Rasterizer"))
               ? 1
               : 0;
}

}  // namespace

void EngDeviceFadeLoop(char to_black, void (*set_scale)(float k, void* context), void* context) {
    fade_previous_time = EngMainUpdateCurrentTime();
    fade_previous_time_set = 1;
    float k = to_black ? 1.0f : 0.0f;
    for (;;) {
        set_scale(k, context);
        EngMiscCallPlatformSleepFunc(FadeStepSeconds());
        double now = EngMainUpdateCurrentTime();
        float dt = fade_previous_time_set ? (float)(now - fade_previous_time) : 0.0f;
        fade_previous_time = now;
        if (to_black) {
            k -= 2 * dt;
            if (!(k > 0)) break;
        } else {
            k += 2 * dt;
            if (!(k < 1)) break;
        }
    }
}

void EngDeviceGL::SetupInitVars() {
    context = nullptr;
    drawable = nullptr;
    AglInit_LNX();
}

void EngDeviceGL::AglInit_LNX() { fade_settings = AglFadeSettings{}; }

char EngDeviceGL::SetupCreate(char, int, int, int, int) {
    if (!window || !eng_main_window) return 0;
    if (!AglSetupContext_LNX()) {
        const char* title = "Error setting up display context";
        const char* text = eng_main_window_aa != 0 ? "Try turning off anti-aliasing and restarting."
                                                   : "Try changing the graphics settings and restarting.";
        // The full screen is released before any message. A failed switch
        // from the window to full screen goes back to the window, so there
        // the failure is only logged.
        const char to_full_screen = !eng_main_window_windowed;
        if (to_full_screen) eng_main_window->Destroy_LNX();
        if (to_full_screen && eng_main_window->recreating_window)
            DebugErrorAlt(__PRETTY_FUNCTION__, "%s: %s", title, text);
        else
            EngMiscShowPopupMessage(1, title, text);
        return 0;
    }
    eng_gl_3d_setup = 1;
    software_renderer = RendererDrawsInSoftware();
    // The new context's buffers hold nothing kept before.
    EngDeviceBuffersChanged();
    // Every buffer a driver may show in turn starts black. A software
    // renderer has one back buffer, copied to the window and kept: one
    // cleared frame makes both black.
    if (eng_main_program) {
        const int frames = software_renderer ? 1 : 4;
        for (int i = 0; i < frames; i++) {
            ClearScreen();
            SwapBuffers();
        }
    }
    return 1;
}

char EngDeviceGL::AglSetupContext_LNX() {
    const char* error = "";
    const char windowed = eng_main_window_windowed;
    void* window = MainSdlWindow();
    if (!windowed) {
        if (eng_main_window) eng_main_window->TurnOffCursor();
        if (EngPlatformGammaSave_LNX(window)) AglFadeDisplayToBlack_LNX(&fade_settings);
    }
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        if (!windowed && eng_main_window) eng_main_window->TurnOnCursor();
        return 0;
    }
    context = EngPlatformGLCreateContext_LNX(window, &error);
    if (!context) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "aglCreateContext failed");
        DebugInfo("%s", error);
        if (!windowed) {
            EngPlatformGammaRestore_LNX(window);
            if (eng_main_window) eng_main_window->TurnOnCursor();
        }
        return 0;
    }
    if (!EngPlatformGLMakeCurrent_LNX(window, context)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "aglSetCurrentContext failed");
        AglDeleteContext_LNX();
        if (!windowed) EngPlatformGammaRestore_LNX(window);
        return 0;
    }
    drawable = window;
    if (!windowed) {
        AglFadeDisplayFromBlack_LNX(&fade_settings);
        if (eng_main_window) eng_main_window->TurnOnCursor();
    }
    return 1;
}

char EngDeviceGL::UseCurrentContext() {
    if (!context) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No context");
        return 0;
    }
    return EngPlatformGLMakeCurrent_LNX(drawable, context);
}

void EngDeviceGL::AglSwapBuffers_LNX() {
    if (drawable) EngPlatformGLSwap_LNX(drawable);
}

void EngDeviceGL::SetupDestroy() {
    if (!eng_gl_3d_setup) return;
    const char fullscreen = !eng_main_window_windowed;
    void* window = drawable;
    if (fullscreen && EngPlatformGammaSave_LNX(window)) AglFadeDisplayToBlack_LNX(&fade_settings);
    AglDeleteContext_LNX();
    if (fullscreen) AglFadeDisplayFromBlack_LNX(&fade_settings);
    eng_gl_3d_setup = 0;
}

void EngDeviceGL::AglDeleteContext_LNX() {
    if (context) EngQuadBatchFlush();  // quads are never carried to another context
    EngPlatformGLMakeCurrent_LNX(nullptr, nullptr);
    if (context) EngPlatformGLDeleteContext_LNX(context);
    context = nullptr;
    drawable = nullptr;
}

void EngDeviceGL::AglFadeDisplayToBlack_LNX(AglFadeSettings*) {
    if (EngPlatformGammaSave_LNX(MainSdlWindow())) EngDeviceFadeLoop(1, SetGammaScale, nullptr);
}

void EngDeviceGL::AglFadeDisplayFromBlack_LNX(AglFadeSettings*) {
    if (!EngPlatformGammaSave_LNX(MainSdlWindow())) return;
    EngDeviceFadeLoop(0, SetGammaScale, nullptr);
    EngPlatformGammaRestore_LNX(MainSdlWindow());
}

void EngDeviceGL::AglFadeSetup_LNX(int* display) {
    if (display) fade_settings.display = *display;
}

float EngDeviceGL::AglFadeFullLoopCalcFrameRate_LNX() {
    static double previous = 0;
    static char have_previous = 0;
    double now = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
    float dt = have_previous ? (float)(now - previous) : 0.0f;
    previous = now;
    have_previous = 1;
    return dt;
}
