// What a software renderer gathered to draw a frame is let go of when the
// device releases it: a frame of many draws, each with another texture,
// holds megabytes until the renderer starts another frame. The release
// leaves the window's pixels and the drawing state as they were.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <vector>

#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "HeapBytes.h"
#include "TestSupport.h"

namespace {

const int kW = 320, kH = 240;

// Draws `quads` small quads in a row of columns, each with the other of two
// textures of one colour each.
void DrawQuadsChangingTexture(const GLuint textures[2], int quads) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < quads; i++) {
        glBindTexture(GL_TEXTURE_2D, textures[i % 2]);
        const float x = -1.0f + 0.01f * (float)(i % 200), y = -1.0f + 0.2f * (float)(i / 200);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(x, y);
        glTexCoord2f(1, 0), glVertex2f(x + 0.01f, y);
        glTexCoord2f(1, 1), glVertex2f(x + 0.01f, y + 0.2f);
        glTexCoord2f(0, 1), glVertex2f(x, y + 0.2f);
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

GLuint SolidTexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> texels(4 * 4 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) texels[i] = r, texels[i + 1] = g, texels[i + 2] = b, texels[i + 3] = 255;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

TEST(FrameMemoryTest, ASoftwareRendererLetsGoOfTheLastFrameAndTheWindowStaysAsItWas) {
    VTEST_REQUIRE_DISPLAY();
    std::unique_ptr<vtest::GLTestWindow> gl(new vtest::GLTestWindow(kW, kH));
    ASSERT_TRUE(gl->Ok());
    VTEST_REQUIRE_SERVICE(eng_main_device_gl && eng_main_device_gl->software_renderer,
                          "a hardware renderer keeps nothing of a drawn frame");
    const GLuint textures[2] = {SolidTexture(255, 0, 0), SolidTexture(0, 0, 255)};
    std::vector<vtest::Rgba> before, after;
    for (int round = 0; round < 2; round++) {
        gl->BeginFrame(0.0f, 0.5f, 0.0f);
        DrawQuadsChangingTexture(textures, 1000);
        glEnable(GL_SCISSOR_TEST);
        glScissor(3, 4, 50, 60);
        glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
        gl->ReadPixelsInto(0, 0, kW, kH, &before);
        // Read once more so that what the read itself allocates is held
        // before the heap is measured.
        gl->ReadPixelsInto(0, 0, kW, kH, &after);
        while (glGetError() != GL_NO_ERROR) {
        }
        const size_t held = vtest::HeapBytesHeld();
        eng_main_device->ReleaseFrameMemory();
        const size_t released = vtest::HeapBytesHeld();
        gl->ReadPixelsInto(0, 0, kW, kH, &after);
        // A thousand draws, each with its own state: the renderer kept
        // tens of kilobytes for each.
        EXPECT_GT(held, released + (8u << 20)) << "round " << round;
        std::string first;
        EXPECT_EQ(0, vtest::CountDifferingPixels(before, after, kW, &first)) << first;
        int drawn = 0;
        for (const vtest::Rgba& p : before) drawn += p.g < 100;  // the quads over the green
        EXPECT_GT(drawn, kW * kH / 4) << "the quads are drawn";
        GLint box[4] = {0, 0, 0, 0}, draw = -1, read = -1;
        GLboolean mask[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(3, box[0]);
        EXPECT_EQ(60, box[3]);
        EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && mask[3]);
        EXPECT_EQ(0, draw);
        EXPECT_EQ(0, read);
        GLint draw_buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
        EXPECT_EQ(GL_BACK, draw_buffer);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        gl->EndFrame();
    }
    glDeleteTextures(2, textures);
}

}  // namespace
