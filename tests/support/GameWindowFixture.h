// A game-flow fixture with a real OpenGL window: the test makes `gl` and
// `game` in its SetUp; the teardown frees the game's graphics while the
// window's device still exists, then the game, the language file and the
// window.
#pragma once
#include <memory>

#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "ProgramStart.h"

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

    // A w x h window (drawn as full screen, with no corner grip, when
    // `windowed` is 0), the language file and the program's modules, then
    // the game started on them as the program starts it.
    bool StartTheGameInAWindow(int w, int h, char windowed = 1) {
        gl = std::make_unique<vtest::GLTestWindow>(w, h, 0);
        if (!gl->Ok() || !EngLanguagesInit("./languages", "English")) return false;
        eng_main_window_windowed = windowed;
        ProgramSetupModules();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        return vtest::StartAsTheProgram(game.get(), true);
    }

    // The window given a new size, which makes the device again: the game's
    // graphics go and come back with it, as the program's do.
    void MakeTheDeviceAgain(int w, int h) {
        gl->OnDestroyGraphics([this] { game->DestroyGraphics(); });
        gl->OnCreateGraphics([this] { game->CreateGraphics(); });
        eng_main_window->WindowResized(w, h);
        game->PostResolutionChangeCB();
        gl->OnDestroyGraphics([] {});
        gl->OnCreateGraphics([] {});
    }

    // Ann of France, saved by an earlier run, plays on built-in board 4 seen
    // through camera preset 1 with no card sounds (`more` sets any further
    // option of her record); the table and the cards are drawn from plain
    // textures.
    template <class More>
    static bool SaveTablePlayer(More more) {
        const bool saved = vtest::SavePlayerOfAnEarlierRun("Ann", "France", [&](UserInfo& info) {
            info.sets.board = 4;
            info.camera_preset = 1;
            info.card_sounds = 0;
            more(info);
        });
        resolution.table_quality = 0;
        resolution.card_quality = 0;
        return saved;
    }
    static bool SaveTablePlayer() {
        return SaveTablePlayer([](UserInfo&) {});
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
};

}  // namespace gametest
