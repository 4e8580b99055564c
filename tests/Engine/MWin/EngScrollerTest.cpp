// The drag scroller on an injected clock: clicks gathered and reported after
// the pause, a drag past the range of a free axis springing back, a fling
// after a quick release, SetXPos, and the lock to one axis.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/MWin/EngScroller.h"
#include "LogCapture.h"

namespace {

struct Click {
    int clicks;
    float x, y;
};

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_time = eng_main_current_time;
        saved_frame = eng_main_frames_per_second;
        eng_main_current_time = 100;
        eng_main_frames_per_second = 1.0f / 60;
        const Dimension area = {100, 100, 200, 100};
        // x: 0..100, scale 100, threshold 3, free; y off; friction 0.5.
        s.TurnOn(&area, 0, 1, 0, 0, 100, 100, 3, 1, 0, 0, 0, 0, 0, -1, 0, 0.5f);
        s.SetClickCallback(
            [](char, int clicks, float x, float y, void* user) {
                static_cast<std::vector<Click>*>(user)->push_back({clicks, x, y});
            },
            &clicks);
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        eng_main_frames_per_second = saved_frame;
    }
    void Later(double seconds) { eng_main_current_time += seconds; }
    // Ticks for the given time, one frame at a time.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += eng_main_frames_per_second) {
            Later(eng_main_frames_per_second);
            s.Tick();
        }
    }
    vtest::LogCapture log;
    EngScroller s;
    std::vector<Click> clicks;
    double saved_time = 0;
    float saved_frame = 0;
};

TEST_F(ScrollerTest, ShortPressesAreClicksReportedAfterThePause) {
    EXPECT_EQ(1, s.MouseButtonPressed(0, 1, 150, 150, 0, 1));
    s.MouseMoved(151, 150, 0);
    Later(0.1);
    EXPECT_EQ(1, s.MouseButtonPressed(0, 0, 151, 150, 0, 1));
    Run(0.25);
    EXPECT_TRUE(clicks.empty());
    Run(0.1);
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ(1, clicks[0].clicks);
    EXPECT_FLOAT_EQ(151, clicks[0].x);
    // Two clicks within the pause are one double click.
    s.MouseButtonPressed(0, 1, 160, 150, 0, 1);
    s.MouseButtonPressed(0, 0, 160, 150, 0, 1);
    Later(0.2);
    s.MouseButtonDoubleClicked(0, 160, 150);
    Run(0.4);
    ASSERT_EQ(2u, clicks.size());
    EXPECT_EQ(2, clicks[1].clicks);
    // A slow press is no click, and a click without allow_click is dropped.
    s.MouseButtonPressed(0, 1, 160, 150, 0, 1);
    Later(0.3);
    s.MouseButtonPressed(0, 0, 160, 150, 0, 1);
    s.MouseButtonPressed(0, 1, 160, 150, 0, 1);
    EXPECT_EQ(0, s.MouseButtonPressed(0, 0, 160, 150, 0, 0));
    Run(0.5);
    EXPECT_EQ(2u, clicks.size());
    EXPECT_FLOAT_EQ(0, s.GetXPos());
}

TEST_F(ScrollerTest, FreeAxisPassesItsRangeAndSpringsBack) {
    s.MouseButtonPressed(0, 1, 290, 150, 0, 1);
    s.MouseMoved(290, 150, 0);
    Later(0.1);
    s.MouseMoved(190, 150, 0);  // past the threshold: dragging
    Later(0.1);
    s.MouseMoved(90, 150, 0);  // a whole area width to the left
    EXPECT_FLOAT_EQ(100, s.GetXPos());
    s.MouseMoved(40, 150, 0);
    EXPECT_FLOAT_EQ(125, s.GetXPos());
    Later(0.5);  // the pointer rests before the release: no fling
    s.MouseButtonPressed(0, 0, 40, 150, 0, 1);
    EXPECT_EQ(0, s.GetAxis(0)->velocity);
    Run(0.05);
    EXPECT_LT(s.GetXPos(), 125);
    EXPECT_GT(s.GetXPos(), 100);
    Run(2);
    EXPECT_EQ(100, s.GetXPos());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollerTest, QuickReleaseFlingsAndFrictionStopsIt) {
    const Dimension area = {100, 100, 200, 100};
    s.TurnOn(&area, 0, 1, 0, 0, 100, 100, 3, 0, 0, 0, 0, 0, 0, -1, 0, 5);
    s.MouseButtonPressed(0, 1, 250, 150, 0, 1);
    s.MouseMoved(250, 150, 0);
    Later(0.02);
    s.MouseMoved(240, 150, 0);
    Later(0.02);
    s.MouseMoved(230, 150, 0);  // 500 units a second to the left
    EXPECT_FLOAT_EQ(10, s.GetXPos());
    Later(0.01);
    s.MouseButtonPressed(0, 0, 230, 150, 0, 1);
    EXPECT_LT(s.GetAxis(0)->velocity, 0);
    Run(0.1);
    const float moving = s.GetXPos();
    EXPECT_GT(moving, 10);
    Run(5);
    EXPECT_EQ(0, s.GetAxis(0)->velocity);
    EXPECT_GE(s.GetXPos(), moving);
    EXPECT_LE(s.GetXPos(), 100);
}

TEST_F(ScrollerTest, SetXPosHoldsUntilTheNextIdleTick) {
    s.SetXPos(500);
    EXPECT_EQ(500, s.GetXPos());
    s.Tick();
    EXPECT_LT(s.GetXPos(), 500);
    Run(3);
    EXPECT_EQ(100, s.GetXPos());
    // A reset clamps at once; turning on refuses an empty area.
    s.SetXPos(-20);
    s.Reset(0);
    EXPECT_EQ(0, s.GetXPos());
    EngScroller off;
    const Dimension empty = {0, 0, 0, 10};
    off.TurnOn(&empty, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_FALSE(off.IsOn());
    EXPECT_TRUE(log.Contains("Invalid Dimension"));
    EXPECT_EQ(0, off.MouseButtonPressed(0, 1, 10, 10, 0, 1));
}

TEST_F(ScrollerTest, LockedAxesFollowTheLargerMove) {
    const Dimension area = {0, 0, 200, 200};
    s.TurnOn(&area, 1, 1, 0, 0, 100, 100, 3, 0, 1, 0, 0, 100, 100, 3, 0, 0);
    s.MouseButtonPressed(0, 1, 100, 100, 0, 1);
    s.MouseMoved(100, 100, 0);
    s.MouseMoved(100, 100, 0);
    s.MouseMoved(102, 60, 0);  // mostly up: only y takes it
    EXPECT_EQ(ENG_SCROLLER_DRAGGING, s.GetAxis(1)->state);
    EXPECT_EQ(ENG_SCROLLER_PRESSED, s.GetAxis(0)->state);
    s.MouseMoved(40, 40, 0);
    EXPECT_FLOAT_EQ(30, s.GetYPos());
    EXPECT_FLOAT_EQ(0, s.GetXPos());
}

}  // namespace
