// The device the window draws with.
#include "Engine/Render/EngWindowDeviceGL.h"

EngWindowDeviceGL::~EngWindowDeviceGL() {
    if (eng_main_window_device == this) eng_main_window_device = nullptr;
}

char EngWindowDeviceGL::Create(char windowed, int width, int height, int bits, int frequency) {
    eng_main_window_device = nullptr;
    if (!device_.Create(windowed, width, height, bits, frequency)) return 0;
    eng_main_window_device = this;
    return 1;
}

void EngWindowDeviceGL::Destroy() {
    device_.Destroy();
    if (eng_main_window_device == this) eng_main_window_device = nullptr;
}

void EngWindowDeviceGL::ClearScreen(float r, float g, float b) {
    device_.SetClearColour(r, g, b);
    device_.ClearScreenAndDepthBuffers();
}
