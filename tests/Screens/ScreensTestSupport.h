// What the screen tests share: the game fixture's temporary HOME and log,
// the working directory in the built Resources folder, and a Game whose
// InitVars has set up the skin, the settings and the screen set.
#pragma once
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Screens/SolScreens.h"

namespace screentest {

class GameScreensTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        game = std::make_unique<Game>(nullptr, "Game", 0);
        game->InitVars();
    }
    void TearDown() override {
        game.reset();
        if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "working directory";
        GameFixture::TearDown();
    }
    MWin* Mwin() { return game->GetMWin(); }
    SolScreens* Screens() { return game->GetSolScreens(); }

    std::unique_ptr<Game> game;
    std::string old_cwd;
};

}  // namespace screentest
