// Every row's flag drawn from the atlas through a real OpenGL device: the
// middle of each drawn flag has the colour of the middle of the row's cell.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Render/EngTexture.h"
#include "GLTestWindow.h"
#include "Game/Country.h"
#include "Screens/CountryFlags.h"
#include "TestSupport.h"

namespace {

TEST(CountryFlagsDrawTest, EveryRowsCellIsDrawn) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0, 0);
    ASSERT_EQ(1, CountryCreateGraphics());
    int w = 0, h = 0, ch = 0;
    unsigned char* atlas = SOIL_load_OGL_texture_to_memory("CountryFlags512.tga", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, atlas);
    ASSERT_EQ(512, w);
    gl.BeginFrame(0, 0, 0);
    // One flag per 40 x 34 place, each the size of its cell (32 x 32).
    auto place = [](int row) { return Dimension{(float)(row % 16) * 40, (float)(row / 16) * 34, 32, 32}; };
    for (int row = 0; row < COUNTRY_NUM_COUNTRIES; row++) {
        const Dimension d = place(row);
        CountryDrawFlag(row, &d);
    }
    for (int row = 0; row < COUNTRY_NUM_COUNTRIES; row++) {
        const Dimension d = place(row);
        const vtest::Rgba drawn = gl.ReadPixel((int)d.x + 16, (int)d.y + 16);
        const int cell = country_infos[row].flag;
        const unsigned char* want = atlas + ((size_t)((cell / 16) * 32 + 16) * w + (cell % 16) * 32 + 16) * 4;
        EXPECT_NEAR(want[0], drawn.r, 24) << country_infos[row].name;
        EXPECT_NEAR(want[1], drawn.g, 24) << country_infos[row].name;
        EXPECT_NEAR(want[2], drawn.b, 24) << country_infos[row].name;
    }
    gl.EndFrame();
    free(atlas);
    CountryDestroyGraphics();
    CountrySetupModule("", 0, nullptr, nullptr, 0, 0);
}

}  // namespace
