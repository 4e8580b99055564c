// The few window and device operations the program object uses, gathered in
// one place so that the loop and exit code do not depend on the window's and
// the device's headers.
#pragma once
#include "Engine/EngTypes.h"

class EngProgram;
class EngWindow;
struct EngCreateWindowParms;

// State.
char EngProgramLinkWindowExists();   // eng_main_window is set
char EngProgramLinkDeviceExists();   // eng_main_window_device is set
char EngProgramLinkWindowed();       // eng_main_window_windowed
void EngProgramLinkWindowSize(int* width, int* height);  // eng_main_window_width, _height

// The window.
EngWindow* EngProgramLinkMainWindow();  // eng_main_window
EngWindow* EngProgramLinkNewWindow(EngProgram* program, const ENG_CHAR* title);
signed char EngProgramLinkCreateWindow(EngWindow* window, EngCreateWindowParms* parms);
char EngProgramLinkCreateDevice(EngWindow* window);
void EngProgramLinkDestroyWindow(EngWindow* window);        // device exit callbacks included
void EngProgramLinkDestroyDevice(EngWindow* window);        // the device only
void EngProgramLinkDeleteWindow(EngWindow* window);
int EngProgramLinkGetWindowEvents(EngWindow* window);
char EngProgramLinkWindowInputLeftWaiting(EngWindow* window);  // the last pass stopped at input
// Waits until the window has an event waiting or `seconds` have passed; the
// event stays queued for the next pass.
void EngProgramLinkWaitForWindowEvent(EngWindow* window, double seconds);
char EngProgramLinkWindowIsMinimized(EngWindow* window);
// The refresh rate of the display showing the window; 0 when unknown.
int EngProgramLinkDisplayRefreshRate(EngWindow* window);

// The device.
void EngProgramLinkSwapBuffers();
void EngProgramLinkClearScreen(float r, float g, float b);
void EngProgramLinkReleaseFrameMemory();
