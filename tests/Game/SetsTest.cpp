// Boards: the CPU side of building a board's pictures (gradient, tiling,
// tiles) and the tables behind them (the standard textures by name, the
// picture sizes by quality).
#include <gtest/gtest.h>

#include <cstring>

#include "Engine/Render/EngTga.h"
#include "Game/Sets.h"

namespace {

TEST(SetsTables, StandardTexturesByNameAndPictureSizesByQuality) {
    EXPECT_EQ(0, Sets::GetStandardTextureNum(""));
    EXPECT_EQ(0, Sets::GetStandardTextureNum(nullptr));
    EXPECT_EQ(14, Sets::GetStandardTextureNum("Wood & Velvet 1"));
    EXPECT_EQ(0, Sets::GetStandardTextureNum("wood"));
    struct {
        int quality, table, background, tile;
    } cases[] = {{0, 512, 256, 128}, {1, 1024, 512, 256}, {2, 2048, 1024, 512}, {7, 1024, 512, 256}};
    for (const auto& c : cases) {
        const SetsPictureSizes s = SetsGetPictureSizes(c.quality);
        EXPECT_EQ(c.table, s.table) << c.quality;
        EXPECT_EQ(c.background, s.background) << c.quality;
        EXPECT_EQ(c.tile, s.tile) << c.quality;
        EXPECT_EQ(s.table / 4, s.tile);
    }
}

EngUInt32 Px(unsigned r, unsigned g, unsigned b) { return EngTgaMakePixel(255, r, g, b); }

TEST(SetsTables, GradientBlendsMidGreyToTheColourAndLightensOrDarkensTheRest) {
    const float red[3] = {1.0f, 0.0f, 0.0f}, blue[3] = {0.0f, 0.0f, 1.0f};
    struct Case {
        int type, x, y;
        EngUInt32 pixel, expected;
    } cases[] = {
        {0, 5, 5, Px(128, 128, 128), Px(128, 128, 128)},  // no gradient
        {1, 0, 0, Px(128, 128, 128), Px(255, 0, 0)},      // colour 1 exactly
        {1, 9, 9, Px(255, 0, 64), Px(255, 0, 0)},         // lighter keeps 255, darker clamps to 0
        {1, 3, 3, Px(200, 200, 200), Px(255, 144, 144)},  // 255 - 255 * 55 / 127 truncated
        {2, 0, 0, Px(128, 128, 128), Px(0, 0, 255)},      // colour 2 on row 0
        {2, 0, 255, Px(128, 128, 128), Px(255, 0, 0)},    // colour 1 on the last row
        {3, 0, 0, Px(128, 128, 128), Px(255, 0, 0)},      // colour 1 on column 0
        {3, 255, 0, Px(128, 128, 128), Px(0, 0, 255)},
        {4, 255, 0, Px(128, 128, 128), Px(0, 0, 255)},
        {5, 255, 255, Px(128, 128, 128), Px(255, 0, 0)},
        {6, 255, 255, Px(128, 128, 128), Px(0, 0, 255)},
        {7, 255, 0, Px(128, 128, 128), Px(255, 0, 0)},
        {2, 0, 128, Px(128, 128, 128), Px(128, 0, 127)},  // half way
    };
    for (const Case& c : cases) {
        const SetsGradient g = SetsMakeGradient(c.type, red, blue, 256, 256);
        EXPECT_EQ(c.expected, SetsGradientPixel(g, c.x, c.y, c.pixel))
            << "type " << c.type << " at " << c.x << "," << c.y << std::hex << " got "
            << SetsGradientPixel(g, c.x, c.y, c.pixel);
    }
    // Alpha is kept.
    const SetsGradient g = SetsMakeGradient(1, red, blue, 256, 256);
    EXPECT_EQ(0x40u, SetsGradientPixel(g, 0, 0, EngTgaMakePixel(0x40, 128, 128, 128)) >> 24);
}

// A 2 x 2 picture whose four pixels differ: A B on top, C D below (RGBA).
const unsigned char kQuad[16] = {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255};
enum { A = 10, B = 20, C = 30, D = 40, GREY = 127 };  // 0.5 of 255, truncated

unsigned RedAt(EngTga& image, int x, int y) { return (image.m_data[(size_t)y * image.m_width + x] >> 16) & 0xFF; }

TEST(SetsTables, TilingLaysCopiesMirroredInTheSecondAndFourthCells) {
    struct Case {
        int tx, ty;
        int xs[4], ys[2];  // where the image is read
        unsigned top[4], bottom[4];  // red at xs on rows ys[0] and ys[1]
    } cases[] = {
        {0, 0, {0, 127, 128, 255}, {0, 255}, {A, A, B, B}, {C, C, D, D}},    // one copy
        {-1, -3, {0, 127, 128, 255}, {0, 255}, {A, A, B, B}, {C, C, D, D}},  // both below 0: one copy
        {1, 0, {0, 127, 128, 255}, {0, 255}, {A, B, A, B}, {C, D, C, D}},    // halves
        {2, 0, {0, 127, 128, 255}, {0, 255}, {A, B, B, A}, {C, D, D, C}},    // the right half mirrored
        {0, 2, {0, 127, 128, 255}, {127, 128}, {C, C, D, D}, {C, C, D, D}},  // the lower half upside down
        {3, 0, {0, 63, 64, 127}, {0, 255}, {A, B, A, B}, {C, D, C, D}},      // quarters
        {4, 4, {0, 63, 64, 127}, {0, 64}, {A, B, B, A}, {C, D, D, C}},       // every second quarter mirrored
        {5, 0, {0, 127, 128, 255}, {0, 255}, {GREY, GREY, GREY, GREY}, {GREY, GREY, GREY, GREY}},  // no such tiling
        {2, -1, {0, 127, 128, 255}, {0, 255}, {GREY, GREY, GREY, GREY}, {GREY, GREY, GREY, GREY}},
    };
    for (const Case& c : cases) {
        EngTga image(256, 256, 32, 0.5f, 0.5f, 0.5f, 1.0f);
        unsigned char quad[16];
        memcpy(quad, kQuad, sizeof(quad));
        ASSERT_TRUE(SetsTileData(&image, quad, 2, 2, 32, c.tx, c.ty));
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(c.top[i], RedAt(image, c.xs[i], c.ys[0])) << c.tx << "," << c.ty << " x " << c.xs[i];
            EXPECT_EQ(c.bottom[i], RedAt(image, c.xs[i], c.ys[1])) << c.tx << "," << c.ty << " x " << c.xs[i];
        }
    }
}

TEST(SetsTables, TilesCoverTheTableRowByRowFromItsFarEdge) {
    const float rect[4] = {-20.0f, -10.0f, 40.0f, 20.0f};
    struct Case {
        int tile;
        float left, top;
    } cases[] = {{0, -20, 10}, {3, 10, 10}, {4, -20, 5}, {5, -10, 5}, {15, 10, -5}};
    for (const Case& c : cases) {
        Vector3d a, b;
        SetsTilePlace(rect, c.tile, &a, &b);
        EXPECT_FLOAT_EQ(c.left, a.x) << c.tile;
        EXPECT_FLOAT_EQ(c.top, a.y) << c.tile;
        EXPECT_FLOAT_EQ(c.left + 10, b.x) << c.tile;
        EXPECT_FLOAT_EQ(c.top - 5, b.y) << c.tile;
        EXPECT_FLOAT_EQ(0, a.z);
    }
}

}  // namespace
