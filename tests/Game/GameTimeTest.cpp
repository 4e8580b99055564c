// The play clock on a clock the test moves: formats, pauses, resumes, the
// end of the game and the check of moves against time.
#include <gtest/gtest.h>

#include <string>

#include "Engine/EngProgram.h"
#include "Game/GameTime.h"
#include "LogCapture.h"
#include "FakeFunctionClock.h"

namespace {

class FakeGame : public GameTimeLink {
public:
    EngUInt32* GameTimeStoredTime() override { return &stored; }
    char GameTimeHoursAndMinutesOnly() override { return hours_and_minutes; }
    int GameTimeMovesMade() override { return moves; }
    void GameTimeMarkSuspect() override { suspect++; }
    void GameTimeRecalculateScore() override {}
    void GameTimeDrawCards(char face_down) override { cards_face_down = face_down; }
    char GameTimeMoveAnimationRunning() override { return dealing; }

    EngUInt32 stored = 0;
    char hours_and_minutes = 0;
    int moves = 0;
    int suspect = 0;
    char cards_face_down = 0;
    char dealing = 0;
};

double fake_now = 0.0;

class GameTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vtest::UseFakeClock([](void*) { return fake_now; }, [](unsigned, void*) {}, nullptr);
        fake_now = 100.0;
        EngMainUpdateCurrentTime();
    }
    void TearDown() override { EngMainSetClock(nullptr); }
    // Moves the engine clock on by some seconds.
    void Advance(double seconds) {
        fake_now += seconds;
        EngMainUpdateCurrentTime();
    }

    vtest::LogCapture log;
    FakeGame game;
    GameTime clock{&game};
};

TEST_F(GameTimeTest, Formats) {
    struct Case {
        EngUInt32 tenths;
        char with_tenths;
        char hours_and_minutes;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0:00"},          {36000, 0, 0, "1:00:00"}, {35999, 0, 0, "59:59"},
        {35999, 1, 0, "59:59.9"},   {36005, 1, 0, "1:00:00.5"}, {35999, 0, 1, "0:59"},
        {35999, 1, 1, "0:59"},      {1234, 0, 0, "2:03"},     {4294967295u, 0, 0, "119304:38:49"},
    };
    for (const Case& c : cases) {
        game.hours_and_minutes = c.hours_and_minutes;
        EXPECT_EQ(std::string(c.text), clock.GetTimeString(c.tenths, c.with_tenths)) << c.tenths;
    }
}

TEST_F(GameTimeTest, ANewGameCountsFromTheEndOfTheDeal) {
    game.dealing = 1;
    clock.ResetForNewGame();
    EXPECT_EQ(1, clock.AreWeWaitingForDeal());
    Advance(3.0);
    clock.UpdateTimeStr(0);
    EXPECT_EQ(0u, game.stored);  // the deal's time is not play time
    clock.DealFinished();
    Advance(12.5);
    EXPECT_STREQ("0:12", clock.GetTimeStr());
    EXPECT_EQ(125u, game.stored);
}

TEST_F(GameTimeTest, AResumedGameGoesOnFromItsStoredTime) {
    game.stored = 1234;
    clock.GameBeingContinued();
    EXPECT_STREQ("2:03", clock.GetTimeStr());
    Advance(1.0);
    clock.GetTimeStr();
    EXPECT_EQ(1244u, game.stored);
}

TEST_F(GameTimeTest, PausesAddExactlyTheirSpanAndTheFirstPauseCounts) {
    clock.ResetForNewGame();
    Advance(10.0);
    clock.PauseGame(1);
    EXPECT_EQ(1, game.cards_face_down);
    Advance(5.0);
    clock.PauseGame(1);  // already paused: the first pause time stays
    Advance(20.0);
    clock.ResumeGame();
    EXPECT_EQ(0, game.cards_face_down);
    EXPECT_EQ(0, clock.IsGamePaused());
    EXPECT_EQ(100u, game.stored);
    Advance(2.0);
    clock.GetTimeStr();
    EXPECT_EQ(120u, game.stored);
}

// The loop wakes an idle table at the clock's next second. A start time with
// bits below the present's last one (times near the crossing of a power of
// two) puts "start plus whole seconds" a rounding step short of the second:
// the wake at that time must still show the new second, and the next one is
// a whole second away, not due at once.
TEST_F(GameTimeTest, AWakeAtTheDueSecondShowsItWhateverTheRounding) {
    // The engine's time reads the clock itself here (its origin at 0), as
    // when the loop's clock follows the frames.
    fake_now = 0.0;
    vtest::UseFakeClock([](void*) { return fake_now; }, [](unsigned, void*) {}, nullptr);
    EngMainUpdateCurrentTime();
    int short_of_the_second = 0;
    for (int start_frame = 0; start_frame < 700; start_frame++) {
        fake_now = 5.0;
        for (int i = 0; i < start_frame; i++) fake_now += 1.0 / 70;
        EngMainUpdateCurrentTime();
        clock.ResetForNewGame();
        clock.DealFinished();
        const double start = eng_main_current_time;
        for (int i = 0; i < 3; i++) Advance(1.0 / 70);
        std::string last = clock.GetTimeStr();
        for (int second = 1; second <= 3; second++) {
            const double due = clock.NextChangeDue();
            if ((start + second) - start < second) short_of_the_second++;
            Advance(due - eng_main_current_time);
            const std::string now = clock.GetTimeStr();
            ASSERT_NE(last, now) << start_frame << " " << second;
            last = now;
            ASSERT_GT(clock.NextChangeDue() - eng_main_current_time, 0.99) << start_frame << " " << second;
        }
    }
    EXPECT_GT(short_of_the_second, 0);  // the case this test is about occurred
}

TEST_F(GameTimeTest, TheEndOfTheGameFixesTheTime) {
    clock.ResetForNewGame();
    Advance(30.0);
    clock.GameOver();
    Advance(30.0);
    clock.UpdateTimeStr(1);
    EXPECT_EQ(300u, game.stored);
    clock.GameOver();
    EXPECT_TRUE(vtest::LogCapture::Contains("Already called"));
}

// A game that ends while its clock still waits (for the deal or for the
// player) reads no time, then and on every later reading: the stopped clock
// does not go on following the present into a negative time.
TEST_F(GameTimeTest, AGameOverBeforeTheClockStartedStaysAtNoTime) {
    for (const char* wait : {"deal", "player"}) {
        SCOPED_TRACE(wait);
        game.dealing = wait[0] == 'd';
        game.suspect = 0;
        vtest::LogCapture::Lines().clear();
        clock.ResetForNewGame();
        game.dealing = 0;
        if (wait[0] == 'p') {
            clock.DealFinished();
            clock.WaitForPlayer();
        }
        Advance(5.0);
        clock.GameOver();
        for (int frame = 0; frame < 3; frame++) {
            Advance(1.0 / 70.0);
            clock.UpdateTimeStr(1);
        }
        EXPECT_EQ(0u, game.stored);
        EXPECT_STREQ("0:00", clock.GetTimeStr());
        EXPECT_FALSE(vtest::LogCapture::Contains("< 0"));
        EXPECT_EQ(0, game.suspect);
        clock = GameTime(&game);
    }
}

TEST_F(GameTimeTest, TimeGoingBackwardsIsSuspect) {
    clock.ResetForNewGame();
    Advance(-5.0);
    clock.UpdateTimeStr(1);
    EXPECT_EQ(0u, game.stored);
    EXPECT_EQ(1, game.suspect);
    EXPECT_TRUE(vtest::LogCapture::Contains("< 0"));
}

TEST_F(GameTimeTest, TooManyMovesForTheTimeAreSuspect) {
    struct Case {
        int moves;
        EngUInt32 tenths;
        char ok;
    } cases[] = {
        {4, 0, 1}, {5, 0, 0}, {8, 9, 1}, {9, 9, 0}, {9, 10, 1}, {30, 29, 1}, {31, 29, 0}, {31, 30, 1},
    };
    for (const Case& c : cases) {
        game.moves = c.moves;
        game.stored = c.tenths;
        game.suspect = 0;
        EXPECT_EQ(c.ok, clock.CheckOk("T")) << c.moves << " moves in " << c.tenths;
        EXPECT_EQ(c.ok ? 0 : 1, game.suspect);
    }
    EXPECT_TRUE(vtest::LogCapture::Contains("GT> [T, 31, 29]"));
}

}  // namespace
