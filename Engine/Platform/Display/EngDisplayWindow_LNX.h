// The window the program makes: the display's window, drawing with the
// given graphics. The display library makes an SDL window; the window's
// tests link a stand-in without a display that makes one of its own.
#pragma once
#include "Engine/EngTypes.h"

class EngProgram;
class EngWindow;
class EngWindowGraphics;

EngWindow* EngDisplayNewWindow_LNX(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics);
// Where the display has the pointer in the window, in its pixels from the
// top left (outside it too); 0 when the display cannot say.
char EngDisplayPointerInWindow_LNX(void* platform_window, int* x, int* y);
