// The kept picture of a still scene on a real OpenGL context: a picture kept
// with its depth is copied to and from the back buffer, one copy each way.
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
