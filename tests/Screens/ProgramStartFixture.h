// A Game started as the program starts it (its languages, then the game, its
// InitVars and the device's arrival), with a new player ("Ann" of France) on
// the main menu. The desktop's opener it starts is a fake on PATH that
// records the web pages it is given and takes each. WithWindow() gives the
// game a real window's device, whose graphics the game makes again whenever
// the window is made again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "FakeOpener.h"
#include "GLTestWindow.h"
#include "ProgramStart.h"
#include "ScreensTestSupport.h"

namespace screentest {

class ProgramStartTest : public GameScreensTest {
protected:
    void SetUp() override {
        const std::string languages = vtest::ResourcesDir() + "/languages";
        ASSERT_TRUE(EngLanguagesInit(languages.c_str(), "English"));
        GameScreensTest::SetUp();  // the game and its InitVars
        ASSERT_TRUE(vtest::DeviceArrives(game.get(), gl != nullptr));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        if (gl) {
            gl->OnDestroyGraphics([this] { game->DestroyGraphics(); });
            gl->OnCreateGraphics([this] { game->CreateGraphics(); });
        }
    }
    void TearDown() override {
        if (gl) {
            gl->OnDestroyGraphics([] {});
            gl->OnCreateGraphics([] {});
            if (game) game->DestroyGraphics();
        }
        GameScreensTest::TearDown();
        EngLanguagesExit();
        // The window, made first, goes back to the folder it found.
        gl.reset();
        eng_main_window_windowed = 1;
    }
    // Called first in a derived SetUp: a window with its device, 640 x 480
    // unless asked otherwise.
    bool WithWindow(int width = 640, int height = 480) {
        gl = std::make_unique<vtest::GLTestWindow>(width, height);
        return gl->Ok();
    }
    UserInfo& Info() { return game->GetUser()->info; }
    // The addresses opened so far.
    std::vector<std::string> Opened() const { return opener.Addresses(); }
    // A press of a control of the current screen's window, as the toolkit
    // passes it to the screen's controller.
    template <class Controller>
    bool Use(Controller* controller, const char* collection, const char* id) {
        MWinButton* b = game->GetMWin()->GetButtonFromIDs(collection, "MainWin", id, 0);
        MWinButtonCallbackInfo info = {};
        info.button = b;
        return controller && b && controller->ButtonsCallback(b, &info) == 1;
    }

    vtest::FakeOpener opener;
    std::unique_ptr<vtest::GLTestWindow> gl;
};

}  // namespace screentest
