// The device's mirror of the OpenGL state: blending, its save slots, 2-D
// mode, depth, rendering flags, the error budget, and what is stored before a
// context exists.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Engine/Render/EngDevice.h"
#include "support/GLTestWindow.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

using vtest::GLTestWindow;
using vtest::LogCapture;

int CountLines(const std::string& text) {
    return (int)std::count_if(LogCapture::Lines().begin(), LogCapture::Lines().end(),
                              [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

GLint GlInt(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

TEST(DeviceState, BlendTypesSetTheirPairsAndRefuseOthers) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    LogCapture log;
    EngDevice* dev = gl.Device();
    const struct {
        int type;
        GLenum src, dst;
    } cases[] = {{0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {13, GL_DST_COLOR, GL_ZERO}, {17, GL_ONE, GL_ONE_MINUS_SRC_COLOR}};
    for (const auto& c : cases) {
        dev->EnableBlendingType(c.type);
        EXPECT_EQ(GlInt(GL_BLEND_SRC), (GLint)c.src) << c.type;
        EXPECT_EQ(GlInt(GL_BLEND_DST), (GLint)c.dst) << c.type;
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
    for (int bad : {18, -1}) {
        dev->EnableBlendingType(bad);
        EXPECT_EQ(GlInt(GL_BLEND_SRC), GL_ONE);
    }
    EXPECT_EQ(CountLines("Invalid Type"), 2);
    dev->DisableBlending();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    dev->EnableSpecificBlending(EDEV_BLEND_SRC_ALPHA, EDEV_BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(GlInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
}

TEST(DeviceState, BlendingSaveSlotsKeepOneStateEach) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    LogCapture log;
    EngDevice* dev = gl.Device();
    dev->EnableBlendingType(8);
    EXPECT_EQ(dev->SaveOrRestoreBlendingState(1), 1);
    dev->EnableBlendingType(10);
    EXPECT_EQ(dev->SaveOrRestoreBlendingState(1), 0);  // keeps the first
    EXPECT_EQ(CountLines("Already saved"), 1);
    dev->DisableBlending();
    EXPECT_EQ(dev->SaveOrRestoreBlendingState(0), 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GlInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GlInt(GL_BLEND_DST), GL_ONE);
    EXPECT_EQ(dev->SaveOrRestoreBlendingState(0), 0);
    EXPECT_EQ(CountLines("Not saved"), 1);

    // The second slot brings back 2-D mode and lighting as well.
    dev->DisableBlending();
    ASSERT_EQ(dev->SaveOrRestoreBlendingLightingAnd2DStates(1), 1);
    dev->PrepareFor2D(1);
    dev->EnableBlendingType(0);
    EXPECT_EQ(dev->IsLightingOn(), 0);
    ASSERT_EQ(dev->SaveOrRestoreBlendingLightingAnd2DStates(0), 1);
    EXPECT_EQ(dev->Is2dPrepared(), 0);
    EXPECT_EQ(dev->IsLightingOn(), 1);
    EXPECT_EQ(dev->IsBlendingEnabled(), 0);
}

TEST(DeviceState, TwoDModeNestsOnceAndRestoresWhatItTurnedOff) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    LogCapture log;
    EngDevice* dev = gl.Device();
    const GLint depth = GlInt(GL_MODELVIEW_STACK_DEPTH);
    dev->PrepareFor2D(0);
    dev->PrepareFor2D(0);
    EXPECT_EQ(CountLines("Already prepared"), 1);
    EXPECT_EQ(GlInt(GL_MODELVIEW_STACK_DEPTH), depth + 1);
    EXPECT_EQ(dev->IsLightingOn(), 1);  // lighting left on by PrepareFor2D(0)
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    dev->RestoreAfter2D();
    EXPECT_EQ(GlInt(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    dev->RestoreAfter2D();
    EXPECT_EQ(CountLines("Not prepared"), 1);
    EXPECT_EQ(dev->PrepareFor2DIfNeeded(1), 1);
    EXPECT_EQ(dev->PrepareFor2DIfNeeded(1), 0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    dev->RestoreAfter2D();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST(DeviceState, DepthBufferSwitchedOffStaysOff) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    EngDevice* dev = gl.Device();
    gl.BeginFrame(0, 0, 0);
    dev->UseDepthBuffer(0);
    dev->TurnOnDepthBuffer();
    EXPECT_EQ(dev->IsDepthBufferOn(), 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // ClearScreen now clears colour only: a depth value written before
    // stays, as the depth test sees it once turned on again (with the test
    // off a whole clear of the depth waits until the test can see it).
    dev->ClearDepthBuffer();
    glClearDepth(0.25);
    dev->ClearScreenAndDepthBuffers();
    glClearDepth(1.0);
    dev->ClearScreen();
    dev->UseDepthBuffer(1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat z = 0;
    glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
    EXPECT_NEAR(z, 0.25f, 0.01f);
    gl.EndFrame();
}

// A whole-window quad of one colour at window depth (z + 1) / 2, drawn
// with the depth test as the device has it.
void DepthQuad(float z, float r, float g, float b) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(r, g, b, 1);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, z);
    glVertex3f(1, -1, z);
    glVertex3f(1, 1, z);
    glVertex3f(-1, 1, z);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Drawing in order with the depth test off clears the depth buffer when the
// test can next see it: a quad behind what was drawn with the test before
// the clear is drawn once the test is back on, whether the clear asked for
// was the whole window's (waiting, the buffer untouched until then) or a
// scissored part's after it.
TEST(DeviceState, DepthClearWaitsForTheDepthTest) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    EngDevice* dev = gl.Device();
    glDepthFunc(GL_LEQUAL);
    for (const char scissored_part : {0, 1}) {
        SCOPED_TRACE(scissored_part ? "a scissored clear after the whole one" : "the whole clear alone");
        gl.BeginFrame(0, 0, 0);
        dev->UseDepthBuffer(1);
        DepthQuad(-0.5f, 1, 0, 0);  // near: depth 0.25
        dev->UseDepthBuffer(0);
        dev->ClearScreenAndDepthBuffers();
        GLfloat z = 0;
        glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
        EXPECT_NEAR(z, 0.25f, 0.01f);  // waiting
        if (scissored_part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 8, 8);
            dev->ClearDepthBuffer();
            glDisable(GL_SCISSOR_TEST);
        }
        DepthQuad(-0.5f, 0, 0, 1);  // drawn in order, the test off
        dev->UseDepthBuffer(1);
        DepthQuad(0.5f, 0, 1, 0);  // far: depth 0.75
        for (const auto& at : {std::pair<int, int>{32, 32}, {60, 60}, {2, 61}}) {
            const vtest::Rgba p = gl.ReadPixel(at.first, at.second);
            EXPECT_EQ(p.g, 255) << at.first << "," << at.second;
            EXPECT_EQ(p.b, 0) << at.first << "," << at.second;
        }
        gl.EndFrame();
    }
}

TEST(DeviceState, FrameFlagsTransformStackAndCurrentColour) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    LogCapture log;
    EngDevice* dev = gl.Device();
    dev->EndRendering();
    EXPECT_EQ(CountLines("Not rendering"), 1);
    EXPECT_EQ(dev->BeginRenderingIfNeeded(), 1);
    EXPECT_EQ(dev->BeginRenderingIfNeeded(), 0);
    EXPECT_EQ(dev->IsRenderingOn(), 1);
    dev->EndRendering();
    dev->PopTransformMatrix();
    EXPECT_EQ(CountLines("Too many pops"), 1);
    EXPECT_EQ(eng_main_device_gl->transform_push_depth, 0);
    glColor4f(1, 1, 1, 1);
    EXPECT_EQ(eng_main_device_gl->SetCurrentColourWhite_GL(1), 0);
    glColor4f(1, 0, 1, 1);
    EXPECT_EQ(eng_main_device_gl->SetCurrentColourWhite_GL(1), 1);
    EXPECT_EQ(CountLines("Current colour was"), 1);
    dev->SetTransformMatrixPosRotZDeg(1, 2, 3, 90);
    EngMatrix m;
    dev->GetTransformMatrix(&m);
    EXPECT_NEAR(m.m[12], 1, 1e-5f);
    EXPECT_NEAR(m.m[1], 1, 1e-5f);  // x axis turned onto y
}

TEST(DeviceState, ErrorBudgetStopsLoggingAfterAHundred) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(64, 64);
    ASSERT_TRUE(gl.Ok());
    LogCapture log;
    EXPECT_EQ(EngUtilsGL_ErrorCheck("Test", "start"), 1);
    for (int i = 0; i < 105; i++) {
        glEnable(0x7fff);  // not a capability: GL_INVALID_ENUM
        EXPECT_EQ(EngUtilsGL_ErrorCheck("Test", "here"), 0);
    }
    EXPECT_EQ(CountLines("here : OpenGL error:"), 100);
    EXPECT_EQ(CountLines("(no more errors)"), 1);
}

// Without a context the setters that may store do so; the others do nothing.
TEST(DeviceState, BeforeAContextOnlyStoringSettersAct) {
    ASSERT_EQ(eng_gl_3d_setup, 0);
    EngDeviceGL dev(nullptr);
    dev.SetClearColour(0.5f, 0.25f, 1);
    dev.UseDepthBuffer(0);
    dev.SetPolygonDrawOrder(0);
    dev.TurnOffLighting();
    dev.ShowTwoSidedPolygons(1);
    dev.SetViewportToSize(1, 2, 3, 4);
    dev.CropToArea(1, 2, 3, 4);
    float r = 0, g = 0, b = 0;
    dev.GetClearColour(&r, &g, &b);
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_EQ(dev.depth_buffer_used, 0);
    EXPECT_EQ(dev.ccw_front_faces, 0);
    EXPECT_EQ(dev.IsLightingOn(), 1);
    EXPECT_EQ(dev.AreTwoSidedPolygonsOn(), 0);
    EXPECT_EQ(dev.viewport_is_full, 1);
    EXPECT_EQ(dev.IsCropOn(), 0);
    EXPECT_EQ(dev.BeginRendering(), 0);
}

}  // namespace
