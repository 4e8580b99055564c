// The renderer's device as the window uses it: the device front (EngDevice)
// the window draws with, created and destroyed on the window's word.
#pragma once
#include "Engine/EngWindowGraphics.h"
#include "Engine/Render/EngDevice.h"

class EngWindowDeviceGL : public EngWindowDevice {
public:
    explicit EngWindowDeviceGL(EngWindow* window) : device_(window) {}
    ~EngWindowDeviceGL() override;

    char IsCreated() override { return device_.created; }
    char Create(char windowed, int width, int height, int bits, int frequency) override;
    void Destroy() override;
    void WindowResized() override { device_.WindowResized(); }
    void SwapBuffers() override { device_.SwapBuffers(); }
    void ClearScreen(float r, float g, float b) override;
    void ReleaseFrameMemory() override { device_.ReleaseFrameMemory(); }

private:
    EngDevice device_;
};
