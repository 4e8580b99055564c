// Screen orientation. The screen never rotates on this platform, so both
// orientations stay 0 and every mapping is the identity scaled to the
// virtual 640 x 480 screen; the other cases are kept for completeness.
#include "Engine/EngProgram.h"
#include "Engine/EngProgramWindowLink.h"
#include "Engine/EngWindow.h"

// Keeps the orientation in two variables and maps positions according to it. Queries and the
// start-up choice use the first, the mapping functions switch on the second, and
// EngMainSetOrientation writes both. Mouse mapping turns window pixels into 640 x 480 positions,
// screen mapping stays in window pixels, and ratioed mapping stays within 640 x 480. Case 1 is a
// half turn, while cases 2 and 3 swap the axes.
EngOrientation eng_main_orientation = ENG_ORIENTATION_PORTRAIT;
EngOrientation eng_main_orientation_alt = ENG_ORIENTATION_PORTRAIT;

void EngMainSetOrientation(EngOrientation orientation) {
    eng_main_orientation = orientation;
    eng_main_orientation_alt = orientation;
}

EngOrientation EngMainGetOrientation() { return eng_main_orientation; }
EngOrientation EngMainGetOrientationAlt() { return eng_main_orientation_alt; }
EngOrientation EngMainUpdateOrientationFromDevice() { return eng_main_orientation; }
EngOrientation EngWhichDeviceGetDeviceOrientation() { return ENG_ORIENTATION_PORTRAIT; }
// This test and the next rely on the numbering: 0 and 1 are the portrait pair, 2 and 3 the
// landscape pair.
char EngMainIsOrientationPortraitOrPortraitUpsideDown() { return eng_main_orientation < 2; }
char EngMainIsOrientationLandscapeLeftOrLandscapeRight() { return eng_main_orientation > 1; }

// An orientation already in the requested pair is kept, so 1 survives a portrait request;
// otherwise the pair's first member is taken, 2 or 3 becoming 0, and 0 or 1 becoming 2. The "any"
// request returns 0 without changing the stored value.
EngOrientation EngMainSetOrientationFromStartupOrientation(EngStartupOrientation startup) {
    if (startup == ENG_STARTUP_ORIENTATION_ANY) return 0;
    if (startup == ENG_STARTUP_ORIENTATION_PORTRAIT) {
        if (eng_main_orientation != 0 && eng_main_orientation != 1) eng_main_orientation = 0;
    } else if (eng_main_orientation != 2 && eng_main_orientation != 3) {
        eng_main_orientation = 2;
    }
    return eng_main_orientation;
}

namespace {

// The window's size; false when it is not positive.
bool WindowSize(float* w, float* h) {
    int width = 0, height = 0;
    EngProgramLinkWindowSize(&width, &height);
    *w = static_cast<float>(width);
    *h = static_cast<float>(height);
    return width > 0 && height > 0;
}

void Store(float x, float y, float* out_x, float* out_y) {
    if (out_x) *out_x = x;
    if (out_y) *out_y = y;
}

}  // namespace

char EngMainChangeMousePosRatioedForOrientation(float x, float y, float* out_x, float* out_y) {
    float w = 0.0f, h = 0.0f;
    // A window without a positive size stops here, as the cases below divide by its width and
    // height.
    if (!WindowSize(&w, &h)) return 0;
    // The 640 x 480 space keeps its proportions, centred in the window.
    float scale = 1.0f, ox = 0.0f, oy = 0.0f;
    EngWindowVirtualFit((int)w, (int)h, &scale, &ox, &oy);
    switch (eng_main_orientation_alt) {
        // With a scale of 2 and offsets (160, 0), pixel (360, 200) becomes (100, 100); the half
        // turn in case 1 gives (540, 380).
        case 0: Store((x - ox) / scale, (y - oy) / scale, out_x, out_y); break;
        case 1: Store(640.0f - (x - ox) / scale, 480.0f - (y - oy) / scale, out_x, out_y); break;
        // A quarter turn: window height runs along the virtual width. In a 480 x 640 window, (0,
        // 0) becomes (0, 480) and (480, 640) becomes (640, 0).
        case 2: Store(y * 640.0f / h, 480.0f - x * 480.0f / w, out_x, out_y); break;
        case 3: Store((h - y) * 640.0f / h, x * 480.0f / w, out_x, out_y); break;
        default: break;
    }
    return 1;
}

char EngMainChangeMousePosRatioedForOrientation(int x, int y, int* out_x, int* out_y) {
    float fx = 0.0f, fy = 0.0f;
    if (!EngMainChangeMousePosRatioedForOrientation(static_cast<float>(x), static_cast<float>(y), &fx, &fy))
        return 0;
    // For any other orientation the float version returns 1 without storing, so fx and fy are
    // still 0; leaving here keeps the caller's values instead of overwriting them with zeros.
    if (eng_main_orientation_alt < 0 || eng_main_orientation_alt > 3) return 1;
    if (out_x) *out_x = static_cast<int>(fx);
    if (out_y) *out_y = static_cast<int>(fy);
    return 1;
}

char EngMainChangeMousePosRatioedForOrientation(float* x, float* y) {
    // Working in place is possible because both inputs are passed by value before either output is
    // written. A null pointer counts as 0 and gets nothing back.
    return EngMainChangeMousePosRatioedForOrientation(x ? *x : 0.0f, y ? *y : 0.0f, x, y);
}

char EngMainChangeMousePosScreenForOrientation(float x, float y, float* out_x, float* out_y) {
    float w = 0.0f, h = 0.0f;
    if (!WindowSize(&w, &h)) return 0;
    switch (eng_main_orientation_alt) {
        case 0: Store(x, y, out_x, out_y); break;
        case 1: Store(w - x, h - y, out_x, out_y); break;
        // In an 800 x 600 window, (200, 300) becomes (400, 450).
        case 2: Store(y * w / h, h - x * h / w, out_x, out_y); break;
        case 3: Store((h - y) * w / h, h * x / w, out_x, out_y); break;
        default: break;
    }
    return 1;
}

char EngMainChangeRatioedPosForOrientation(float x, float y, float* out_x, float* out_y) {
    switch (eng_main_orientation_alt) {
        case 0: Store(x, y, out_x, out_y); break;
        case 1: Store(640.0f - x, 480.0f - y, out_x, out_y); break;
        // Case 3 undoes case 2: (160, 240) becomes (320, 360) here, and case 3 takes that back to
        // (160, 240). No window size is needed, so this function cannot fail.
        case 2: Store(y * 640.0f / 480.0f, 480.0f - x * 480.0f / 640.0f, out_x, out_y); break;
        case 3: Store((480.0f - y) * 640.0f / 480.0f, x * 480.0f / 640.0f, out_x, out_y); break;
        default: break;
    }
    return 1;
}
