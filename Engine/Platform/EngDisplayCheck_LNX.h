// Whether the program can open its window at all: an X display it can reach
// and, when asked, OpenGL on that display. Asked once at the start, before
// anything needs the display, so that the player learns the cause first.
#pragma once

enum EngDisplayProblem {
    ENG_DISPLAY_OK = 0,
    ENG_DISPLAY_NONE = 1,       // no display to connect to
    ENG_DISPLAY_NO_OPENGL = 2,  // a display without OpenGL (no GLX, no driver)
};

// Starts SDL's video part and, with opengl set, loads the OpenGL library
// the window will use. On a problem the reason (plain English, one line)
// is written to reason.
EngDisplayProblem EngPlatformCheckDisplay_LNX(char opengl, char* reason, int size);
