// Particle systems ticked with a fixed time step: emission, movement,
// attraction and fading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Engine/Render/EngParticleSystem.h"
#include "support/LogCapture.h"

namespace {

// Parameters without randomness: every range is a single value.
EngParticleSystemParms Parms() {
    // Zeroing leaves the optional features off, so a test names just what it changes. At 25 per
    // second, a step of 0.1 is worth 2.5 particles, which makes the carried fraction visible.
    EngParticleSystemParms p;
    std::memset(&p, 0, sizeof(p));
    p.update_mode = 2;
    p.life_min = p.life_max = 100;
    p.speed = 1;
    p.alpha_start = p.alpha_end = 1;
    p.size_start = p.size_end = 1;
    p.spread_factor = 1;
    p.shape = 9;  // no shape offset
    p.emission_rate = 25;
    return p;
}

int Live(const EngParticleSystem& s) {
    int n = 0;
    // An age of -1 or less marks a free slot. Live particles need not be next to each other, so
    // the whole array is scanned.
    for (int i = 0; i < s.max_particles; ++i) n += s.particles[i].age > -1 ? 1 : 0;
    return n;
}

// Ties a system to a scope: it is zeroed before creation, since Create refuses one that already
// exists, and released at the end even when an assertion leaves the test early.
struct System {
    explicit System(EngParticleSystemParms p, int max = 10) {
        std::memset(&s, 0, sizeof(s));
        EXPECT_EQ(EngParticleSystemCreate(max, &p, 0, &s), 1);
    }
    ~System() { EngParticleSystemRelease(&s); }
    EngParticleSystem s;
};

// Fractions of a particle are kept for the next tick. In the first case 0.3 + 25 x 0.1 = 2.8 gives
// 2 births and carries 0.8; then 0.8 + 2.5 = 3.3 gives 3 and carries 0.3. When births are cut by
// the slot count, the rest is dropped: 10 are due, 4 fit, and 0 is carried. While held, the amount
// grows from 2.5 to 5.
struct EmissionCase {
    const char* name;
    int max;
    unsigned int rate;
    float carried;       // before the first tick
    int live_before;     // slots taken before the first tick
    char hold;
    int births_1, births_2;  // by the first and the second tick (dt 0.1 each)
    float carried_1, carried_2;
};

TEST(ParticleEmission, BirthsAndCarriedFractionPerTick) {
    const EmissionCase cases[] = {
        {"fraction carried", 10, 25, 0.3f, 0, 0, 2, 3, 0.8f, 0.3f},
        {"cut to the maximum", 4, 100, 0.0f, 0, 0, 4, 0, 0.0f, 0.0f},
        {"no free slot loses the rest", 4, 100, 0.0f, 1, 0, 3, 0, 0.0f, 0.0f},
        {"held emission waits", 10, 25, 0.0f, 0, 1, 0, 0, 2.5f, 5.0f},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngParticleSystemParms p = Parms();
        p.emission_rate = c.rate;
        System sys(p, c.max);
        EngParticleSystem& s = sys.s;
        // Set after creation, directly in the system, because these values are not among the
        // parameters.
        s.carried_fraction = c.carried;
        s.hold_emission = c.hold;
        // Slots are taken by hand. A life of 100 outlasts both ticks, so no slot becomes free
        // during the test.
        for (int i = 0; i < c.live_before; ++i) {
            s.particles[i].age = 0;
            s.particles[i].life = 100;
        }
        // Held emissions keep one particle alive so the system goes on.
        if (c.hold) s.particles[c.max - 1].age = 0, s.particles[c.max - 1].life = 100;
        int before = Live(s);
        // The second argument is a running time, not a step: 0.1 and then 0.2 make a second step
        // of 0.1. The last argument marks the first tick.
        EXPECT_EQ(EngParticleSystemTickUpdate(&s, 0.1f, 1), 1);
        EXPECT_EQ(Live(s) - before, c.births_1);
        EXPECT_NEAR(s.carried_fraction, c.carried_1, 1e-5);
        before = Live(s);
        EXPECT_EQ(EngParticleSystemTickUpdate(&s, 0.2f, 0), 1);
        EXPECT_EQ(Live(s) - before, c.births_2);
        EXPECT_NEAR(s.carried_fraction, c.carried_2, 1e-5);
    }
}

TEST(ParticleEmission, IntervalSpacesEmissionsAndModesDecide) {
    EngParticleSystemParms p = Parms();
    // After the emission at 0.1 the next is due from 0.55 and happens at 0.6. The interval then
    // counts from that tick, not from the due time, so the third comes at 1.1, the eleventh tick.
    p.emission_interval = 0.45f;
    p.emission_rate = 10;  // one particle per emission of one tick
    System sys(p, 100);
    std::vector<int> births;
    for (int t = 1; t <= 11; ++t) {
        int before = Live(sys.s);
        EngParticleSystemTickUpdate(&sys.s, 0.1f * t, t == 1);
        births.push_back(Live(sys.s) - before);
    }
    EXPECT_EQ(births, (std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    // Mode 1 moves without emitting; mode 2 stops once nothing lives.
    p = Parms();
    p.update_mode = 1;
    p.initial_count = 2;
    System move_only(p);
    EngParticleSystemTickUpdate(&move_only.s, 0.1f, 1);
    // The first tick emits even in mode 1: 4.5 is due and 4 are born. From the second tick on the
    // number stays the same.
    EXPECT_EQ(Live(move_only.s), 4);  // 25 x 0.1 + 2, whole particles
    EXPECT_EQ(EngParticleSystemTickUpdate(&move_only.s, 0.2f, 0), 1);
    EXPECT_EQ(Live(move_only.s), 4);

    p = Parms();
    p.emission_rate = 0;
    System empty(p);
    // Without the first-tick flag and with a rate of 0 nothing is born, and the return value 0
    // reports that nothing lives.
    EXPECT_EQ(EngParticleSystemTickUpdate(&empty.s, 0.1f, 0), 0);

    // Mode 0 never moves or ages its particles but keeps emitting.
    p = Parms();
    p.update_mode = 0;
    // The life is shorter than one step, so a particle that aged at all would be gone. Five ticks
    // are worth 12.5 particles and fill the 10 slots.
    p.life_min = p.life_max = 0.05f;
    System emit_only(p);
    for (int t = 1; t <= 5; ++t) EngParticleSystemTickUpdate(&emit_only.s, 0.1f * t, t == 1);
    EXPECT_EQ(Live(emit_only.s), 10);
    EXPECT_FLOAT_EQ(emit_only.s.particles[0].age, 0.0f);
}

// One particle born at the emitter and moved with steps of 0.5 s.
TEST(ParticleMotion, VelocityAccelerationAttractionAndFading) {
    EngParticleSystemParms p = Parms();
    p.emission_rate = 0;
    p.initial_count = 1;
    p.life_min = p.life_max = 2;
    p.speed = 2;
    // Minimum and maximum for x, y and z in turn. Equal pairs fix the direction, and the speed of
    // 2 scales it to vx = 2.
    p.direction = {1, 1, 0, 0, 0, 0};      // velocity along x
    p.acceleration = {0, 0, -4, -4, 0, 0};  // pulls down in y
    p.start_r = 1, p.end_g = 1;             // red to green
    p.alpha_start = 1, p.alpha_end = 0;
    p.size_start = 1, p.size_end = 3;
    System sys(p, 1);
    EngParticleSystem& s = sys.s;
    // A particle is not moved or aged in the tick that creates it, so the steps below start from
    // age 0.
    EngParticleSystemTickUpdate(&s, 0.1f, 1);
    EngParticle& q = s.particles[0];
    ASSERT_FLOAT_EQ(q.age, 0.0f);
    EXPECT_FLOAT_EQ(q.vx, 2.0f);
    EXPECT_FLOAT_EQ(q.life, 2.0f);

    struct Step {
        float x, y, vy, r, g, alpha, size;
    };
    // Position moves with the old velocity before acceleration changes it: y is still 0 after the
    // first step while vy is already -2, and reaches -1 after the second. The other values follow
    // age over life: at 0.5 of 2 seconds a quarter is done, so red is 0.75 and size 1 + 2 x 0.25 =
    // 1.5.
    const Step steps[] = {{1, 0, -2, 0.75f, 0.25f, 0.75f, 1.5f}, {2, -1, -4, 0.5f, 0.5f, 0.5f, 2.0f}};
    float now = 0.1f;
    for (const Step& e : steps) {
        now += 0.5f;
        ASSERT_EQ(EngParticleSystemTickUpdate(&s, now, 0), 1);
        EXPECT_NEAR(q.x, e.x, 1e-5);
        EXPECT_NEAR(q.y, e.y, 1e-5);
        EXPECT_NEAR(q.vy, e.vy, 1e-5);
        EXPECT_NEAR(q.r, e.r, 1e-5);
        EXPECT_NEAR(q.g, e.g, 1e-5);
        EXPECT_NEAR(q.drawn_alpha, e.alpha, 1e-5);
        EXPECT_NEAR(q.size, e.size, 1e-5);
    }
    // Dies at the end of its life; the system then reports nothing alive.
    EXPECT_EQ(EngParticleSystemTickUpdate(&s, now + 1.5f, 0), 0);
    // The age would be 2.5, past the life of 2, so the slot is marked free.
    EXPECT_LE(q.age, -1.0f);

    // Attraction pulls the velocity towards the emitter on the chosen axes.
    p = Parms();
    p.emission_rate = 0;
    p.initial_count = 1;
    p.attract = 1;
    // Just the x axis is switched on, so y must stay without velocity even though the particle is
    // off in y too.
    p.attract_x = 1;
    p.attraction_min = p.attraction_max = 2;
    System pulled(p, 1);
    EngParticleSystemTickUpdate(&pulled.s, 0.1f, 1);
    EngParticle& a = pulled.s.particles[0];
    a.x = 3, a.y = 5;  // moved away by hand
    EngParticleSystemTickUpdate(&pulled.s, 0.35f, 0);
    // The change is attraction times step, 2 x 0.25 = 0.5, towards the emitter at 0. The distance
    // of 3 does not scale it.
    EXPECT_NEAR(a.vx, -0.5f, 1e-5);
    EXPECT_NEAR(a.vy, 0.0f, 1e-5);
}

TEST(ParticleMotion, FadeInRisesToTheStartAlpha) {
    EngParticleSystemParms p = Parms();
    p.emission_rate = 0;
    p.initial_count = 1;
    p.fade_in = 1;
    p.alpha_start = 0.5f;
    p.alpha_end = 0.0f;
    p.life_min = p.life_max = 1.5f;
    System sys(p, 1);
    EngParticleSystemTickUpdate(&sys.s, 1.0f, 1);
    EngParticle& q = sys.s.particles[0];
    // Pairs of time and expected alpha for a particle born at 1.0. Alpha rises by 1 per second and
    // reaches 0.5 at age 0.5. It then falls over the remaining second of life, not over the whole
    // life, so at age 1.0 it is 0.25.
    const float expected[][2] = {{1.25f, 0.25f}, {1.5f, 0.5f}, {2.0f, 0.25f}};
    for (const auto& e : expected) {
        EngParticleSystemTickUpdate(&sys.s, e[0], 0);
        EXPECT_NEAR(q.drawn_alpha, e[1], 1e-5) << e[0];
    }
    EXPECT_EQ(q.fade_stage, 0);
}

TEST(ParticleBirth, ShapesLifeAndRefusals) {
    vtest::LogCapture log;
    EngParticleSystemParms p = Parms();
    p.shape = 2;  // ring
    p.shape_min = 0, p.shape_max = 2, p.spread_factor = 2;
    p.emitter_x = 5;
    p.life_min = p.life_max = 0;
    System sys(p, 20);
    EngParticleSystem& s = sys.s;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(EngParticlesCreate(&s, 0.1f, &s.particles[i]), 1);
        EngParticle& q = s.particles[i];
        // The angle on the ring is free, so the distance from the emitter at x = 5 is checked
        // instead of the position.
        EXPECT_NEAR(std::hypot(q.x - 5, q.y), 1.0f, 1e-4);
        // A life of 0 is raised to 0.001, which keeps age over life from dividing by zero.
        EXPECT_FLOAT_EQ(q.life, 0.001f);
    }
    EXPECT_EQ(EngParticlesCreate(&s, 0.0f, &s.particles[0]), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("time counter<= 0"));
    // Changes the system's own parameters; the local p keeps its spread factor for the creations
    // below.
    s.parms.spread_factor = 0;
    EXPECT_EQ(EngParticlesCreate(&s, 0.1f, &s.particles[0]), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Parent spread factor <= 0"));

    EngParticleSystem other;
    std::memset(&other, 0, sizeof(other));
    EXPECT_EQ(EngParticleSystemCreate(0, &p, 0, &other), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Bad num max particles [0]"));
    EXPECT_EQ(EngParticleSystemCreate(1, nullptr, 0, &other), 0);
    EXPECT_EQ(EngParticleSystemCreate(2, &p, 0, &s), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("System already created"));
    // The third argument set to 1 allows an existing system to be created anew, here with 2 slots
    // instead of 20.
    EXPECT_EQ(EngParticleSystemCreate(2, &p, 1, &s), 1);
    EXPECT_EQ(s.max_particles, 2);
    // -1 means the system was never created, as distinct from 0, which means nothing is alive.
    EXPECT_EQ(EngParticleSystemTickUpdate(&other, 1.0f, 0), -1);
}

TEST(ParticleBirth, SpreadEntriesPlaceParticlesInsideTheBox) {
    IVector2d points[2] = {{10, 20}, {30, 60}};
    IVector2d* list = points;
    EngParticleSystemParms p = Parms();
    // The box is taken from the points: smallest x 10, width 30 - 10 = 20, height 60 - 20 = 40.
    // Births scale positions by it, so (30, 60) becomes (20 / 20, 40 / 40) = (1, 1).
    EngParticleSystemSetParmsSpreadEntries(&p, 2, &list);
    EXPECT_EQ(p.spread_min_x, 10);
    EXPECT_EQ(p.spread_width, 20);
    EXPECT_EQ(p.spread_height, 40);
    p.shape = 8;
    p.shape_min = 0, p.shape_max = 1;
    System sys(p, 8);
    // Which point a particle gets is not fixed, so each one may sit on either corner, but x and y
    // must come from the same point.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(EngParticlesCreate(&sys.s, 0.1f, &sys.s.particles[i]), 1);
        const EngParticle& q = sys.s.particles[i];
        // The two points map to the corners (0, 0) and (1, 1) of the shape.
        EXPECT_TRUE((q.x == 0 && q.y == 0) || (q.x == 1 && q.y == 1)) << q.x << "," << q.y;
    }
}

}  // namespace
