// The window's SDL half: the platform window, its events and the cursor.
#pragma once
#include "Engine/EngWindow.h"

// Carries out the engine window's platform hooks on one SDL window, kept in the base class's
// platform_window. Creation sets that pointer and Destroy_LNX clears it; the event calls do
// nothing useful until it is set.
class EngWindowSDL_LNX : public EngWindow {
public:
    EngWindowSDL_LNX(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics)
        : EngWindow(program, title, graphics) {}
    // Destroyed here because virtual calls made from the base destructor would no longer reach
    // this class's overrides.
    ~EngWindowSDL_LNX() override { Destroy(); }

    char Create_LNX(EngCreateWindowParms* parms) override;
    void WindowResized_LNX() override;
    void UpdateTitle_LNX() override;
    void Destroy_LNX() override;
    int EventsRunLoop_LNX(double wait_seconds) override;
    int EventsPending_LNX() override;
    void ReadDisplayForPass_LNX(char pass) override;
    void WaitForEvent_LNX(double seconds) override;
    int DisplayRefreshRate_LNX() override;
    void UpdateContentCorner_LNX() override;
    void WarpCursor_LNX(int x, int y) override;
    void ShowCursor_LNX(char show) override;
    void ShowWindow_LNX(char show) override;
    void MinimizeWindow_LNX(char minimise) override;
    double EventClockNow_LNX() override;
    double QueueWaitingEvents_LNX() override;

private:
    char DoCreateWindow_LNX(EngCreateWindowParms* parms);
    // Set while ReadDisplayForPass_LNX has already pumped SDL's events for the pass;
    // EventsPending_LNX and EventsRunLoop_LNX then skip their own pump.
    char display_read_for_pass = 0;
};
