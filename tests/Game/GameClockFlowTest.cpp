// The play clock across the main menu's End: the ended game's moves are
// never held against the clock started for the next deal.
#include "LogCapture.h"
#include "PlayingFixture.h"

namespace {

using gametest::PlayingFixture;

class GameClockFlowTest : public PlayingFixture {};

// A Klondike left after six moves in twelve seconds, ended from the main menu, then a
// Strategy dealt by New: End sets the clock for a fresh table, so neither
// End nor the new deal finds the old moves too many for a clock at 0:00,
// and the new game is not kept out of the tables.
TEST_F(GameClockFlowTest, EndingAGameDoesNotCheckItsMovesAgainstTheResetClock) {
    Vars().moves_made = 6;
    PlayedFor(120);
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    vtest::LogCapture log;
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "QuitGame"));
    EXPECT_FALSE(log.Contains("GT> [RNG")) << "End checked the ended game's moves against the new clock";
    EXPECT_EQ(0, Vars().game_time_check_failed);
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "STRA"));
    EXPECT_FALSE(log.Contains("GT>"));
    EXPECT_EQ(0, Vars().game_time_check_failed);
}

}  // namespace
