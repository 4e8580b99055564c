// The window-corner grip is drawn into the bottom-right 14 x 14 window
// pixels in windowed mode and nowhere else.
#include <gtest/gtest.h>

#include "Engine/EngWindow.h"
#include "Engine/Render/EngWindowCorner.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

namespace {

// Counts pixels with all three channels above 60, so black and strongly coloured pixels are left
// out and only grey to white ones count.
int LitPixels(const std::vector<vtest::Rgba>& pixels) {
    int lit = 0;
    for (const vtest::Rgba& p : pixels) lit += (p.r > 60 && p.g > 60 && p.b > 60) ? 1 : 0;
    return lit;
}

TEST(WindowCorner, DrawnInTheBottomRightCorner) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    // The grip is drawn in windowed mode only, so in any other mode the count below would fail for
    // the wrong reason.
    ASSERT_EQ(1, eng_main_window_windowed);
    ASSERT_EQ(1, CommonCreateMacWindowCornerTex());
    gl.BeginFrame(0, 0, 0);
    CommonRenderMacWindowCorner();
    // Coordinates count from the top left: 626 + 14 = 640 and 466 + 14 = 480. The second block
    // ends at (626, 466), where the grip begins.
    const int corner = LitPixels(gl.ReadPixels(626, 466, 14, 14));
    const int left_of_it = LitPixels(gl.ReadPixels(600, 440, 26, 26));
    const int top_left = LitPixels(gl.ReadPixels(0, 0, 14, 14));
    gl.EndFrame();
    CommonDestroyMacWindowCornerTex();
    EXPECT_GT(corner, 30);
    EXPECT_EQ(0, left_of_it);
    EXPECT_EQ(0, top_left);
}

}  // namespace
