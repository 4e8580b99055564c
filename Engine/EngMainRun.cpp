// The process's start-up road: create and initialise the game's program
// object, open the window and the device, run the main loop, tear down.
#include "Engine/EngDebug.h"
#include "Engine/EngMainApplication.h"
#include "Engine/EngProgram.h"

int EngMainRun(int argc, char** argv, EngMainApplication* app) {
    if (eng_main_program) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "eng_main_program already exists.");
        return -1;
    }
    int exit_code = 0;
    const char created = app->CreateAndInitMainProgram(argc, argv, &exit_code);
    if (created != 1) {
        // A start problem the player was told of already ends quietly.
        if (exit_code != 0 && !EngMainStartProblemTold()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Init returned %d,  Exit %d.", created, exit_code);
            EngMainShowErrorAndLogFilePopupOnExit();
            app->ExitAndDeleteMainProgram(0);
        } else {
            app->ExitAndDeleteMainProgram(1);
        }
        return exit_code;
    }
    if (!eng_main_program) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "eng_main_program was not created.");
        EngMainShowErrorAndLogFilePopupOnExit();
        app->ExitAndDeleteMainProgram(0);
        return -1;
    }
    EngMainCheckInternals();
    if (!EngMainCreateMainWindowAndDevice(app)) {
        app->ExitAndDeleteMainProgram(0);
        return -1;
    }
    eng_main_program->RunMainLoop();
    app->ExitAndDeleteMainProgram(1);
    // A fatal exit that had to wait for the loop (a worker thread's, or one
    // raised while the device was up) still ends the process with its status.
    return EngMainGetFatalExitStatus();
}
