/*
 * Checks the Mersenne Twister and the helpers built on it, and the separate helpers that use the C
 * library's rand. A test often seeds, draws the raw outputs it expects, seeds again with the same
 * value and then calls the helper. This shows both the result and how many outputs were used up.
 * The generator state is global, so an extra draw between seeding and checking shifts what
 * follows.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/EngRandom.h"

TEST(EngRandom, ReproducesPublishedMt19937Values) {
    EngRandomInitWithSeed(5489);
    EXPECT_EQ(EngRandom(), 3499211612u);
    EXPECT_EQ(EngRandom(), 581869302u);
    EXPECT_EQ(EngRandom(), 3890346734u);
    // Three outputs are already gone and this loop takes 9996 more, so the next one is the
    // 10000th.
    for (int i = 4; i < 10000; i++) EngRandom();
    EXPECT_EQ(EngRandom(), 4123659995u);

    EngRandomInitWithSeed(1);
    EXPECT_EQ(EngRandom(), 1791095845u);
    EngRandomInitWithSeed(0);
    EXPECT_EQ(EngRandom(), 2357136044u);
}

TEST(EngRandom, SameSeedGivesSameSequenceWhateverWasDrawnBefore) {
    EngRandomInitWithSeed(123456);
    unsigned first[5];
    for (unsigned& v : first) v = EngRandom();
    // More than the 624 words of state, so the state has been regenerated before seeding again.
    for (int i = 0; i < 1000; i++) EngRandom();
    EngRandomInitWithSeed(123456);
    for (unsigned v : first) EXPECT_EQ(EngRandom(), v);
}

TEST(EngRandom, SystemSeedingStartsAFreshSequence) {
    EXPECT_EQ(EngRandomInit(), 0);  // /dev/urandom is there
    // The position at the end makes the first draw generate a new block.
    EXPECT_EQ(cr_state.pos, RK_STATE_LEN);
    // A set top bit keeps the state from being all zeros, from which the generator would never
    // leave.
    EXPECT_NE(cr_state.key[0] & 0x80000000u, 0u);
}

TEST(EngRandom, ChanceConsumesOutputsOnlyForPositiveN) {
    EngRandomInitWithSeed(42);
    unsigned expected = EngRandom();
    EngRandomInitWithSeed(42);
    EXPECT_EQ(EngRandomChance(0), 0);
    EXPECT_EQ(EngRandomChance(-3), 0);
    // The calls with 0 and -3 drew nothing, so this one still sees the first output.
    EXPECT_EQ(EngRandomChance(1), (expected & 1u) ? 1 : 0);
}

TEST(EngRandom, FloatDrawsOnTheDecimalGrid) {
    EngRandomInitWithSeed(7);
    unsigned next = EngRandom();
    EngRandomInitWithSeed(7);
    EXPECT_EQ(EngRandomFloat(0.0000004f, 0), 0.0f);
    EXPECT_EQ(EngRandom(), next);  // nothing was drawn

    EngRandomInitWithSeed(7);
    unsigned a = EngRandom(), b = EngRandom();
    EngRandomInitWithSeed(7);
    float v = EngRandomFloat(0.5f, 1);
    // 0.5 gives 5000 steps of 0.0001, so the largest result is 0.4999. The low bit of the second
    // output picks the sign.
    float expected = (a % 5000u) * 0.0001f;
    if ((b & 1u) == 0) expected = -expected;
    EXPECT_FLOAT_EQ(v, expected);
}

TEST(EngRandom, IntervalRejectsValuesAboveMax) {
    EngRandomInitWithSeed(99);
    unsigned next = EngRandom();
    EngRandomInitWithSeed(99);
    EXPECT_EQ(rk_interval(0, &cr_state), 0u);
    EXPECT_EQ(EngRandom(), next);

    EngRandomInitWithSeed(99);
    unsigned long expected = 0;
    do {
        // 7 is the smallest all-ones mask that covers 5. Drawing again on 6 and 7, instead of
        // folding them back, keeps the six values equally likely.
        expected = EngRandom() & 7u;
    } while (expected > 5);
    int used = cr_state.pos;
    EngRandomInitWithSeed(99);
    EXPECT_EQ(rk_interval(5, &cr_state), expected);
    EXPECT_EQ(cr_state.pos, used);
}

TEST(EngRandom, FillStoresOutputsLowByteFirst) {
    EngRandomInitWithSeed(5489);
    unsigned char bytes[6];
    rk_fill(bytes, sizeof(bytes), &cr_state);
    EngRandomInitWithSeed(5489);
    // Six bytes take all of the first output and the low half of the second.
    unsigned r1 = EngRandom(), r2 = EngRandom();
    EXPECT_EQ(bytes[0], r1 & 0xFF);
    EXPECT_EQ(bytes[3], r1 >> 24);
    EXPECT_EQ(bytes[4], r2 & 0xFF);
    EXPECT_EQ(bytes[5], (r2 >> 8) & 0xFF);
}

TEST(EngMiscRand, EdgeRangesDoNotDraw) {
    srand(11);
    int first = rand();
    srand(11);
    EXPECT_EQ(EngMiscRandRangeInt(3, 3, 0), 3);
    EXPECT_EQ(EngMiscRand1InN(1), 1);
    EXPECT_EQ(EngMiscRand1InN(0), 1);
    EXPECT_EQ(EngMiscRandChance(0), 0);
    EXPECT_EQ(EngMiscRandRangeULong(9, 2), 9u);
    // An unchanged first value proves that none of the calls above used rand.
    EXPECT_EQ(rand(), first);
}

TEST(EngMiscRand, RangesStayInside) {
    srand(3);
    for (int i = 0; i < 2000; i++) {
        int v = EngMiscRandRangeInt(0, 10, 0);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        float f = EngMiscRandRangeFloat(1.5f, 2.5f, 0);
        ASSERT_GE(f, 1.5f);
        ASSERT_LT(f, 2.5f);
        // The second argument allows negative results too; both ends are excluded.
        double d = EngMiscRandDouble(250.0, 1);
        ASSERT_GT(d, -250.0);
        ASSERT_LT(d, 250.0);
    }
}
