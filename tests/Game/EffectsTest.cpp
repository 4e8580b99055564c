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

TEST(FoundationEffectsFunctions, RefuseMissingRecordsAndAnExistingSystem) {
    vtest::LogCapture log;
    EXPECT_EQ(0, FoundationEffectsSetupParameters(100, 1.0f, nullptr, nullptr));
    EXPECT_TRUE(log.Contains("No parameters"));
    EngParticleSystemParms p;
    ASSERT_EQ(1, FoundationEffectsSetupParameters(0, 1.0f, nullptr, &p));
    EXPECT_EQ(50, p.initial_count);
    EXPECT_EQ(nullptr, p.texture);
    EXPECT_EQ(0, FoundationEffectsCreate(1, 0, &p, nullptr));
    EXPECT_TRUE(log.Contains("No system pointer or no parameters"));
    EngParticleSystem s = {};
    ASSERT_EQ(1, FoundationEffectsCreate(1, 0, &p, &s));
    EXPECT_EQ(50, s.max_particles);
    EXPECT_FLOAT_EQ(0.1f, FoundationEffect_tick_time) << "a burst's clock starts at its first emission";
    EXPECT_EQ(0, FoundationEffectsCreate(1, 0, &p, &s));
    EXPECT_TRUE(log.Contains("System already created"));
    EngParticleSystemRelease(&s);
}

TEST(FoundationEffectsFunctions, ALandingsBurstIsFainterWithLargerParticlesDrawnIn) {
    EngParticleSystemParms p;
    FoundationBurstSetupParameters(nullptr, &p);
    EXPECT_EQ(50, p.initial_count);
    EXPECT_FLOAT_EQ(0.214583f, p.alpha_end);
    EXPECT_FLOAT_EQ(0.343751f, p.size_start);
    EXPECT_FLOAT_EQ(-0.479275f, p.attraction_min);
    EXPECT_FLOAT_EQ(1.414844f, p.life_max);
}

}  // namespace
