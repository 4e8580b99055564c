// The in-game menu's table: what leaving for the main menu saves or refuses.
#include <gtest/gtest.h>

#include "Game/GameMenu.h"
#include "LogCapture.h"

namespace {

TEST(GameMenuTable, LeavingSavesByTypeAndRefusesTutorialStartsOfOtherGames) {
    struct Case {
        int type;
        int normal, other;  // decision for a normal game and for any other
    } cases[] = {
        {1, 1, 0},  {2, 0, 0},  {3, 1, 0},  {4, 1, -1}, {5, 0, 0},   {6, 0, 0},  {7, 1, 0},
        {8, 1, 0},  {9, 1, -1}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0},  {0, 0, 0},  {13, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.normal, GameMenu::SaveDecision(c.type, 1)) << c.type;
        EXPECT_EQ(c.other, GameMenu::SaveDecision(c.type, 0)) << c.type;
    }
}

TEST(GameMenuTable, AnUnknownTypeIsLogged) {
    vtest::LogCapture log;
    GameMenu::SaveDecision(42, 1);
    EXPECT_TRUE(log.Contains("Unknown return type 42."));
}

}  // namespace
