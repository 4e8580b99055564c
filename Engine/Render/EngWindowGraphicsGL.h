// The renderer's graphics as the window uses them: OpenGL devices and the
// display's modes as the renderer reads them.
#pragma once
#include "Engine/EngWindowGraphics.h"

class EngWindowGraphicsGL : public EngWindowGraphics {
public:
    EngWindowDevice* NewDevice(EngWindow* window) override;
    void ReadDisplayModes() override;
    void ReadDisplayModesOnce() override;
    void WindowedModeDetails(int* bits, int* frequency) override;
    void ClosestFullScreenMode(int* width, int* height, int* bits, int* frequency) override;
};

// The one the program hands to its window.
EngWindowGraphics* EngWindowGraphicsOfRenderer();
