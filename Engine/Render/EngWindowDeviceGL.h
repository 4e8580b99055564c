// The renderer's device as the window uses it: it makes the OpenGL back end
// (EngDeviceGL) the window draws with, and creates and destroys it on the
// window's word.
#pragma once
#include "Engine/EngWindowGraphics.h"
#include "Engine/Render/EngDevice.h"

class EngWindowDeviceGL : public EngWindowDevice {
public:
    explicit EngWindowDeviceGL(EngWindow* window);
    ~EngWindowDeviceGL() override;
    EngWindowDeviceGL(const EngWindowDeviceGL&) = delete;
    EngWindowDeviceGL& operator=(const EngWindowDeviceGL&) = delete;

    char IsCreated() override { return created_; }
    // Only a device type with a back end (OpenGL) makes a device; with
    // another none is made and 0 is returned.
    char Create(char windowed, int width, int height, int bits, int frequency) override;
    void Destroy() override;
    void WindowResized() override;
    void SwapBuffers() override;
    void ClearScreen(float r, float g, float b) override;
    void ReleaseFrameMemory() override;

private:
    void DestroyBackEnd();

    EngWindow* window_;
    EngDeviceGL* gl_ = nullptr;  // the back end this device made
    char created_ = 0;           // 1 after a successful Create
};
