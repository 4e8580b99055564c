// The kept picture of a still scene on a real OpenGL context: a picture kept
// with its depth is copied to and from the back buffer, one copy each way;
// a colour-only picture, read in bands of rows, is put back as it was; a
// picture of some rectangles alone puts each back where it was taken from,
// and nothing where it was not kept.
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

// A pattern of 10-pixel cells, each its own colour, is kept in two
// rectangles off the cells' grid (with and without depth), then the window
// cleared. Each rectangle and a part of one go back where they were, to
// the pixel; a rectangle reaching out of them puts nothing back. The kept
// picture is the rectangles' size, not the window's.
class StillFrameParts : public ::testing::TestWithParam<int> {};

TEST_P(StillFrameParts, EachKeptRectangleGoesBackWhereItWasAndNothingElseDoes) {
    VTEST_REQUIRE_DISPLAY();
    const char with_depth = (char)GetParam();
    std::unique_ptr<vtest::GLTestWindow> gl(new vtest::GLTestWindow(320, 240));
    ASSERT_TRUE(gl->Ok());
    gl->BeginFrame(0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < 32; i++)
        for (int j = 0; j < 24; j++) {
            glScissor(i * 10, j * 10, 10, 10);
            glClearColor(i / 31.0f, j / 23.0f, (i + j) % 2 ? 1.0f : 0.25f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    glDisable(GL_SCISSOR_TEST);
    const std::vector<vtest::Rgba> drawn = gl->ReadPixels(0, 0, 320, 240);
    EngPixelRect kept[2];
    kept[0].x = 13, kept[0].y = 27, kept[0].w = 31, kept[0].h = 41;
    kept[1].x = 203, kept[1].y = 151, kept[1].w = 57, kept[1].h = 33;
    EngStillFrame still;
    if (!still.KeepParts(320, 240, with_depth, kept, 2)) GTEST_SKIP() << "the renderer keeps no picture";
    // The two rectangles are kept, not the window round them.
    EngPixelRect window;
    window.w = 320, window.h = 240;
    EXPECT_TRUE(still.Holds(kept[0]) && still.Holds(kept[1]));
    EXPECT_FALSE(still.Holds(window));
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<vtest::Rgba> grey = gl->ReadPixels(0, 0, 320, 240);
    EngPixelRect inside = kept[1];
    inside.x += 5, inside.y += 4, inside.w -= 11, inside.h -= 9;
    EngPixelRect across = kept[0];
    across.w += 1;
    EXPECT_FALSE(still.Holds(across));
    EXPECT_FALSE(still.Restore(across));
    EXPECT_TRUE(still.Holds(kept[0]));
    ASSERT_TRUE(still.Restore(kept[0]));
    ASSERT_TRUE(still.Restore(inside));
    // What the window should hold now: the pattern in the rectangles put
    // back, grey elsewhere (the pixels read top row first).
    std::vector<vtest::Rgba> expected = grey;
    for (const EngPixelRect* r : {&kept[0], &inside})
        for (int y = r->y; y < r->y + r->h; y++)
            for (int x = r->x; x < r->x + r->w; x++) {
                const size_t at = (size_t)(239 - y) * 320 + x;
                expected[at] = drawn[at];
            }
    std::string first;
    EXPECT_EQ(0, vtest::CountDifferingPixels(expected, gl->ReadPixels(0, 0, 320, 240), 320, &first)) << first;
    gl->EndFrame();
}

INSTANTIATE_TEST_SUITE_P(ColourAndDepth, StillFrameParts, ::testing::Values(0, 1));

}  // namespace
