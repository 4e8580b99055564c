/*
 * Drives timers and blending by writing the program's global clock and frame rate directly, so
 * waits of many seconds pass at once; only the sleep test spends real time. The globals keep their
 * values after a test, so the timing tests set or refresh the clock before relying on it.
 */
#include <gtest/gtest.h>

#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "TestSupport.h"

TEST(EngMiscTime, RepeatingTimersDoNotCatchUp) {
    eng_main_current_time = 10.0;
    double next = 12.0;
    EXPECT_EQ(EngMiscHasTimeRepeated(&next, 1.0), 0);
    eng_main_current_time = 15.5;
    // The timer was due at 12 and is 3.5 s late. It fires once and is set to 15.5 + 1 = 16.5,
    // dropping the missed beats.
    EXPECT_EQ(EngMiscHasTimeRepeated(&next, 1.0), 1);
    EXPECT_DOUBLE_EQ(next, 16.5);
    EXPECT_EQ(EngMiscHasTimeRepeated(&next, 1.0), 0);
    EXPECT_EQ(EngMiscHasTimeRepeated(nullptr, 1.0), 0);
}

TEST(EngMiscTime, SleepWaitsOnTheProgramClock) {
    EXPECT_EQ(EngMiscSleep(0), 1);
    double before = EngMainUpdateCurrentTime();
    EXPECT_EQ(EngMiscSleep(0.03), 1);
    EXPECT_GE(eng_main_current_time - before, 0.03);
}

TEST(EngMiscTime, BlendVariableRisesHoldsFallsAndCycles) {
    EngMiscBlendVar b{};
    b.speed_factor = 0;  // counts as 1
    b.start_value = 0.5f;
    b.low_value = 0;
    b.high_value = 1;
    b.rise_speed = 10;
    b.fall_speed = 10;
    b.wait_before_rising = 1;
    b.hold_at_high = 2;
    b.hold_at_low = 3;
    eng_main_frames_per_second = 0.01f;  // each rising or falling tick moves 0.1
    eng_main_current_time = 100;
    int cycles = 0, ticks = 0;
    float highest = 0;
    // The tick limit ends the loop if no cycle is ever reported.
    while (cycles == 0 && ticks < 1000) {
        cycles += EngMiscUpdateBlendVar(&b);
        if (b.current_value > highest) highest = b.current_value;
        eng_main_current_time += 0.1;
        ticks++;
    }
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(b.current_value, 0.0f);
    EXPECT_EQ(b.state, 1);
    // About 1 s waiting, 2 s at the top, 3 s at the bottom, 5 + 10 moving ticks.
    EXPECT_GT(ticks, 60);
    // 6 s of waiting at 0.1 s a tick is 60 ticks, plus 15 moving ticks, gives about 75.
    EXPECT_LT(ticks, 85);
}

TEST(EngMiscSystem, DesktopSizeOfTheDisplay) {
    VTEST_REQUIRE_DISPLAY();
    int x = -1, y = -1, w = 0, h = 0;
    EngMiscGetDesktopDimensions(&x, &y, &w, &h, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 50);
    int reduced = 0;
    EngMiscGetDesktopDimensions(nullptr, nullptr, nullptr, &reduced, 1);
    EXPECT_EQ(reduced, h - 50);
}
