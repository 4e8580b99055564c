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

TEST_F(EffectsTest, ABurstTakesAFreeSlotAndKeepsItsPlaceWithYTurned) {
    Land(3, 4);
    ASSERT_TRUE(effects->IsSlotLive(0));
    EXPECT_EQ(1, LiveSlots());
    EXPECT_EQ(-4.0f, effects->SlotPosition(0).y);
    EXPECT_FLOAT_EQ(0.1f, effects->SlotTime(0));
    const EngParticleSystemParms& p = effects->SlotParms(0);
    EXPECT_EQ(50, p.initial_count);
    EXPECT_FLOAT_EQ(0.214583f, p.alpha_end);
    EXPECT_FLOAT_EQ(0.343751f, p.size_start);
    EXPECT_FLOAT_EQ(-0.479275f, p.attraction_min);
    EXPECT_FLOAT_EQ(1.414844f, p.life_max);
    Land(5, 6);
    EXPECT_TRUE(effects->IsSlotLive(1));
    EXPECT_EQ(5.0f, effects->SlotPosition(1).x);
}

TEST_F(EffectsTest, AFourteenthQuickLandingReusesTheSlotAfterTheLastUsed) {
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) Land((float)i, 0);
    EXPECT_EQ(EFFECTS_NUM_SLOTS, LiveSlots());
    EXPECT_EQ(12.0f, effects->SlotPosition(12).x);
    Land(99, 0);
    EXPECT_EQ(99.0f, effects->SlotPosition(0).x);
    Land(98, 0);
    EXPECT_EQ(98.0f, effects->SlotPosition(1).x);
    EXPECT_EQ(EFFECTS_NUM_SLOTS, LiveSlots());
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
    EXPECT_EQ(0.0f, effects->SlotPosition(3).x);
    EXPECT_FALSE(effects->TickMWinOff());
}

}  // namespace
