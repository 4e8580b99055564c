// The rules engine set up for a benchmark: a card set, the engine and its
// animation layer behind a host with fixed player options, a stand-in
// projection of 100 window pixels per table unit (or the device's own), and
// dealing and settling a numbered game.
#pragma once
#include <cmath>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngProgram.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "tests/support/FakeGenHost.h"
#include "tests/support/FakeGenPlayHost.h"

namespace vbench {

inline int fake_game_object;
inline Game* BenchGame() { return reinterpret_cast<Game*>(&fake_game_object); }

// 100 window pixels per table unit stand in for the device's projection.
inline int PixelX(float x) { return static_cast<int>(std::lround(x * 100 + 5000)); }
inline int PixelY(float y) { return static_cast<int>(std::lround(5000 - y * 100)); }

class BenchHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {
public:
    BenchHost() : cards(BenchGame()), load_cards(BenchGame(), &cards) { load_cards.SetupDimensions(1, 1, 0); }
    Cards* GetCards() override { return &cards; }
    void SolSetupDimensions(float x, float y, char flag) override { load_cards.SetupDimensions(x, y, flag); }
    int UserAutoplayLevel() override { return 1; }
    const char* UserName() override { return user_name; }
    float* UserAnimationSpeed() override { return &speed; }
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override
    {
        if (projection) return GenScreenPointToTableOnDevice(x, y, z, tx, ty);
        *tx = (x - 5000) / 100.0f;
        *ty = (5000 - y) / 100.0f;
        return 1;
    }

    Cards cards;
    LoadCards load_cards;
    float speed = 7.0f;
    bool projection = false;
    const char* user_name = nullptr;  // the player whose games are saved
};

struct Engine {
    Engine() : gen(&host, gen_games_table), anim(&gen)
    {
        gen.SetPlayHost(&host);
        gen.GamesSetupCurrentGames();
        eng_main_frames_per_second = 1.0f / 70.0f;
    }
    void Deal(const char* code, unsigned int seed)
    {
        int n = gen.GamesGetGameNumFromNameCode(code, 1);
        gen.SetCurrentGame(n);
        gen.SetGame(n);
        gen.NewGameFromSeed(seed, 1);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 100000 && (anim.IsOn() || gen_input_queue_size); i++) {
            eng_main_current_time += 1.0 / 70.0;
            gen.Tick();
        }
    }
    void PointAt(float x, float y) { gen.MoveMouse(PixelX(x), PixelY(y), 0, 0); }
    void Button(char pressed) { gen.MouseButtonPressed(0, pressed, 0, 0, 0, nullptr); }

    BenchHost host;
    GenClass gen;
    Anim anim;
};

}  // namespace vbench
