// The device drawing into a real window under Xvfb: clearing, re-creation,
// 2-D mode on the virtual 640 x 480 screen, viewports, crops and dimming.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDim.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

namespace {

using vtest::GLTestWindow;
using vtest::Near;
using vtest::Rgba;

// A solid quad on the virtual 640 x 480 screen (y down), drawn in 2-D mode.
void DrawVirtualRect(float x, float y, float w, float h, float r, float g, float b, float a = 1) {
    // Screen x runs 0 to 640 and maps to -1 to 1, so 160 gives 160 / 320 - 1 = -0.5. Y also flips,
    // since the virtual screen counts downwards and OpenGL upwards: 0 gives 1, 240 gives 0 and 480
    // gives -1.
    auto X = [](float v) { return v / 320.0f - 1; };
    auto Y = [](float v) { return 1 - v / 240.0f; };
    // Strip order is bottom-left, bottom-right, top-left, top-right, which makes the first
    // triangle counter-clockwise with y up.
    const GLfloat pos[12] = {X(x), Y(y + h), 1, X(x + w), Y(y + h), 1, X(x), Y(y), 1, X(x + w), Y(y), 1};
    // Texturing would tint the quad with whatever texture is bound, so it is off for the draw. It
    // comes back on at the end together with white as the current colour, leaving later drawing
    // untinted.
    glDisable(GL_TEXTURE_2D);
    glColor4f(r, g, b, a);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pos);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The vertex pointer refers to the local array, so the client state must be off before this
    // function returns.
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
}

TEST(DeviceDraw, ClearsInKnownColourAndReadsBack) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(320, 240);
    ASSERT_TRUE(gl.Ok());
    EXPECT_EQ(eng_gl_3d_setup, 1);
    gl.BeginFrame(1.0f, 0.5f, 0.0f);
    // A clear value of 0.5 is 127.5 of 255, so the green channel is compared with 128 through
    // Near. The two pixels are opposite corners, which shows that the whole 320 x 240 window was
    // cleared.
    EXPECT_TRUE(Near(gl.ReadPixel(0, 0), Rgba{255, 128, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(319, 239), Rgba{255, 128, 0, 255}));
    gl.EndFrame();
}

TEST(DeviceDraw, RecreatedDeviceDrawsAgainWithItsCallbacks) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(320, 240);
    ASSERT_TRUE(gl.Ok());
    // Calls() also holds the callbacks made while the window was set up. Remembering its length
    // lets the comparison start at the first callback of the re-creation.
    const size_t before = gl.Calls().size();
    ASSERT_EQ(eng_main_window->RecreateDevice(), 1);
    std::vector<std::string> calls(gl.Calls().begin() + before, gl.Calls().end());
    // Teardown has to finish before creation starts. PreCreateWindowCB is absent here, whereas the
    // display change below does report it.
    EXPECT_EQ(calls, (std::vector<std::string>{"PreDestroyGraphicsDeviceCB", "DestroyGraphicsObjectsCB",
                                               "PostDestroyGraphicsObjectsCB", "PreCreateGraphicsObjectsCB",
                                               "CreateGraphicsObjectsCB", "PostCreateGraphicsObjectsCB"}));
    ASSERT_TRUE(gl.Ok());
    gl.BeginFrame(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Near(gl.ReadPixel(160, 120), Rgba{0, 0, 255, 255}));
    gl.EndFrame();
}

// Completion callback for the display change; the untyped argument must point to a live int.
void CountCall(void* count) { ++*static_cast<int*>(count); }

TEST(DeviceDraw, DisplayChangeRebuildsTheWindowAndDrawsAtItsNewSize) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(320, 240);
    ASSERT_TRUE(gl.Ok());
    // The third and fourth values are the new size, 400 x 300, which the checks after the change
    // rely on.
    EngWindowResChangeSettings change = {1, 1, 400, 300, 32, 10, 60, 60, 0, 0, 0};
    int called = 0;
    // This only queues the change. It is carried out inside GetWindowEvents, so the counter passed
    // here must still exist at that point, and the callback list is measured between the two
    // calls.
    eng_main_window->ChangeDeviceResolutionOnNextTick(&change, CountCall, &called);
    const size_t before = gl.Calls().size();
    eng_main_window->GetWindowEvents();
    EXPECT_EQ(called, 1);
    std::vector<std::string> calls(gl.Calls().begin() + before, gl.Calls().end());
    EXPECT_EQ(calls, (std::vector<std::string>{"PreDestroyGraphicsDeviceCB", "DestroyGraphicsObjectsCB",
                                               "PostDestroyGraphicsObjectsCB", "PreCreateWindowCB",
                                               "PreCreateGraphicsObjectsCB", "CreateGraphicsObjectsCB",
                                               "PostCreateGraphicsObjectsCB"}));
    ASSERT_TRUE(gl.Ok());
    EXPECT_EQ(eng_main_window_width, 400);
    // 400 / 640 is 0.625, the factor from virtual to window x.
    EXPECT_FLOAT_EQ(eng_main_window_x_ratio, 400 / 640.0f);
    gl.BeginFrame(0, 1, 0);
    eng_main_device->PrepareFor2D(1);
    DrawVirtualRect(320, 240, 320, 240, 1, 0, 0);  // the bottom-right quarter
    eng_main_device->RestoreAfter2D();
    // The virtual centre (320, 240) falls on window pixel (200, 150). One pixel before it stays
    // green, one pixel after it is red, and the last pixel (399, 299) shows that the quad reaches
    // the corner.
    EXPECT_TRUE(Near(gl.ReadPixel(199, 149), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(201, 151), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(399, 299), Rgba{255, 0, 0, 255}));
    gl.EndFrame();
}

// The virtual point (160, 120) lies a quarter of the way in on both axes,
// whatever the window's size.
TEST(DeviceDraw, TwoDModeMapsVirtualPointsToWindowPixels) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(800, 600);
    ASSERT_TRUE(gl.Ok());
    gl.BeginFrame(0, 0, 0);
    EngDevice* dev = gl.Device();
    dev->PrepareFor2D(1);
    // 2-D mode switches the depth test off, and RestoreAfter2D has to bring it back.
    EXPECT_EQ(dev->IsDepthBufferOn(), 0);
    // At 800 x 600 one virtual unit is 1.25 pixels, so this quad spans x 200 to 201.25 and y 150
    // to 151.25. The dark samples lie two pixels away, beyond the reach of edge rounding.
    DrawVirtualRect(160, 120, 1, 1, 1, 1, 1);
    dev->RestoreAfter2D();
    EXPECT_EQ(dev->IsDepthBufferOn(), 1);
    EXPECT_TRUE(Near(gl.ReadPixel(200, 150), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(198, 150), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(200, 148), Rgba{0, 0, 0, 255}));
    gl.EndFrame();
}

TEST(DeviceDraw, ViewportAndCropUseTopLeftWindowCoordinates) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(640, 600);
    ASSERT_TRUE(gl.Ok());
    EngDevice* dev = gl.Device();
    gl.BeginFrame(0, 0, 0);
    dev->SetViewportToSize(10, 20, 100, 50);
    // The four zeros must be overwritten by the query, while the 7 must survive it.
    EngDeviceViewport vp = {0, 0, 0, 0, 7, 2.0f};
    dev->GetCurrentViewportStruct(&vp);
    EXPECT_EQ(vp.x, 10);
    EXPECT_EQ(vp.y, 20);
    EXPECT_EQ(vp.w, 100);
    EXPECT_EQ(vp.h, 50);
    EXPECT_EQ(vp.unused_int, 7);
    GLint gl_vp[4];
    glGetIntegerv(GL_VIEWPORT, gl_vp);
    // OpenGL measures the viewport from the window's bottom edge: 600 - 20 - 50 = 530.
    EXPECT_EQ(gl_vp[1], 530);
    dev->SetViewportFullScreen();
    // Only the crop's area takes the clear colour.
    dev->CropToArea(100, 50, 20, 10);
    // A clear ignores the viewport and obeys the scissor box, so the crop alone decides which
    // pixels turn white.
    dev->SetClearColour(1, 1, 1);
    dev->ClearScreenBuffer();
    dev->TurnOffCrop();
    // The crop covers columns 100 to 119 and rows 50 to 59. (119, 59) is the last pixel inside;
    // (120, 50) and (100, 60) are the first ones outside.
    EXPECT_TRUE(Near(gl.ReadPixel(100, 50), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(119, 59), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(120, 50), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(100, 60), Rgba{0, 0, 0, 255}));
    gl.EndFrame();
}

TEST(DeviceDraw, CropRatioedCoversTheVirtualQuarter) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(1280, 960);
    ASSERT_TRUE(gl.Ok());
    gl.BeginFrame(0, 0, 0);
    // The window is twice the virtual size, so 320 x 240 becomes 640 x 480. Counted from the
    // bottom, the box starts at 960 - 480 = 480.
    gl.Device()->CropToAreaRatioed(0, 0, 320, 240);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 480);
    EXPECT_EQ(box[2], 640);
    EXPECT_EQ(box[3], 480);
    EXPECT_EQ(gl.Device()->IsCropOn(), 1);
    gl.EndFrame();
}

TEST(DeviceDraw, DimmingDarkensAndRestoresState) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(200, 200);
    ASSERT_TRUE(gl.Ok());
    EngDevice* dev = gl.Device();
    EXPECT_EQ(EngDimIsOn(), 0);
    EXPECT_FLOAT_EQ(EngDimGetLevel(), 1.0f);
    gl.BeginFrame(1, 1, 1);
    // With dimming off the call reports 0 and leaves the white picture alone.
    EXPECT_EQ(EngDimDo(), 0);
    EXPECT_TRUE(Near(gl.ReadPixel(100, 100), Rgba{255, 255, 255, 255}));

    // Sets a blending pair unlike the one dimming needs, so the state read back afterwards shows
    // whether it was put back.
    dev->EnableBlendingType(10);
    EngDimSetLevel(0.25f);
    EXPECT_EQ(EngDimIsOn(), 1);
    EngDimDo();  // opacity 0.75 over white leaves a quarter
    EXPECT_TRUE(Near(gl.ReadPixel(100, 100), Rgba{64, 64, 64, 255}, 3));
    char on = 0;
    int src = 0, dst = 0;
    dev->GetBlendingState(&on, &src, &dst);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_EQ(dev->Is2dPrepared(), 0);
    EXPECT_EQ(dev->IsLightingOn(), 1);

    dev->DisableBlending();
    dev->PrepareFor2D(1);
    // This time 2-D mode is already on and blending off. Darkening must work inside the caller's
    // mode without ending it, and opacity 1 leaves pure black.
    EngDimDarkenScreen(1.0f);
    EXPECT_EQ(dev->Is2dPrepared(), 1);
    EXPECT_EQ(dev->IsBlendingEnabled(), 0);
    dev->RestoreAfter2D();
    EXPECT_TRUE(Near(gl.ReadPixel(100, 100), Rgba{0, 0, 0, 255}));

    EngDimTurnOff();
    EXPECT_EQ(EngDimIsOn(), 0);
    // Turning dimming off clears the switch but keeps the level last set.
    EXPECT_FLOAT_EQ(EngDimGetLevel(), 0.25f);
    gl.EndFrame();
}

}  // namespace

namespace {

// With anti-aliasing asked for, the window gets a multisample visual where
// the display offers one and none otherwise; either way the device draws,
// with no GL error left by a hint the driver does not know.
TEST(DeviceDraw, AntiAliasingDrawsWithWhateverVisualIsOffered) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(64, 64, 4);
    ASSERT_TRUE(gl.Ok());
    EXPECT_EQ(eng_main_window_aa, 4);
    // Starts at -1 so that a query which writes nothing is not mistaken for zero samples.
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, eng_main_window->multisample_samples);
    // A result of 1 means that no OpenGL error was pending.
    EXPECT_EQ(EngUtilsGL_ErrorCheck("AntiAliasing", "after set-up"), 1);
    gl.BeginFrame(0, 1, 0);
    EXPECT_TRUE(vtest::Near(gl.ReadPixel(10, 10), vtest::Rgba{0, 255, 0, 255}));
    gl.EndFrame();
}

}  // namespace
