// What the window asks of the graphics library: a device for its drawing,
// and the display's modes a window or a full screen is made in. The renderer
// implements both (Render/EngWindowGraphicsGL.h); the program hands its
// graphics to the window it makes.
#pragma once

class EngWindow;

// The graphics device as the window and the main loop use it.
class EngWindowDevice {
public:
    // Deleted by the window that made it.
    virtual ~EngWindowDevice() = default;
    // 1 after a successful Create.
    virtual char IsCreated() = 0;
    virtual char Create(char windowed, int width, int height, int bits, int frequency) = 0;
    virtual void Destroy() = 0;
    // The window's drawable changed size.
    virtual void WindowResized() = 0;
    virtual void SwapBuffers() = 0;
    virtual void ClearScreen(float r, float g, float b) = 0;
    // Lets go of what the renderer kept to draw the last frame, when the
    // picture will stay as it is for a while.
    virtual void ReleaseFrameMemory() = 0;
};

class EngWindowGraphics {
public:
    // A device, not yet created, drawing in the window.
    virtual EngWindowDevice* NewDevice(EngWindow* window) = 0;
    // Reads the display's modes again (a device type changed).
    virtual void ReadDisplayModes() = 0;
    // Reads them when they were not read yet.
    virtual void ReadDisplayModesOnce() = 0;
    // The depth and refresh rate a window gets.
    virtual void WindowedModeDetails(int* bits, int* frequency) = 0;
    // The nearest full-screen mode the display can make to the one given.
    virtual void ClosestFullScreenMode(int* width, int* height, int* bits, int* frequency) = 0;

protected:
    ~EngWindowGraphics() = default;
};

// The created device the window draws with, or null.
extern EngWindowDevice* eng_main_window_device;
