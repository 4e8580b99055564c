// A player's arrival in the program, and the end state written when the
// player leaves.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

// Takes one player through arriving, starting a game, leaving and loading again, with a Game built
// afresh for each test and started after the base fixture is up.
class PlayerArrivalTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), false));
    }
    void TearDown() override {
        // The game goes first, while what the base fixture set up still stands.
        game.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<Game> game;
};

TEST_F(PlayerArrivalTest, ANewPlayerArrivesInTheMenusAndLeavesPlayingKeepsThatEndState) {
    UserClass* user = game->GetUser();
    // Set before the arrival, because the new player's own setting is expected to start from this
    // value.
    resolution.power_saving = 1;
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_GT(game->GetGen()->GetNumCurrentGames(), 0);
    EXPECT_EQ(1, user->info.power_saving);

    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    game->SaveAllForExiting(0, 1);
    EXPECT_FALSE(user->IsLoaded());

    // The player was unloaded above, so the end state checked next comes from the save.
    ASSERT_TRUE(user->Load("Ann", 0, nullptr, 0));
    EXPECT_EQ(GAME_STATE_PLAYING, user->info.end_state);
    EXPECT_EQ(-1, user->info.end_screen);
    // Loading a player whose end state is playing does not by itself resume play.
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
}

}  // namespace
