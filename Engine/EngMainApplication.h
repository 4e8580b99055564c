// What the program supplies to start the engine: main() hands its
// application to EngMainRun, which creates the program object through it,
// opens the window with its title and creation record, and deletes the
// program at the end.
#pragma once
#include "Engine/EngTypes.h"

struct EngCreateWindowParms;

class EngMainApplication {
public:
    // Sets up the main settings, creates the program object (which sets
    // eng_main_program) and runs EngProgram::Init. Returns 1 when Init went
    // on; otherwise 0 with *exit_code 0 for a quiet stop, 1 when another copy
    // of the program holds its data folder, or -1 for a failure.
    virtual char CreateAndInitMainProgram(int argc, char** argv, int* exit_code) = 0;
    // The title handed to the window.
    virtual const ENG_CHAR* GetGameName() = 0;
    // The window's creation record (a static record the program may edit
    // before the window is created).
    virtual EngCreateWindowParms* GetCreateWindowParms() = 0;
    // Exits and deletes the program object; safe without one.
    virtual void ExitAndDeleteMainProgram(char success) = 0;

protected:
    ~EngMainApplication() = default;
};
