// The program started in this process as main() starts it, on the build's
// resources folder; the teardown ends it as main() ends it and goes back to
// the working directory it found.
#pragma once
#include <unistd.h>

#include <climits>
#include <string>

#include "Game/ProgramMain.h"
#include "Engine/EngProgram.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "ResourcesFolder.h"

namespace gametest {

class MainProgramFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
    }
    void TearDown() override {
        MainExitAndDeleteMainProgram(1);
        vtest::UseResourcesFolder(nullptr);  // a test's own folder is forgotten
        if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "working directory";
        GameFixture::TearDown();
    }
    // The program made and its InitCB run, as main() does first.
    char Start(int* exit_code) {
        *exit_code = 99;
        return MainCreateAndInitMainProgram(vtest::ProgramScreens(), 0, nullptr, exit_code);
    }

    std::string old_cwd;
};

}  // namespace gametest
