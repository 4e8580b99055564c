// Foundation bursts: slot choice and reuse, a burst's life in real time, none
// without a place, and clearing every slot at once (none while a replay
// jumps: the replay tests).
#include <cmath>

#include "Engine/EngProgram.h"
#include "Game/Effects.h"
#include "PlayingFixture.h"

namespace {

using gametest::PlayingFixture;

const float kEffectsFrame = 1.0f / 70.0f;

class EffectsTest : public PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        effects = game->GetEffects();
        // The deal's own landings on the foundations may have burst.
        effects->StopFoundations();
        eng_main_frames_per_second = kEffectsFrame;
    }
    void TearDown() override {
        effects->StopFoundations();
        PlayingFixture::TearDown();
    }
    void Land(float x, float y) {
        Vector3d at{x, y, 1}, size{8.12f, 12.18f, 1};
        effects->DoFoundation(&at, &size);
    }
    int LiveSlots() {
        int n = 0;
        for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) n += effects->IsSlotLive(i);
        return n;
    }
    Effects* effects = nullptr;
};

TEST_F(EffectsTest, ABurstTakesTheFirstFreeSlot) {
    Land(3, 4);
    ASSERT_TRUE(effects->IsSlotLive(0));
    EXPECT_EQ(1, LiveSlots());
    Land(5, 6);
    EXPECT_TRUE(effects->IsSlotLive(1));
    EXPECT_EQ(2, LiveSlots());
}

// With every slot taken, a landing restarts the slot after the one used
// last: once the first thirteen have ended, the two restarted ones (the
// first and the second) still burn.
TEST_F(EffectsTest, AFourteenthQuickLandingReusesTheSlotAfterTheLastUsed) {
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) Land((float)i, 0);
    EXPECT_EQ(EFFECTS_NUM_SLOTS, LiveSlots());
    for (int i = 0; i < 25; i++) effects->TickMWinOff();  // about a third of a second
    EXPECT_EQ(EFFECTS_NUM_SLOTS, LiveSlots());
    Land(99, 0);
    Land(98, 0);
    EXPECT_EQ(EFFECTS_NUM_SLOTS, LiveSlots());
    for (int i = 0; i < 28; i++) effects->TickMWinOff();  // the first thirteen's life is over
    EXPECT_EQ(2, LiveSlots());
    EXPECT_TRUE(effects->IsSlotLive(0));
    EXPECT_TRUE(effects->IsSlotLive(1));
}

TEST_F(EffectsTest, ABurstEndsAfterAboutSevenTenthsOfASecondAndFreesItsSlot) {
    Land(0, 0);
    double seconds = 0;
    while (effects->IsSlotLive(0) && seconds < 5) {
        EXPECT_TRUE(effects->TickMWinOff());
        seconds += kEffectsFrame;
    }
    EXPECT_NEAR(0.707, seconds, 0.03);
    EXPECT_FALSE(effects->TickMWinOff());
    Land(1, 1);
    EXPECT_TRUE(effects->IsSlotLive(0)) << "the freed slot is the first free one again";
}

TEST_F(EffectsTest, NoBurstWithoutAPlace) {
    effects->DoFoundation(nullptr, nullptr);
    EXPECT_EQ(0, LiveSlots());
    Land(0, 0);
    EXPECT_EQ(1, LiveSlots());
}

TEST_F(EffectsTest, StopFoundationsClearsEverySlot) {
    for (int i = 0; i < 5; i++) Land((float)i, 2);
    effects->StopFoundations();
    EXPECT_EQ(0, LiveSlots());
    EXPECT_FALSE(effects->TickMWinOff());
}

}  // namespace
