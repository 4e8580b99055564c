// Power saving as the real game answers the loop after each tick: a frame is
// due only while the picture moves. The clock reads the frames' time, 70
// frames a second.
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "MainRoadFixture.h"

namespace {

using screentest::MainRoadTest;

class PowerSavingTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        saved_resolution = resolution;
        resolution.power_saving = 1;
        // A player who has played every solitaire: no first game's tutorial.
        for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
        ClockFollowsFrames();
    }
    void TearDown() override {
        resolution = saved_resolution;
        MainRoadTest::TearDown();
    }
    // The tick that follows an idle wait of dt seconds: the loop has it
    // count the whole wait.
    void FrameAfterWait(double dt) {
        eng_main_frames_per_second = (float)dt;
        Frame(dt);
        eng_main_frames_per_second = 1.0f / 70;
    }
    // The frames due over that many seconds of ticks.
    int FramesOver(double seconds) {
        int frames = 0;
        for (int i = 0; i < (int)(seconds * 70 + 0.5); i++) {
            Frame();
            if (game->PictureMoves()) frames++;
        }
        return frames;
    }

    ResolutionSettings saved_resolution;
};

TEST_F(PowerSavingTest, DealMovesEveryFrameThenTheTableIsStillButForItsClock) {
    // No panels: the score may itself follow the play time.
    Info().show_score = 0;
    Info().show_time = 0;
    Info().show_clock = 0;
    Choose("KLON");
    UseMain("NewGame");
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    // The deal's animation runs at the full rate: every tick is drawn.
    int ticks = 0, drawn = 0;
    for (; ticks < 70 * 20 && Gen()->AnimIsOn(); ticks++) {
        Frame();
        if (game->PictureMoves()) drawn++;
    }
    ASSERT_FALSE(Gen()->AnimIsOn());
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(ticks, drawn);
    FramesOver(1.0);
    // Left alone, the table draws nothing.
    EXPECT_EQ(0, FramesOver(10.0));
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());

    // With the play time shown, one frame a second, each showing a new time.
    Info().show_time = 1;
    FramesOver(1.0);
    std::string last = game->GetGameTime()->GetTimeStr();
    int frames = 0, new_times = 0;
    for (int i = 0; i < 70 * 5; i++) {
        Frame();
        if (!game->PictureMoves()) continue;
        frames++;
        const std::string now = game->GetGameTime()->GetTimeStr();
        if (now != last) new_times++;
        last = now;
    }
    EXPECT_EQ(5, frames);
    EXPECT_EQ(5, new_times);
}

// The loop ticks an idle game only when the game says the picture can next
// change: each tick at that time shows the next second of the play time.
TEST_F(PowerSavingTest, AStillTableIsDueAgainAtTheNextSecondOfItsClock) {
    Info().show_score = 0;
    Info().show_time = 0;
    Info().show_clock = 0;
    DealFromMenu("KLON");
    FramesOver(1.0);
    ASSERT_FALSE(game->PictureMoves());
    // Nothing shown moves by itself: nothing is due.
    EXPECT_GT(game->NextChangeDue(), eng_main_current_time + 1e6);

    Info().show_time = 1;
    FramesOver(1.0);
    while (game->PictureMoves()) Frame();
    std::string last = game->GetGameTime()->GetTimeStr();
    for (int second = 0; second < 5; second++) {
        const double wait = game->NextChangeDue() - eng_main_current_time;
        ASSERT_GT(wait, 0.0) << second;
        ASSERT_LE(wait, 1.0) << second;
        // Just before, nothing changes; at the due time the time moves on.
        FrameAfterWait(wait - 0.01);
        EXPECT_FALSE(game->PictureMoves()) << second;
        FrameAfterWait(0.01);
        EXPECT_TRUE(game->PictureMoves()) << second;
        EXPECT_NE(last, game->GetGameTime()->GetTimeStr()) << second;
        last = game->GetGameTime()->GetTimeStr();
        Frame();  // the frame after a change is drawn too
    }
}

// The score, worked out again from the play time once a second, is worked
// out at the clock's own seconds: a table showing both wakes once a second,
// each time with a new time to show, never between two seconds.
TEST_F(PowerSavingTest, AStillTableWithItsScoreWakesOnlyAtTheSecondsOfItsClock) {
    Info().show_score = 1;
    Info().show_time = 1;
    Info().show_clock = 0;
    DealFromMenu("KLON");
    FramesOver(1.0);
    // Half a second's pause moves the clock's seconds half a second away
    // from where they stood when the score was last worked out.
    game->GetGameTime()->PauseGame(0);
    FramesOver(0.5);
    game->GetGameTime()->ResumeGame();
    while (game->PictureMoves()) Frame();
    std::string last = game->GetGameTime()->GetTimeStr();
    for (int wake = 0; wake < 5; wake++) {
        const double wait = game->NextChangeDue() - eng_main_current_time;
        ASSERT_GT(wait, 0.0) << wake;
        ASSERT_LE(wait, 1.0) << wake;
        FrameAfterWait(wait);
        EXPECT_TRUE(game->PictureMoves()) << wake;
        EXPECT_NE(last, game->GetGameTime()->GetTimeStr()) << wake;
        last = game->GetGameTime()->GetTimeStr();
        Frame();  // the frame after a change is drawn too
    }
}

// The menu's title stays opaque for most of its cycle: the menu is due
// again when the fade begins, and from then on moves at every tick.
TEST_F(PowerSavingTest, TheMainMenuIsDueAgainWhenItsTitleBeginsToFade) {
    FramesOver(1.0);
    while (game->PictureMoves()) Frame();
    const double wait = game->NextChangeDue() - eng_main_current_time;
    ASSERT_GT(wait, 0.0);
    ASSERT_LT(wait, 23.6);
    FrameAfterWait(wait - 0.05);
    EXPECT_FALSE(game->PictureMoves());
    FrameAfterWait(0.1);
    int moving = 0;
    for (int i = 0; i < 70; i++) {
        Frame();
        moving += game->PictureMoves();
    }
    EXPECT_EQ(70, moving);
}

TEST_F(PowerSavingTest, MainMenuDrawsOnlyWhileItsTitleFades) {
    FramesOver(1.0);
    // The title fades out and in once every 23.6 s: over 30 s the menu draws
    // for the fade alone, at the full rate while it lasts.
    const int frames = FramesOver(30.0);
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 70 * 5);
}

}  // namespace
