// A player's arrival, as the hub decides it: the screen a player who left in
// the menus comes back to, and the load progress of the player's graphics.
#include <gtest/gtest.h>

#include "Game/Game.h"

namespace {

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

}  // namespace
