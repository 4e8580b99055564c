// The game as the engine starts it.
#include "Engine/EngMainApplication.h"
#include "Game/ProgramMain.h"

namespace {

class ProgramApplication : public EngMainApplication {
public:
    char CreateAndInitMainProgram(int argc, char** argv, int* exit_code) override {
        return MainCreateAndInitMainProgram(nullptr, argc, argv, exit_code);
    }
    const ENG_CHAR* GetGameName() override { return MainGetGameName(); }
    EngCreateWindowParms* GetCreateWindowParms() override { return MainGetCreateWindowParms(); }
    void ExitAndDeleteMainProgram(char success) override { MainExitAndDeleteMainProgram(success); }
};

}  // namespace

EngMainApplication* ProgramMainApplication() {
    static ProgramApplication application;
    return &application;
}
