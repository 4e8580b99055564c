// The device's camera matrices and the conversions between window pixels and
// world points. The back end is used without a context: these operations
// keep their matrices themselves.
#include <gtest/gtest.h>

#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "support/LogCapture.h"

namespace {

// Sets up projection and view matrices on a device made with a null argument, then converts window
// pixels to points on a world plane and back. The matrices belong to the device, which is new for
// each test, but the window's size and ratios are globals that the conversions read. SetUp
// therefore saves the size and fixes it at 1024 x 768, and TearDown puts it back. A conversion
// test sets the view, and the perspective where it matters, before it converts.
class ScreenPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_w_ = eng_main_window_width;
        saved_h_ = eng_main_window_height;
        SetWindow(1024, 768);
    }
    void TearDown() override { SetWindow(saved_w_, saved_h_); }
    // Size and inverse ratios must change together, or conversions to the 640 x 480 space would
    // use the old scale. At 1024 x 768 both ratios are 0.625.
    static void SetWindow(int w, int h) {
        eng_main_window_width = w;
        eng_main_window_height = h;
        eng_main_window_x_ratio_inv = 640.0f / w;
        eng_main_window_y_ratio_inv = 480.0f / h;
    }
    EngDeviceGL dev{nullptr};
    int saved_w_ = 0, saved_h_ = 0;
    vtest::LogCapture log;
};

TEST_F(ScreenPointTest, PerspectiveParametersRebuildOnlyWhenAsked) {
    EngMatrix before;
    dev.GetProjectionMatrix(&before);
    // With 0 as the last argument the angle is stored but the matrix stays as it was; the aspect
    // call below passes 1 and so builds with both new values.
    dev.SetPerspectiveFOV(60, 0);
    EXPECT_FLOAT_EQ(dev.GetPerspectiveFOV(), 60);
    EXPECT_EQ(dev.GetProjectionMatrix()->m[0], before.m[0]);
    dev.SetPerspectiveAspect(1.5f, 1);
    EngMatrix want;
    // The test never sets 0.01 and 100: they are the values the device starts with.
    want.SetPerspectiveMatrix(60, 1.5f, 0.01f, 100);
    EngMatrix got;
    dev.GetPerspectiveMatrix(&got);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(got.m[i], want.m[i]);
    EXPECT_FLOAT_EQ(dev.GetProjectionMatrix()->m[0], want.m[0]);
}

TEST_F(ScreenPointTest, RelativeAspectKeepsNarrowWindowsAt128) {
    dev.SetPerspectiveAspectRelative(1.28f, 0);
    EXPECT_NEAR(dev.GetPerspectiveAspect(), 1024.0f / 768.0f, 1e-5f);
    // The square window's own ratio is 1, yet the aspect stays at 1.28 instead of falling with it;
    // the wider window above gets its real 1.3333.
    SetWindow(1000, 1000);
    dev.SetPerspectiveAspectRelative(1.28f, 0);
    EXPECT_NEAR(dev.GetPerspectiveAspect(), 1.28f, 1e-5f);
}

TEST_F(ScreenPointTest, WindowCentreLooksAtTheTarget) {
    Vector3d eye = {0, -10, 10}, target = {0, 0, 0};
    dev.SetPerspectiveAspect(1024.0f / 768.0f, 1);
    dev.SetupLookAtView(&eye, &target);
    // Starting at 9 shows that the call really writes both results, since the expected answer is
    // 0.
    float a = 9, b = 9;
    ASSERT_EQ(dev.GetScreenPointInFullScreen(512, 384, 0, &a, &b), 1);
    EXPECT_NEAR(a, 0, 1e-4f);
    EXPECT_NEAR(b, 0, 1e-4f);
    Vector2d centre;
    ASSERT_EQ(dev.Convert3DPointTo2D(&target, &centre, 0), 1);
    EXPECT_NEAR(centre.x, 512, 1e-3f);
    EXPECT_NEAR(centre.y, 384, 1e-3f);
    // The last argument 1 asks for the 640 x 480 space: 512 * 0.625 = 320 and 384 * 0.625 = 240.
    ASSERT_EQ(dev.Convert3DPointTo2D(&target, &centre, 1), 1);
    EXPECT_NEAR(centre.x, 320, 1e-3f);
    EXPECT_NEAR(centre.y, 240, 1e-3f);
    EXPECT_EQ(dev.Convert3DPointTo2D(nullptr, &centre, 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid parameters"));
}

// World point -> window pixel -> world point comes back to where it began.
TEST_F(ScreenPointTest, ScreenPointsRoundTrip) {
    Vector3d eye = {2, -12, 9}, target = {1, 1, 0};
    dev.SetPerspectiveFOV(45, 0);
    dev.SetPerspectiveAspect(1024.0f / 768.0f, 1);
    dev.SetupLookAtView(&eye, &target);
    // All the points lie at height 0.5, the plane handed to the way back; a pixel alone fixes only
    // a ray, so another height would give another point.
    const Vector3d points[] = {{0, 0, 0.5f}, {3, 2, 0.5f}, {-2.5f, 4, 0.5f}};
    for (const Vector3d& p : points) {
        Vector2d s;
        ASSERT_EQ(dev.Convert3DPointTo2D(&p, &s, 0), 1);
        float a = 0, b = 0;
        // Rounding to a whole pixel loses up to half a pixel each way, which is why the results
        // are compared within 0.05.
        ASSERT_EQ(dev.GetScreenPointInFullScreen((int)(s.x + 0.5f), (int)(s.y + 0.5f), 0.5f, &a, &b), 1);
        EXPECT_NEAR(a, p.x, 0.05f);
        EXPECT_NEAR(b, p.y, 0.05f);
    }
}

TEST_F(ScreenPointTest, ViewportFormsTestTheirEdges) {
    Vector3d eye = {0, -10, 5}, target = {0, 0, 0};
    dev.SetupLookAtView(&eye, &target);
    EngDeviceViewport vp = {100, 100, 200, 200, 0, 1.0f};
    float a = 0, b = 0;
    // The viewport starts at x = 100, so 99 is just outside. The far edge, 100 + 200 = 300, still
    // counts as inside, as the next call shows.
    EXPECT_EQ(dev.GetScreenPointInViewportStructXZ(&vp, 99, 150, 0, &a, &b), 0);
    EXPECT_EQ(dev.GetScreenPointInViewportStructXZ(&vp, 300, 300, 0, &a, &b), 1);
    // Straight down the view axis the ray never meets the plane x = 0 at a
    // single point.
    EXPECT_EQ(dev.GetScreenPointInViewportStructYZ(&vp, 200, 200, 0, &a, &b), 0);
    // With no width the viewport is refused even for a pixel at its own corner.
    EngDeviceViewport empty = {0, 0, 0, 10, 0, 1.0f};
    EXPECT_EQ(dev.GetScreenPointInViewportStruct(&empty, 0, 0, 0, &a, &b), 0);
}

TEST_F(ScreenPointTest, ViewportStructHelpersRound) {
    EngDeviceViewport vp;
    EngDeviceResetViewportStruct(&vp);
    EXPECT_EQ(vp.w, 99);
    EXPECT_FLOAT_EQ(vp.unused_float, 1.0f);
    SetWindow(800, 600);  // the 640 x 480 space at 1.25
    // 6 * 1.25 = 7.5 tells the rounding apart from the common ones: half up or half to even would
    // give 8, and 7 is expected.
    EngDeviceSetViewportStructToSizeRatioed(&vp, 2, 6, 640, 480);
    EXPECT_EQ(vp.x, 2);  // 2.5 rounds towards zero
    EXPECT_EQ(vp.y, 7);  // 7.5 as well
    EXPECT_EQ(vp.w, 800);
    EXPECT_EQ(vp.h, 600);
}

}  // namespace
