// A player's arrival: the screen a player who left in the menus comes back
// to, the load progress of the player's graphics, and the end state written
// when the player leaves.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Game/Game.h"
#include "Game/UserClass.h"
#include "GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

TEST(PlayerArrivalTable, StoredEndScreenDecidesTheScreenAgain) {
    struct Case {
        EngInt32 stored;
        int screen;
    } cases[] = {
        {0, 0},   {1, 1},   {2, 2},   {8, 8},   {14, 14}, {20, 20}, {26, 26}, {31, 31},  // opened again
        {15, 14}, {33, 14},                                                          // the friends screen
        {4, -1},  {7, -1},  {9, -1},  {11, -1}, {21, -1}, {25, -1},                 // the main menu stays
        {32, -1},  // no screen to go to: the main menu opens the other-games page itself
        {34, -1}, {-1, -1}, {(EngInt32)0x6344454b /* 'cDEK' */, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.screen, Game::ScreenForStoredEndScreen(c.stored)) << c.stored;
}

TEST(PlayerArrivalTable, LoadProgressStartsAtOneAndEndsAtAHundred) {
    EXPECT_EQ(1, GameLoadProgress::Percent(0));
    EXPECT_EQ(1, GameLoadProgress::Percent(1));
    EXPECT_EQ(3, GameLoadProgress::Percent(2));
    EXPECT_EQ(100, GameLoadProgress::Percent(GameLoadProgress::LAST_STEP));
    // The first frame, then no more often than every 0.1 s, and always the last.
    EXPECT_TRUE(GameLoadProgress::FrameDue(1, 5.0, -1.0));
    EXPECT_FALSE(GameLoadProgress::FrameDue(2, 5.05, 5.0));
    EXPECT_TRUE(GameLoadProgress::FrameDue(3, 5.11, 5.0));
    EXPECT_TRUE(GameLoadProgress::FrameDue(GameLoadProgress::LAST_STEP, 5.01, 5.0));
}

class PlayerArrivalTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table);
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), false));
    }
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<Game> game;
};

TEST_F(PlayerArrivalTest, ANewPlayerArrivesInTheMenusAndLeavesPlayingKeepsThatEndState) {
    UserClass* user = game->GetUser();
    resolution.power_saving = 1;
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_GT(game->GetGen()->GetNumCurrentGames(), 0);
    EXPECT_EQ(1, user->info.power_saving);

    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    game->SaveAllForExiting(0, 1);
    EXPECT_FALSE(user->IsLoaded());

    ASSERT_TRUE(user->Load("Ann", 0, nullptr, 0));
    EXPECT_EQ(GAME_STATE_PLAYING, user->info.end_state);
    EXPECT_EQ(-1, user->info.end_screen);
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
}

}  // namespace
