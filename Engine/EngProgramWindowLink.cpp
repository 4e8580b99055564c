// The window and device operations the program object uses.
#include "Engine/EngProgramWindowLink.h"

#include "Engine/EngWindow.h"
#include "Engine/EngWindowGraphics.h"

char EngProgramLinkWindowExists() { return eng_main_window != nullptr; }
char EngProgramLinkDeviceExists() { return eng_main_window_device != nullptr; }
char EngProgramLinkWindowed() { return eng_main_window_windowed; }

void EngProgramLinkWindowSize(int* width, int* height) {
    *width = eng_main_window_width;
    *height = eng_main_window_height;
}

EngWindow* EngProgramLinkMainWindow() { return eng_main_window; }

EngWindow* EngProgramLinkNewWindow(EngProgram* program, const ENG_CHAR* title) {
    return program->NewWindow(title);
}

signed char EngProgramLinkCreateWindow(EngWindow* window, EngCreateWindowParms* parms) {
    return window->Create(parms);
}

char EngProgramLinkCreateDevice(EngWindow* window) { return window->CreateGraphicsDevice(); }
void EngProgramLinkDestroyWindow(EngWindow* window) { window->Destroy(); }
void EngProgramLinkDestroyDevice(EngWindow* window) { window->DestroyGraphicsDevice(); }
void EngProgramLinkDeleteWindow(EngWindow* window) { delete window; }
int EngProgramLinkGetWindowEvents(EngWindow* window) { return window->GetWindowEventsOfPass(); }
char EngProgramLinkWindowInputLeftWaiting(EngWindow* window) { return window->InputLeftWaiting(); }
void EngProgramLinkWaitForWindowEvent(EngWindow* window, double seconds) { window->WaitForEvent(seconds); }
char EngProgramLinkWindowIsMinimized(EngWindow* window) { return window->minimised; }
int EngProgramLinkDisplayRefreshRate(EngWindow* window) { return window->DisplayRefreshRate(); }

void EngProgramLinkSwapBuffers() {
    if (eng_main_window_device) eng_main_window_device->SwapBuffers();
}

void EngProgramLinkReleaseFrameMemory() {
    if (eng_main_window_device) eng_main_window_device->ReleaseFrameMemory();
}

void EngProgramLinkClearScreen(float r, float g, float b) {
    if (eng_main_window_device) eng_main_window_device->ClearScreen(r, g, b);
}
