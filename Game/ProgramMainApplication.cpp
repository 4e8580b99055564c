// The game as the engine starts it.
#include "Engine/EngMainApplication.h"
#include "Game/ProgramMain.h"

namespace {

// Adapts the free start-up functions to the interface the engine calls, adding the screens maker
// that creation needs.
class ProgramApplication : public EngMainApplication {
public:
    char CreateAndInitMainProgram(int argc, char** argv, int* exit_code) override {
        return MainCreateAndInitMainProgram(screens_maker, argc, argv, exit_code);
    }
    const ENG_CHAR* GetGameName() override { return MainGetGameName(); }
    EngCreateWindowParms* GetCreateWindowParms() override { return MainGetCreateWindowParms(); }
    void ExitAndDeleteMainProgram(char success) override { MainExitAndDeleteMainProgram(success); }

    GameScreensMaker* screens_maker = nullptr;
};

}  // namespace

EngMainApplication* ProgramMainApplication(GameScreensMaker* screens_maker) {
    // The one static object belongs to this function, so callers must not delete it; a later call
    // changes the maker for earlier holders too.
    static ProgramApplication application;
    application.screens_maker = screens_maker;
    return &application;
}
