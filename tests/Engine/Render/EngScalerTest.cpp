// The two-pass bilinear scaler against hand-worked results.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Render/EngScaler.h"

namespace {

// Rows are packed, so each pitch is width times depth. The target starts as 0xEE, which makes a
// byte the scaler did not write stand out in the comparisons. Success is reported by returning the
// target pointer.
std::vector<unsigned char> Scale(std::vector<unsigned char> src, unsigned depth, unsigned sw,
                                 unsigned sh, unsigned dw, unsigned dh, char invert = 0) {
    std::vector<unsigned char> dst(dw * dh * depth, 0xEE);
    C2PassScale<CBilinearFilter> scaler;
    EXPECT_EQ(scaler.Scale(src.data(), depth, sw, sw * depth, sh, dst.data(), dw, dw * depth, dh,
                           invert),
              dst.data());
    return dst;
}

// For output sample `position`, `left` to `right` is the inclusive range of input samples used,
// and `weights` starts at `left`.
struct ContribCase {
    unsigned out_size, in_size;
    unsigned position;
    int left, right;
    std::vector<EngUInt32> weights;
};

class ContributionTest : public ::testing::TestWithParam<ContribCase> {};

TEST_P(ContributionTest, TapsAndFixedPointWeights) {
    const ContribCase& c = GetParam();
    C2PassScale<CBilinearFilter> scaler;
    // The scale is output over input. The casts matter: in whole numbers 2 / 4 would be 0.
    LineContribType* contrib =
        scaler.CalcContributions(c.out_size, c.in_size, (double)c.out_size / (double)c.in_size);
    const ContributionType& r = contrib->row[c.position];
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.right, c.right);
    for (size_t i = 0; i < c.weights.size(); i++) EXPECT_EQ(r.weights[i], c.weights[i]) << i;
    // The table comes from CalcContributions and is given back through the same scaler.
    scaler.FreeContributions(contrib);
}

// The centre is position / scale, and 65535 stands for one. Halving, output 1: centre 2, raw
// weights 0.5, 1, 0.5, divided by their sum 2 and truncated to 16383, 32767, 16383. Samples of
// zero weight are left out of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContributionTest,
    ::testing::Values(
        // Doubling: output 1 sits half-way between samples 0 and 1.
        ContribCase{4, 2, 1, 0, 1, {32767, 32767}},
        // Halving: output 1 is centred on sample 2 with a widened filter.
        ContribCase{2, 4, 1, 1, 3, {16383, 32767, 16383}},
        // At the edge the taps are renormalised to 2/3 and 1/3.
        ContribCase{2, 4, 0, 0, 1, {43690, 21845}},
        // A position exactly on a sample takes it alone.
        ContribCase{4, 2, 2, 1, 1, {65535}}));

// Top row after the first pass: 0, 99, 199, 199, since 200 * 65535 >> 16 is 199. The second pass
// takes one more: 0, 98, 198, 198.
TEST(EngScalerTest, SmallPictureMatchesReferenceBilinear) {
    // 2 x 2 grey picture doubled: rows first, then columns, 16.16 weights.
    std::vector<unsigned char> out = Scale({0, 200, 200, 0}, 1, 2, 2, 4, 4);
    const std::vector<unsigned char> expected = {0,   98, 198, 198,  //
                                                 99,  98, 99,  99,   //
                                                 198, 98, 0,   0,    //
                                                 198, 98, 0,   0};
    EXPECT_EQ(out, expected);
    // Output 0 is 60 * 21845 >> 16 = 19. The height stays the same and costs no further level.
    EXPECT_EQ(Scale({0, 60, 120, 180}, 1, 4, 1, 2, 1), (std::vector<unsigned char>{19, 119}));
}

TEST(EngScalerTest, EqualSizesCopyAndInvertReversesRowsLosingOne) {
    std::vector<unsigned char> src = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 255};
    EXPECT_EQ(Scale(src, 3, 2, 2, 2, 2), src);
    // Inverting filters each column with one tap of 65535: v becomes v - 1.
    std::vector<unsigned char> inv = Scale(src, 3, 2, 2, 2, 2, 1);
    // The rows change places, and 255 becomes 254 while 0 stays 0. The unchanged width costs
    // nothing.
    EXPECT_EQ(inv, (std::vector<unsigned char>{6, 7, 8, 9, 10, 254, 0, 1, 2, 3, 4, 5}));
}

TEST(EngScalerTest, UniformWhiteNeverExceeds254AndChannelsStaySeparate) {
    std::vector<unsigned char> src(5 * 3 * 4);
    for (size_t i = 0; i < src.size(); i += 4) {
        src[i] = 255;
        src[i + 1] = 0;
        src[i + 2] = 255;
        src[i + 3] = 255;
    }
    // Both sizes change, so each pass may truncate once: 255 to 254, then to 253. The zero channel
    // would rise if neighbouring channels were mixed.
    std::vector<unsigned char> out = Scale(src, 4, 5, 3, 8, 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        EXPECT_GE(out[i], 253);
        EXPECT_LE(out[i], 254);
        EXPECT_EQ(out[i + 1], 0);
    }
}

TEST(EngScalerTest, RefusesMoreThanFourBytesPerPixel) {
    std::vector<unsigned char> src(10, 1), dst(20, 0);
    C2PassScale<CBilinearFilter> scaler;
    // Pitches and buffers fit five bytes per pixel, so the depth alone is the reason for the null
    // result.
    EXPECT_EQ(scaler.Scale(src.data(), 5, 2, 10, 1, dst.data(), 4, 20, 1, 0), nullptr);
}

}  // namespace
