// The device the window draws with.
#include "Engine/Render/EngWindowDeviceGL.h"

#include "Engine/EngProgram.h"
#include "Engine/Render/EngQuadBatch.h"

EngWindowDeviceGL::EngWindowDeviceGL(EngWindow* window) : window_(window) { eng_main_device_gl = nullptr; }

EngWindowDeviceGL::~EngWindowDeviceGL() {
    if (eng_main_window_device == this) eng_main_window_device = nullptr;
    DestroyBackEnd();
}

// Both main pointers are cleared first, so a failed call leaves them null. A back end whose own
// Create failed stays in gl_, where the next call uses it again or DestroyBackEnd frees it.
char EngWindowDeviceGL::Create(char windowed, int width, int height, int bits, int frequency) {
    eng_main_window_device = nullptr;
    eng_main_device = nullptr;
    if (eng_main_device_type != ENG_DEVICE_TYPE_GL) return 0;
    if (!gl_) gl_ = new EngDeviceGL(window_);
    // Set before the back end's Create runs, while eng_main_device waits for its success.
    eng_main_device_gl = gl_;
    if (!gl_->Create(windowed, width, height, bits, frequency)) return 0;
    created_ = 1;
    eng_main_device = gl_;
    eng_main_window_device = this;
    return 1;
}

void EngWindowDeviceGL::Destroy() {
    DestroyBackEnd();
    if (eng_main_window_device == this) eng_main_window_device = nullptr;
}

void EngWindowDeviceGL::DestroyBackEnd() {
    // Waiting quads have to go out while the back end still exists.
    EngQuadBatchFlush();
    if (gl_) {
        gl_->Destroy();
        // The globals are cleared only when they point at this back end, so another device's
        // pointers survive.
        if (eng_main_device_gl == gl_) eng_main_device_gl = nullptr;
        if (eng_main_device == gl_) eng_main_device = nullptr;
        delete gl_;
        gl_ = nullptr;
    }
    created_ = 0;
}

void EngWindowDeviceGL::WindowResized() {
    if (eng_main_device_gl) eng_main_device_gl->WindowResized();
}

void EngWindowDeviceGL::SwapBuffers() {
    if (!gl_) return;
    EngQuadBatchFlush();  // quads still waiting belong to the frame shown
    gl_->SwapBuffers();
}

void EngWindowDeviceGL::ClearScreen(float r, float g, float b) {
    if (!gl_) return;
    gl_->SetClearColour(r, g, b);
    gl_->ClearScreenAndDepthBuffers();
}

void EngWindowDeviceGL::ReleaseFrameMemory() {
    if (gl_) gl_->ReleaseFrameMemory();
}
