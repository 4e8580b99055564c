// The SDL side of the OpenGL context, the display's gamma and its modes,
// in plain types so that the device code needs no SDL header.
#pragma once

// A mode the display offers.
struct EngResModePlatformMode {
    int width, height, bpp;
    float refresh_rate;
};

// The SDL implementation is in Engine/Platform/Display, a library of its
// own: tests of the logic above the platform link a stand-in without a
// display in its place.

// Starts SDL's video part unless it runs already.
char EngPlatformVideoInit_LNX();

// Lean: the software renderer (Mesa's llvmpipe, which reads its thread
// count from the environment when the display's first context is made)
// draws on two threads unless the environment names a number already.
void EngPlatformGLChooseRendererThreads_LNX(char lean);

// Context on the given SDL window with the given multisample count (0 none);
// it is made current. Null on failure, the reason in *error.
void* EngPlatformGLCreateContext_LNX(void* window, const char** error);
char EngPlatformGLMakeCurrent_LNX(void* window, void* context);
void EngPlatformGLSwap_LNX(void* window);
// Shows the rectangle (window pixels, origin at the bottom left as OpenGL's)
// of the current context's back buffer in the window, leaving the back
// buffer as it is, so that the next frame can draw over this one. 0 where
// the display cannot (the window then needs a full swap).
char EngPlatformGLCanPresentRect_LNX();
char EngPlatformGLPresentRect_LNX(int x, int y, int w, int h);
void EngPlatformGLDeleteContext_LNX(void* context);

// Gamma: reads the display's ramp once (1 when the display can fade), sets
// the saved ramp scaled by k, and restores the saved ramp.
char EngPlatformGammaSave_LNX(void* window);
char EngPlatformGammaSetScale_LNX(void* window, float k);
void EngPlatformGammaRestore_LNX(void* window);

// Display modes of the main display.
int EngPlatformGetDisplayModes_LNX(EngResModePlatformMode* out, int max);
char EngPlatformGetCurrentDisplayMode_LNX(EngResModePlatformMode* out);
char EngPlatformGetBestDisplayMode_LNX(int bpp, int width, int height, int rate,
                                       EngResModePlatformMode* out);
