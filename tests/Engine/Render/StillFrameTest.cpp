// The kept picture of a still scene on a real OpenGL context: a picture kept
// with its depth is copied to and from the back buffer, one copy each way;
// a colour-only picture, read in bands of rows, is put back as it was.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/EngStillFrame.h"
#include "GLCalls.h"
#include "GLTestWindow.h"
#include "TestSupport.h"

namespace {

TEST(StillFrameTest, APictureWithDepthIsCopiedOnceToKeepAndOnceToPutBack) {
    VTEST_REQUIRE_DISPLAY();
    std::unique_ptr<vtest::GLTestWindow> gl(new vtest::GLTestWindow(320, 240));
    ASSERT_TRUE(gl->Ok());
    gl->BeginFrame(0.1f, 0.3f, 0.2f);
    EngStillFrame still;
    const long before = vtest::GLFramebufferCopies();
    if (!still.Keep(320, 240)) GTEST_SKIP() << "the renderer keeps no picture";
    EXPECT_EQ(before + 1, vtest::GLFramebufferCopies());
    EngPixelRect part;
    part.x = 10, part.y = 20, part.w = 30, part.h = 40;
    EXPECT_TRUE(still.Restore(part));
    EXPECT_EQ(before + 2, vtest::GLFramebufferCopies());
    gl->EndFrame();
}

// Rows of three colours, their edges inside and between the bands the
// picture is read in (a 320-pixel row is read 204 rows at a time), are kept,
// cleared and put back over the whole window: every row is where it was.
TEST(StillFrameTest, AColourPictureReadInBandsIsPutBackRowForRow) {
    VTEST_REQUIRE_DISPLAY();
    std::unique_ptr<vtest::GLTestWindow> gl(new vtest::GLTestWindow(320, 240));
    ASSERT_TRUE(gl->Ok());
    gl->BeginFrame(0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    const struct {
        int y, h;
        float r, g;
    } stripes[] = {{0, 100, 1.0f, 0.0f}, {100, 104, 0.0f, 1.0f}, {204, 1, 1.0f, 1.0f}};
    for (const auto& s : stripes) {
        glScissor(0, s.y, 320, s.h);  // rows from the bottom
        glClearColor(s.r, s.g, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    const std::vector<vtest::Rgba> drawn = gl->ReadPixels(0, 0, 320, 240);
    EngStillFrame still;
    if (!still.KeepColour(320, 240)) GTEST_SKIP() << "the renderer keeps no picture";
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EngPixelRect all;
    all.w = 320, all.h = 240;
    ASSERT_TRUE(still.Restore(all));
    std::string first;
    EXPECT_EQ(0, vtest::CountDifferingPixels(drawn, gl->ReadPixels(0, 0, 320, 240), 320, &first)) << first;
    gl->EndFrame();
}

}  // namespace
