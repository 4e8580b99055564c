// A player ("Ann" of France) with a dealt Klondike game on a fixed day, for
// the tests of the score and statistics files, and encrypted blocks made by
// hand for damaged files.
#pragma once
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngString.h"
#include "Game/Game.h"
#include "Engine/EngProgram.h"
#include "Game/GameDate.h"
#include "Game/GameTime.h"
#include "Game/UserClass.h"
#include "FakeFunctionClock.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace gametest {

// The day the tests play on.
// The calendar time of the fixture's clock.
inline EngMiscDateAndTime& FixedNow() {
    static EngMiscDateAndTime now = {{2024, 3, 2}, 12, 0, 0};
    return now;
}
inline EngMiscDate& FixedToday() { return FixedNow().date; }

// One block as the encryption layer writes it: counter block, then cipher text.
inline std::string EncryptedBlock(const void* plain, unsigned n) {
    void* blob = EngEncryptionEncrypt(plain, n);
    if (!blob) return "";
    std::string bytes(static_cast<const char*>(blob), n + ENG_ENCRYPTION_COUNTER_SIZE);
    EngFree(blob, 1, nullptr);
    return bytes;
}

class PlayingFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        FixedToday() = EngMiscDate{2024, 3, 2};
        vtest::UseFakeClock(nullptr, nullptr, nullptr, &FixedNow());
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), false));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        Deal();
    }
    void TearDown() override {
        game.reset();
        EngMainSetClock(nullptr);
        GameFixture::TearDown();
    }
    // A new Klondike deal from the main menu, laid out.
    void Deal() {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
        game->GetAnim()->RunToEnd();
    }
    // The running clock of the game in play reads that many tenths when
    // read: it goes on from that time, as for a continued game, and is read
    // within the next tenth.
    void PlayedFor(EngUInt32 tenths) {
        Options()->play_time = tenths;
        game->GetGameTime()->GameBeingContinued();
        eng_main_current_time += 0.05;
    }
    // Makes another solitaire current without dealing it.
    void SelectGame(const char* code) {
        const int n = Gen()->GamesGetGameNumFromNameCode(code, 1);
        ASSERT_GE(n, 0) << code;
        Gen()->SetCurrentGame(n);
    }
    GenClass* Gen() { return game->GetGen(); }
    GenVars& Vars() { return Gen()->gen_current.vars; }
    UserClass* User() { return game->GetUser(); }
    UserGameOptionsGame* Options() { return User()->GetGameOptionsForCurrentGame(); }

    std::unique_ptr<Game> game;
};

}  // namespace gametest
