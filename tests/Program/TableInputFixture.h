// A game on a real 640 x 480 device, started as the program starts it, with
// Ann of France arrived (no card sounds, every solitaire played before, so
// none offers its tutorial): the tests lay out a table and play on it
// through the game's own input, the pointer placed by the table point each
// window pixel shows.
#pragma once
#include <memory>

#include "Cards/Cards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/AnimGameOver.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace gametest {

class TableInputFixture : public GameWindowFixture {
protected:
    static constexpr int kTableW = 640, kTableH = 480;

    // The game and its player; `code`'s first game dealt from the main menu.
    void StartWithGame(const char* code) {
        GameFixture::SetUp();
        gl = std::make_unique<vtest::GLTestWindow>(kTableW, kTableH);
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        resolution.table_quality = 0;
        resolution.card_quality = 0;
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        game->GetUser()->info.card_sounds = 0;
        for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), code));
        Settle();
    }
    GenClass* Gen() { return game->GetGen(); }
    void Tick() {
        eng_main_frames_per_second = 1.0f / 70.0f;
        eng_main_current_time += 1.0 / 70.0;
        game->Tick();
    }
    // Until the cards rest, or the end-of-game show has begun.
    void Settle() {
        for (int i = 0; i < 5000 && game->GetAnim()->IsOn() && !game->GetAnimGameOver()->IsOn(); i++) Tick();
    }
    CardGroup* Pile(int place) {
        const int set = Gen()->GetGroupSetFromPlace(place);
        return set ? Gen()->GetCardGroupFromSetAndNum(set, place - set) : nullptr;
    }
    // The window pixel whose table point lies nearest (x, y).
    void PixelOf(float x, float y, int* px, int* py) {
        float best = 1e30f;
        for (int j = 0; j < kTableH; j += 2)
            for (int i = 0; i < kTableW; i += 2) {
                float tx, ty;
                if (!eng_main_device->GetScreenPointInFullScreen(i, j, 0, &tx, &ty)) continue;
                const float d = (tx - x) * (tx - x) + (ty - y) * (ty - y);
                if (d < best) best = d, *px = i, *py = j;
            }
    }
};

}  // namespace gametest
