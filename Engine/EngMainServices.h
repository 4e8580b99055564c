// What the game supplies to start the engine. main() calls these; the game's
// application code defines them (tests define their own).
#pragma once
#include "Engine/EngTypes.h"

struct EngCreateWindowParms;

// Sets up the main settings, creates the game's program object (which sets
// eng_main_program) and runs EngProgram::Init. Returns 1 when Init went on;
// otherwise 0 with *exit_code 0 for a quiet stop, 1 when another copy of the
// program holds its data folder, or -1 for a failure.
char MainCreateAndInitMainProgram(void* unused, int argc, char** argv, int* exit_code);

// The game's title, handed to the window.
const ENG_CHAR* MainGetGameName();

// The game's window creation record (a static record the game may edit
// before the window is created).
EngCreateWindowParms* MainGetCreateWindowParms();

// Exits and deletes the game's program object; safe without one.
void MainExitAndDeleteMainProgram(char success);
