// The kept picture of a still scene on a real OpenGL context: a picture kept
// with its depth is copied to and from the back buffer, one copy each way;
// a colour-only picture, read in bands of rows, is put back as it was; a
// picture of some rectangles alone puts each back where it was taken from,
// and nothing where it was not kept.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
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
    VTEST_REQUIRE_SERVICE(still.Keep(320, 240), "the renderer keeps no picture");
    EXPECT_EQ(before + 1, vtest::GLFramebufferCopies());
    EngPixelRect part;
    part.x = 10, part.y = 20, part.w = 30, part.h = 40;
    EXPECT_TRUE(still.Restore(&part, 1));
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
    VTEST_REQUIRE_SERVICE(still.KeepColour(320, 240), "the renderer keeps no picture");
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EngPixelRect all;
    all.w = 320, all.h = 240;
    ASSERT_TRUE(still.Restore(&all, 1));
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
    VTEST_REQUIRE_SERVICE(still.KeepParts(320, 240, with_depth, kept, 2), "the renderer keeps no picture");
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
    EXPECT_FALSE(still.Restore(&across, 1));
    EXPECT_TRUE(still.Holds(kept[0]));
    ASSERT_TRUE(still.Restore(&kept[0], 1));
    ASSERT_TRUE(still.Restore(&inside, 1));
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

namespace {

// A rectangle less a hole is bands that share no pixel, lie within it,
// leave the hole's pixels out and hold every other pixel: for a hole in the
// middle, at a corner, along an edge, over all of it, outside it and none.
TEST(PixelRectTest, ARectangleLessAHoleIsTheBandsRoundIt) {
    const EngPixelRect r{10, 20, 30, 40};
    const struct {
        EngPixelRect hole;
        int bands;
    } cases[] = {{{15, 30, 10, 10}, 4}, {{0, 0, 15, 25}, 2}, {{10, 20, 30, 5}, 1},
                 {{0, 0, 100, 100}, 0}, {{50, 20, 5, 5}, 1},  {{}, 1}};
    for (const auto& c : cases) {
        EngPixelRect bands[4];
        const int n = r.Less(c.hole, bands);
        EXPECT_EQ(c.bands, n) << "hole at " << c.hole.x << "," << c.hole.y;
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 60; x++) {
                const EngPixelRect pixel{x, y, 1, 1};
                int in = 0;
                for (int i = 0; i < n; i++) in += bands[i].Overlaps(pixel);
                const int want = r.Overlaps(pixel) && !c.hole.Overlaps(pixel) ? 1 : 0;
                ASSERT_EQ(want, in) << "pixel " << x << "," << y << ", hole at " << c.hole.x << "," << c.hole.y;
            }
    }
    EXPECT_TRUE(r.Intersect(EngPixelRect{40, 20, 5, 5}).IsEmpty()) << "touching edges share no pixel";
}

// A texture whose translucent texels lie within a ring along its edges is
// opaque inside the ring and a texel more (filtering mixes in the next
// texel); a translucent texel deep inside, or a ring too wide, leaves no
// opaque middle. Each margin is read for the texture's name and size: a
// texture given new pixels of another size is read again.
TEST(StillFrameTest, ATexturesOpaqueMarginHoldsEveryTranslucentTexel) {
    VTEST_REQUIRE_DISPLAY();
    std::unique_ptr<vtest::GLTestWindow> gl(new vtest::GLTestWindow(64, 64));
    ASSERT_TRUE(gl->Ok());
    // Translucent within `ring` texels of an edge, and at one texel inside.
    const auto fill = [](GLuint texture, int w, int h, int ring, int inner_x, int inner_y) {
        std::vector<unsigned char> pixels((size_t)w * h * 4, 255);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                if (d < ring || (x == inner_x && y == inner_y)) pixels[((size_t)y * w + x) * 4 + 3] = 128;
            }
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    GLuint textures[4];
    glGenTextures(4, textures);
    fill(textures[0], 64, 32, 3, -1, -1);
    fill(textures[1], 64, 32, 0, -1, -1);
    fill(textures[2], 64, 32, 3, 32, 16);
    fill(textures[3], 64, 32, 13, -1, -1);
    EngTextureForgetOpaqueMargins();
    float mx = 0, my = 0;
    ASSERT_TRUE(EngTextureOpaqueMargin(textures[0], &mx, &my));
    EXPECT_FLOAT_EQ(4.0f / 64, mx);
    EXPECT_FLOAT_EQ(4.0f / 32, my);
    ASSERT_TRUE(EngTextureOpaqueMargin(textures[1], &mx, &my));
    EXPECT_FLOAT_EQ(1.0f / 64, mx);
    EXPECT_FLOAT_EQ(1.0f / 32, my);
    EXPECT_FALSE(EngTextureOpaqueMargin(textures[2], &mx, &my));
    EXPECT_FALSE(EngTextureOpaqueMargin(textures[3], &mx, &my));
    fill(textures[1], 32, 32, 5, -1, -1);
    ASSERT_TRUE(EngTextureOpaqueMargin(textures[1], &mx, &my));
    EXPECT_FLOAT_EQ(6.0f / 32, mx);
    glDeleteTextures(4, textures);
    EngTextureForgetOpaqueMargins();
}

}  // namespace
