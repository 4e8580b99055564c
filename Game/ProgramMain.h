// The game's start-up functions, and the application main() hands to the
// engine (EngMainRun), which answers through them.
#pragma once
#include "Engine/EngTypes.h"

class EngMainApplication;
class GameScreensMaker;
struct EngCreateWindowParms;

// Sets up the main settings, creates the game's program object (which sets
// eng_main_program; its game's screens are made with screens_maker) and runs
// EngProgram::Init. Returns 1 when Init went on; otherwise 0 with *exit_code
// 0 for a quiet stop, 1 when another copy of the program holds its data
// folder, or -1 for a failure.
char MainCreateAndInitMainProgram(GameScreensMaker* screens_maker, int argc, char** argv, int* exit_code);

// The game's title, handed to the window.
const ENG_CHAR* MainGetGameName();

// The game's window creation record (a static record the game may edit
// before the window is created).
EngCreateWindowParms* MainGetCreateWindowParms();

// Exits and deletes the game's program object; safe without one.
void MainExitAndDeleteMainProgram(char success);

// The game as the engine starts it: the functions above, its screens made
// with screens_maker (main() hands in the program's screens).
EngMainApplication* ProgramMainApplication(GameScreensMaker* screens_maker);
