// The quad batch on a real OpenGL context: quads and letters drawn together
// give the very pixels that one draw each gave, in drawing order, with a
// handful of draw calls a frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Engine/Render/EngTexture.h"
#include "GLCalls.h"
#include "GLTestWindow.h"
#include "TestSupport.h"

namespace {

using vtest::Rgba;

const int kW = 640, kH = 480;

bool Same(const std::vector<Rgba>& a, const std::vector<Rgba>& b, int* first_difference) {
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) {
            *first_difference = (int)i;
            return false;
        }
    return true;
}

class QuadBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl_.reset(new vtest::GLTestWindow(kW, kH));
        ASSERT_TRUE(gl_->Ok());
    }
    void TearDown() override { gl_.reset(); }

    // A w x h texture of one colour with an alpha ramp from left to right.
    void MakeTexture(EngTexture& t, unsigned char r, unsigned char g, unsigned char b) {
        const int w = 8, h = 8;
        std::vector<unsigned char> px(w * h * 4);
        for (int i = 0; i < w * h; i++) {
            const unsigned char a = (unsigned char)(95 + 20 * (i % w));
            px[4 * i] = (unsigned char)(r * a / 255);
            px[4 * i + 1] = (unsigned char)(g * a / 255);
            px[4 * i + 2] = (unsigned char)(b * a / 255);
            px[4 * i + 3] = a;
        }
        ASSERT_TRUE(t.CreateEmptyTexture(w, h, 1));
        ASSERT_TRUE(t.SetTextureFromExternalPixelDataBuffer(px.data(), 1));
    }

    std::unique_ptr<vtest::GLTestWindow> gl_;
};

// 300 blended quads of one texture with changing alpha, corner colours and
// both placements: drawn with a flush after each quad (one draw per quad, as
// before batching) and drawn batched, the frames are equal.
TEST_F(QuadBatchTest, ThreeHundredQuadsMatchOneDrawEachInAHandfulOfDraws) {
    EngTexture tex, cornered;
    MakeTexture(tex, 255, 200, 40);
    MakeTexture(cornered, 40, 200, 255);
    cornered.SetCornerColour(0, 1, 0, 0, 1);
    cornered.SetCornerColour(2, 0, 0, 1, 0.5f);
    auto frame = [&](bool each, long* draws) {
        gl_->BeginFrame(0.1f, 0.3f, 0.2f);
        EngDevice* dev = gl_->Device();
        dev->PrepareFor2D(1);
        dev->EnableBlendingType(0);
        const long before = vtest::GLDrawCalls();
        for (int i = 0; i < 300; i++) {
            const float x = (float)((i * 37) % 600), y = (float)((i * 53) % 440);
            EngTexture& t = i % 7 == 0 ? cornered : tex;
            t.SetAlphaLevel(0.4f + 0.2f * (float)(i % 4));
            t.PositionRatioedAndDraw(x, y, 40.0f + (float)(i % 9), 37.5f);
            if (each) EngQuadBatchFlush();
        }
        tex.RestoreColour();
        dev->DisableBlending();
        dev->RestoreAfter2D();
        *draws = vtest::GLDrawCalls() - before;
        std::vector<Rgba> px = gl_->ReadPixels(0, 0, kW, kH);
        gl_->EndFrame();
        return px;
    };
    long each_draws = 0, batched_draws = 0;
    const std::vector<Rgba> one_each = frame(true, &each_draws);
    const std::vector<Rgba> batched = frame(false, &batched_draws);
    EXPECT_EQ(300, each_draws);
    EXPECT_GE(batched_draws, 1);
    EXPECT_LE(batched_draws, 2 * 300 / 7 + 2) << "the quads of the second texture split the batch";
    int at = -1;
    EXPECT_TRUE(Same(one_each, batched, &at)) << "first difference at pixel " << at % kW << "," << at / kW;

    // One texture, one colour kind: a handful of draws for the whole frame.
    gl_->BeginFrame(0, 0, 0);
    gl_->Device()->PrepareFor2D(1);
    const long before = vtest::GLDrawCalls();
    for (int i = 0; i < 300; i++) {
        tex.SetAlphaLevel(0.5f + 0.5f * (float)(i % 2));
        tex.PositionRatioedAndDraw((float)((i * 37) % 600), (float)((i * 53) % 440), 40.0f, 40.0f);
    }
    gl_->Device()->RestoreAfter2D();
    EXPECT_GE(vtest::GLDrawCalls() - before, 1);
    EXPECT_LE(vtest::GLDrawCalls() - before, 3);
    gl_->EndFrame();
}

// Quads of two textures interleaved keep their order: each covers the one
// drawn before it.
TEST_F(QuadBatchTest, QuadsOfDifferentTexturesStayInDrawingOrder) {
    EngTexture red, blue;
    MakeTexture(red, 255, 0, 0);
    MakeTexture(blue, 0, 0, 255);
    gl_->BeginFrame(0, 0, 0);
    gl_->Device()->PrepareFor2D(1);
    red.SetAlphaLevel(1);
    blue.SetAlphaLevel(1);
    red.PositionRatioedAndDraw(100, 100, 200, 200);
    blue.PositionRatioedAndDraw(150, 150, 100, 100);
    red.PositionRatioedAndDraw(180, 180, 40, 40);
    gl_->Device()->RestoreAfter2D();
    const Rgba outer = gl_->ReadPixel(120, 120), middle = gl_->ReadPixel(160, 160), inner = gl_->ReadPixel(200, 200);
    EXPECT_GT(outer.r, 80);
    EXPECT_EQ(0, outer.b);
    EXPECT_GT(middle.b, 80);
    EXPECT_EQ(0, middle.r);
    EXPECT_GT(inner.r, 80);
    EXPECT_EQ(0, inner.b);
    gl_->EndFrame();
}

// A scaled string drawn through the batch gives the pixels of the same
// letters drawn one by one under OpenGL's own translations and scale.
TEST_F(QuadBatchTest, BatchedTextMatchesLettersDrawnOneByOne) {
    EngFont font;
    ASSERT_TRUE(font.CreateFromFontFile("MWinDefaultFont.ttf", 0, 0, 32, 32, 255, nullptr, 0, 0.5f, 0.5f, 0.0f,
                                        2.0f, 0, 0, 0, 0, 0));
    const char* text = "Quiet tables, quick moves: 0123456789 &%$#@!";
    const float x = 17.25f, y = 211.5f;
    auto frame = [&](bool batched, long* draws) {
        gl_->BeginFrame(0, 0, 0);
        EngFontPrepareForDrawing(1);
        font.SetColour(1, 0.9f, 0.6f, 1);
        font.SetScale(0.8f, 1.1f);
        const long before = vtest::GLDrawCalls();
        if (batched) {
            font.DrawString(x, y, text);
        } else {
            glColor4f(1, 0.9f, 0.6f, 1);
            glPushMatrix();
            glTranslatef(x, 480.0f - y, 0);
            glScalef(0.8f, 1.1f, 1);
            for (const char* c = text; *c; c++) font.DrawLetter_GL((unsigned char)*c);
            glPopMatrix();
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        EngFontRestoreAfterDrawing();
        *draws = vtest::GLDrawCalls() - before;
        std::vector<Rgba> px = gl_->ReadPixels(0, 0, kW, kH);
        gl_->EndFrame();
        return px;
    };
    long one_by_one_draws = 0, batched_draws = 0;
    const std::vector<Rgba> one_by_one = frame(false, &one_by_one_draws);
    const std::vector<Rgba> batched = frame(true, &batched_draws);
    EXPECT_GT(one_by_one_draws, 30);
    EXPECT_GE(batched_draws, 1);
    EXPECT_LE(batched_draws, font.GetNumSheets());
    int at = -1;
    EXPECT_TRUE(Same(one_by_one, batched, &at)) << "first difference at pixel " << at % kW << "," << at / kW;
}

}  // namespace
