// Helpers of texture loading that need no context: picture kinds by
// extension and alpha made from brightness.
#include <gtest/gtest.h>

#include "Engine/Render/EngTexture.h"
#include "LogCapture.h"

namespace {

TEST(EngTextureHelpersTest, FileKindByExtension) {
    // The 7 passed in the call below comes back for .dat. Unknown extensions, names without a dot
    // and null give 0.
    struct Case {
        const char* name;
        int expected;
    } cases[] = {{"a.JPEG", 3}, {"cards.dat", 7}, {"x.tiff", 0}, {"bmp", 0},   {"b.Bmp", 1},
                 {"c.tga", 2},  {"d.jpg", 3},     {"e.png", 4},  {nullptr, 0}, {"noext", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EngTexture_GetFileExt(c.name, 7), c.expected) << (c.name ? c.name : "null");
}

TEST(EngTextureHelpersTest, AlphaFromBrightness) {
    // Type 3 takes the largest channel and type 6 the smallest. Type 4 is 0 up to 32, then rises
    // by 8 a level: (40 - 32) * 8 = 64, (63 - 32) * 8 = 248, and 255 from 64. Type 5 has the same
    // slope from 0: 31 * 8 = 248, and 255 at 32.
    struct Case {
        char type;
        unsigned char r, g, b;
        int alpha;
    } cases[] = {
        {0, 1, 2, 3, 255},    {1, 200, 200, 200, 0}, {3, 10, 80, 20, 80}, {6, 10, 80, 20, 10},
        {4, 31, 0, 0, 0},     {4, 32, 0, 0, 0},      {4, 40, 0, 0, 64},   {4, 63, 0, 0, 248},
        {4, 64, 0, 0, 255},   {5, 0, 0, 0, 0},       {5, 31, 0, 0, 248},  {5, 32, 0, 0, 255},
        {7, 0, 0, 0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngTexture_GetPixelAlphaFromBrightness(c.type, c.r, c.g, c.b), c.alpha)
            << (int)c.type << " " << (int)c.r;
    // An unknown type, and type 2, which wants the file's own alpha, cannot be worked out from
    // brightness: both log and give 0.
    vtest::LogCapture log;
    EXPECT_EQ(EngTexture_GetPixelAlphaFromBrightness(9, 100, 100, 100), 0);
    EXPECT_TRUE(log.Contains("Unknown alpha type 9"));
    EXPECT_EQ(EngTexture_GetPixelAlphaFromBrightness(2, 100, 100, 100), 0);
    EXPECT_TRUE(log.Contains("Alpha from file specified"));
}

}  // namespace
