// Foundation bursts' particle systems: missing records and a system already
// made are refused.
#include <gtest/gtest.h>

#include "Engine/Render/EngParticleSystem.h"
#include "Game/Effects.h"
#include "LogCapture.h"

namespace {

// Each refusal logs its own text, so one capture can serve all three checks.
TEST(FoundationEffectsFunctions, RefuseMissingRecordsAndAnExistingSystem) {
    vtest::LogCapture log;
    EXPECT_EQ(0, FoundationEffectsSetupParameters(100, 1.0f, nullptr, nullptr));
    EXPECT_TRUE(log.Contains("No parameters"));
    EngParticleSystemParms p;
    // A first argument of 0 still gives 50 particles, and a null third argument leaves the texture
    // null.
    ASSERT_EQ(1, FoundationEffectsSetupParameters(0, 1.0f, nullptr, &p));
    EXPECT_EQ(50, p.initial_count);
    EXPECT_EQ(nullptr, p.texture);
    EXPECT_EQ(0, FoundationEffectsCreate(1, 0, &p, nullptr));
    EXPECT_TRUE(log.Contains("No system pointer or no parameters"));
    // Zeroed, so that it counts as not yet created; the first Create fills it.
    EngParticleSystem s = {};
    ASSERT_EQ(1, FoundationEffectsCreate(1, 0, &p, &s));
    EXPECT_EQ(50, s.max_particles);
    EXPECT_FLOAT_EQ(0.1f, FoundationEffect_tick_time) << "a burst's clock starts at its first emission";
    // The arguments are those that just succeeded; only the state of s has changed, so that alone
    // causes the refusal.
    EXPECT_EQ(0, FoundationEffectsCreate(1, 0, &p, &s));
    EXPECT_TRUE(log.Contains("System already created"));
    EngParticleSystemRelease(&s);
}

// The null first argument is accepted here, and the negative attraction is what the test's name
// calls drawn in.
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
