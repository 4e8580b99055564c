// What the screen tests share: the game fixture's temporary HOME and log,
// the working directory in the built Resources folder, and a Game whose
// InitVars has set up the skin, the settings and the screen set.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Game/ScreenLayout.h"
#include "Screens/SolScreens.h"
#include "ProgramStart.h"

namespace screentest {

// A screen with nothing on it, to come from and go back to.
class BlankCC : public ScreenCollectionController {
public:
    explicit BlankCC(MWinScreens* s) : ScreenCollectionController(s, "Blank") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow*) override { return 1; }
    void StartingCB() override { starts++; }
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }
    int starts = 0;

protected:
    void ClearControlPointers() override {}
};
const euint kBlankScreen = ScreenIdFromChars('t', 'B', 'L', 'K');

// Sets an environment variable for a test's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

class GameScreensTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        game->InitVars();
    }
    void TearDown() override {
        game.reset();
        blank.reset();
        GameFixture::TearDown();
    }
    MWin* Mwin() { return game->GetMWin(); }
    // Registers the blank screen and starts the screens on it.
    void StartOnBlank() {
        blank = std::make_unique<BlankCC>(game->GetScreens());
        ASSERT_EQ(1, Screens()->AddScreen(kBlankScreen, blank.get()));
        Screens()->StartScreen(kBlankScreen, 1);
        ASSERT_EQ(1, Mwin()->IsOn());
    }
    SolScreens* Screens() { return SolScreensOf(game.get()); }

    std::unique_ptr<Game> game;
    std::unique_ptr<BlankCC> blank;
};

}  // namespace screentest
