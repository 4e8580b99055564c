// Creating and destroying the main window and device with the game's title
// and creation record.
#include "Engine/EngDebug.h"
#include "Engine/EngMainApplication.h"
#include "Engine/EngProgram.h"
#include "Engine/EngProgramWindowLink.h"

// Joins the application object, which supplies the title and creation record, to the program
// object, which does the work. The program must exist before creation, and teardown needs a window
// as well; a missing one is logged.
char EngMainCreateMainWindowAndDevice(EngMainApplication* app) {
    if (!eng_main_program) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No main program");
        return 0;
    }
    return eng_main_program->CreateMainWindowAndDevice(app->GetGameName(), nullptr, app->GetCreateWindowParms());
}

void EngMainDestroyMainWindowAndDevice() {
    if (!eng_main_program) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No main program");
        return;
    }
    if (!eng_main_program->GetWindow()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No main window");
        return;
    }
    eng_main_program->DestroyMainWindowAndDevice();
}
