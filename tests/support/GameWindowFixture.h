// A game-flow fixture with a real OpenGL window: the test makes `gl` and
// `game` in its SetUp; the teardown frees the game's graphics while the
// window's device still exists, then the game, the language file and the
// window.
#pragma once
#include <memory>

#include "Engine/EngLanguages.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"

namespace gametest {

class GameWindowFixture : public GameFixture {
protected:
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        EngLanguagesExit();
        gl.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
};

}  // namespace gametest
