// OpenGL devices and the display's modes for the window.
#include "Engine/Render/EngWindowGraphicsGL.h"

#include "Engine/Render/EngResModes.h"
#include "Engine/Render/EngWindowDeviceGL.h"

EngWindowDevice* EngWindowGraphicsGL::NewDevice(EngWindow* window) { return new EngWindowDeviceGL(window); }

void EngWindowGraphicsGL::ReadDisplayModes() { EngResModesGetModesAvailable(); }

// Reads the modes only while eng_res_modes_setup is still zero; ReadDisplayModes reads them on
// each call.
void EngWindowGraphicsGL::ReadDisplayModesOnce() {
    if (!eng_res_modes_setup) EngResModesGetModesAvailable();
}

void EngWindowGraphicsGL::WindowedModeDetails(int* bits, int* frequency) {
    // The caller wants only depth and frequency, so the first two outputs are passed as null.
    EngResModesGetWindowedModeDetails(nullptr, nullptr, bits, frequency);
}

void EngWindowGraphicsGL::ClosestFullScreenMode(int* width, int* height, int* bits, int* frequency) {
    EngResModesGetClosestFullScreenModeToMode(width, height, bits, frequency);
}

EngWindowGraphics* EngWindowGraphicsOfRenderer() {
    // Built on the first call and shared by later ones; callers must not delete it.
    static EngWindowGraphicsGL graphics;
    return &graphics;
}
