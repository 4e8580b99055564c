// The play clock across the main menu's End and a new deal: the ended game's
// moves are never held against the clock started for the next deal, and the
// clock waits only for the new deal's own cards to land.
#include "LogCapture.h"
#include "PlayingFixture.h"

namespace {

using gametest::PlayingFixture;

class GameClockFlowTest : public PlayingFixture {
protected:
    // The current game's clock reads `seconds` more once that time has passed.
    testing::AssertionResult ClockMovesWith(int seconds) {
        GameTime* clock = game->GetGameTime();
        clock->UpdateTimeStr(1);
        const EngUInt32 before = Options()->play_time;
        eng_main_current_time += seconds;
        clock->UpdateTimeStr(1);
        const EngUInt32 after = Options()->play_time;
        if (after >= before + (EngUInt32)seconds * 10) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the clock went from " << before << " to " << after << " tenths";
    }
};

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

// Strategy deal 4 lays no card but turns an ace up on its stock, and the
// autoplay flies the ace home as the deal ends: the clock starts with the
// deal and does not wait for the ace, whose landing is no deal's end. A
// Klondike deal, whose cards fly, still holds the clock until they land.
TEST_F(GameClockFlowTest, TheClockWaitsOnlyForTheNewDealsOwnCards) {
    Anim* anim = game->GetAnim();
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), 4, "STRA"));
    ASSERT_TRUE(anim->IsOn()) << "no ace flies home";
    EXPECT_FALSE(game->GetGameTime()->AreWeWaitingForDeal());
    EXPECT_TRUE(ClockMovesWith(5));
    anim->RunToEnd();
    EXPECT_EQ(1, Gen()->gen_current.foundations[0].num_cards);
    EXPECT_TRUE(ClockMovesWith(5));

    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "KLON"));
    ASSERT_TRUE(anim->IsOn());
    EXPECT_TRUE(game->GetGameTime()->AreWeWaitingForDeal());
    EXPECT_FALSE(ClockMovesWith(5));
    anim->RunToEnd();
    EXPECT_FALSE(game->GetGameTime()->AreWeWaitingForDeal());
    EXPECT_TRUE(ClockMovesWith(5));
}

}  // namespace
