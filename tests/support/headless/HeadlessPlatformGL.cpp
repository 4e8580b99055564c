// The context, gamma and display-mode calls of the platform without a
// display.
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngResModes.h"
#include "HeadlessDisplay.h"

namespace {

int context_failures = 0;
// Every context is this same address, so contexts cannot be told apart by pointer.
int context_token = 0;  // what a context points to

const EngResModePlatformMode kMode = {vtest::kHeadlessDisplayWidth, vtest::kHeadlessDisplayHeight, 32, 60.0f};

}  // namespace

// Sets the count rather than adding to it: after 2, two creations give null and the third
// succeeds; 0 ends the failures.
void vtest::HeadlessFailContexts(int n) { context_failures = n; }

char EngPlatformVideoInit_LNX() { return 1; }

void EngPlatformGLChooseRendererThreads_LNX(char) {}

void* EngPlatformGLCreateContext_LNX(void* window, const char** error) {
    // A null window gives null without using up one of the failures asked for, and leaves error
    // untouched.
    if (!window) return nullptr;
    if (context_failures <= 0) return &context_token;
    context_failures--;
    if (error) *error = "headless context refused";
    return nullptr;
}

char EngPlatformGLMakeCurrent_LNX(void*, void*) { return 1; }
void EngPlatformGLSwap_LNX(void*) {}
char EngPlatformGLCanPresentRect_LNX() { return 0; }
char EngPlatformGLPresentRect_LNX(int, int, int, int) { return 0; }
void EngPlatformGLDeleteContext_LNX(void*) {}

// No gamma is kept: saving and setting answer 0, and restoring does nothing.
char EngPlatformGammaSave_LNX(void*) { return 0; }
char EngPlatformGammaSetScale_LNX(void*, float) { return 0; }
void EngPlatformGammaRestore_LNX(void*) {}

// Returns how many modes were written; with no room in out, nothing is.
int EngPlatformGetDisplayModes_LNX(EngResModePlatformMode* out, int max) {
    if (max < 1) return 0;
    out[0] = kMode;
    return 1;
}

char EngPlatformGetCurrentDisplayMode_LNX(EngResModePlatformMode* out) {
    if (!out) return 0;
    *out = kMode;
    return 1;
}

// Whatever size, depth or rate is asked for, the answer is the one mode.
char EngPlatformGetBestDisplayMode_LNX(int, int, int, int, EngResModePlatformMode* out) {
    if (!out) return 0;
    *out = kMode;
    return 1;
}
