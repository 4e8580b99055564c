// Text drawn on a real OpenGL context: a drawn string covers its measured
// box and nothing outside it; alignment, clipping and the drawing modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"
#include "GLTestWindow.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

// Gives each test a 640 x 480 window and a font at half scale, both built afresh.
class EngFontDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl_.reset(new vtest::GLTestWindow(640, 480));
        ASSERT_TRUE(gl_->Ok());
        font_.reset(new EngFont());
        ASSERT_TRUE(font_->CreateFromFontFile("MWinDefaultFont.ttf", 0, 0, 32, 32, 255, nullptr, 0,
                                              0.5f, 0.5f, 0.0f, 2.0f, 0, 0, 0, 0, 0));
    }
    void TearDown() override {
        // Text mode is not owned by the font, so a test that stopped halfway could leave it on for
        // the next one.
        if (EngFontIsReadyForDrawing()) EngFontRestoreAfterDrawing();
        // The font goes before the window, while the OpenGL context it was created in still
        // exists.
        font_.reset();
        gl_.reset();
    }
    bool Lit(int x, int y) {
        vtest::Rgba p = gl_->ReadPixel(x, y);
        // The threshold of 40 ignores the faintest edge pixels of smoothed letters.
        return p.r > 40 || p.g > 40 || p.b > 40;
    }

    std::unique_ptr<vtest::GLTestWindow> gl_;
    std::unique_ptr<EngFont> font_;
};

TEST_F(EngFontDrawTest, DrawnStringStaysInsideItsMeasuredBox) {
    const char* text = "Hello, World";
    const float x = 100, baseline = 200;
    // Vertical extent from the letter records, horizontal from the advances.
    float top = 0, bottom = 0;
    // Offsets count upwards from the baseline: a letter spans y_offset to y_offset + height, and a
    // descender has a negative offset. Both extremes start at 0, so the box always touches the
    // baseline.
    for (const char* c = text; *c; c++) {
        const EngFontLetterInfo* li = font_->GetLetterInfo((unsigned char)*c);
        top = std::max(top, li->y_offset + li->height);
        bottom = std::min(bottom, li->y_offset);
    }
    const float width = font_->GetStringWidth(text);
    gl_->BeginFrame(0, 0, 0);
    EngFontPrepareForDrawing(1);
    font_->SetColour(1, 1, 1, 1);
    const float end = font_->DrawString(x, baseline, text);
    EngFontRestoreAfterDrawing();
    // DrawString returns the pen position after the last letter, which must agree with the
    // measured width.
    EXPECT_FLOAT_EQ(end, x + width);

    // Two pixels of slack on each side allow for rounding and smoothing. Window rows count
    // downwards, so the top of the letters is subtracted from the baseline.
    const int x0 = (int)x - 2, x1 = (int)(x + width) + 2;
    const int y0 = (int)(baseline - top) - 2, y1 = (int)(baseline - bottom) + 2;
    int inside = 0, outside = 0;
    for (int py = 0; py < 480; py += 1)
        for (int px = 0; px < 640; px += 1) {
            const bool in_box = px >= x0 && px <= x1 && py >= y0 && py <= y1;
            // Each look at a pixel is a read back from OpenGL, so only the box and a 40 pixel
            // margin around it are examined.
            if (!in_box && (px < x0 - 40 || px > x1 + 40 || py < y0 - 40 || py > y1 + 40)) continue;
            if (Lit(px, py)) (in_box ? inside : outside)++;
        }
    // Without this lower bound a blank window would pass the check for stray pixels.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    gl_->EndFrame();
}

TEST_F(EngFontDrawTest, AlignmentClippingAndCounts) {
    gl_->BeginFrame(0, 0, 0);
    EngFontPrepareForDrawing(1);
    const float D = font_->GetCharWidth('1');
    // Clip: letters ending at or beyond max_x are left out.
    EXPECT_FLOAT_EQ(font_->DrawStringPart(0, 100, "11111", 0, 3 * D + 0.5f), 3 * D);
    // Count 3 of a centred string: placed as if the whole string were centred.
    const float W = font_->GetStringWidth("1111111111");
    // The whole string would start at 320 - W / 2. Three letters are drawn from there, so the pen
    // ends 3 * D further on.
    EXPECT_FLOAT_EQ(font_->DrawStringPartAlign(320, 100, 1, 2, "1111111111", 3, 0, 0),
                    320 - W / 2 + 3 * D);
    // Alignment 2 puts the right edge at x, so the pen finishes exactly on 320.
    EXPECT_FLOAT_EQ(font_->DrawStringAlign(320, 100, 2, 0, "11", 0), 320.0f);
    // Letters the font lacks draw nothing and do not move the pen.
    EXPECT_FLOAT_EQ(font_->DrawString(50, 100, "\x80\x81"), 50.0f);
    // The recorded x position of a letter index.
    EngFontRecordNextTextXPos(2);
    font_->DrawString(10, 100, "1111");
    // Letter 2 comes after two advances from x = 10. Passing -1 reads the recorded position once
    // the string has been drawn.
    EXPECT_FLOAT_EQ(EngFontRecordNextTextXPos(-1), 10 + 2 * D);
    EngFontRestoreAfterDrawing();

    vtest::LogCapture log;
    // Text mode has ended, so the call logs a message and returns 0, which here is also the x
    // passed in.
    EXPECT_EQ(font_->DrawString(0, 100, "11"), 0.0f);
    EXPECT_TRUE(log.Contains("2D Not setup"));
    gl_->EndFrame();
}

TEST_F(EngFontDrawTest, PrepareModesAndRestore) {
    gl_->BeginFrame(0, 0, 0);
    char prepared = -1;
    // The result tells whether text mode was already on; the flag tells whether this call switched
    // it on and the caller must undo it. The second call therefore gives the reverse of both.
    EXPECT_EQ(EngFontPrepareForDrawingIfNeeded(1, &prepared), 0);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(EngFontPrepareForDrawingIfNeeded(1, &prepared), 1);
    EXPECT_EQ(prepared, 0);
    EXPECT_TRUE(EngFontRestoreAfterDrawingIfNeeded());
    EXPECT_FALSE(gl_->Device()->Is2dPrepared());

    EngFontPrepareForDrawingPure2();
    EXPECT_EQ(EngFontPrepareForDrawingIfNeeded(1, &prepared), 1);  // modes 1 and 2 are alike
    EXPECT_EQ(prepared, 0);
    // Passing 1 stores the text mode and leaves it; passing 0 enters it again. The calls work as a
    // pair.
    EngFontSaveAndUnPrepareStateOrRestoreAndPrepareState(1);
    EXPECT_FALSE(EngFontIsReadyForDrawing());
    EngFontSaveAndUnPrepareStateOrRestoreAndPrepareState(0);
    EXPECT_TRUE(EngFontIsReadyForDrawing());
    EngFontRestoreAfterDrawing();

    vtest::LogCapture log;
    EngFontRestoreAfterDrawing();
    EXPECT_TRUE(log.Contains("Not setup"));
    gl_->EndFrame();
}

TEST_F(EngFontDrawTest, WrappedTextIsDrawnLineByLine) {
    const float L = font_->GetLineHeight();
    gl_->BeginFrame(0, 0, 0);
    EngFontPrepareForDrawing(1);
    float widest = 0, used = 0;
    int lines = 0;
    char shown = 0;
    // The 1 after the text asks for drawing; the wrapping tests, which have no context, pass 0 and
    // only measure.
    font_->DrawMultilineText(20, 20, 600, 400, 0, 0, "11\n22", 1, 0, &widest, &used, &lines, &shown);
    EngFontRestoreAfterDrawing();
    EXPECT_EQ(lines, 2);
    // Something lit on each line's band, nothing below the second.
    auto band_lit = [&](float top_y, float bottom_y) {
        for (int y = (int)top_y; y < (int)bottom_y; y++)
            for (int x = 20; x < 20 + (int)widest + 2; x++)
                if (Lit(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(band_lit(20, 20 + L));
    EXPECT_TRUE(band_lit(20 + L, 20 + 2 * L));
    // The first 4 pixels under the second line are skipped as slack for its lower edge.
    EXPECT_FALSE(band_lit(20 + 2 * L + 4, 20 + 4 * L));
    gl_->EndFrame();
}

TEST_F(EngFontDrawTest, DrawToTextureMarksTheTarget) {
    EngTexture target;
    ASSERT_TRUE(target.CreateEmptyTexture(128, 64, 1));
    // No text mode is prepared here: DrawToTexture is called on its own, outside a frame.
    ASSERT_TRUE(font_->DrawToTexture(&target, (char*)"11", 64, 32, 1, 1, 0));
    EngTextureGetPixelDataInfo info;
    ASSERT_TRUE(target.PrepareToGetPixelData(&info));
    int lit = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 128; x++) {
            unsigned char r = 0;
            // Null pointers leave out the channels that are not wanted.
            target.GetPixelData(&info, x, y, &r, nullptr, nullptr, nullptr);
            if (r > 100) lit++;
        }
    // Ends the access begun by PrepareToGetPixelData, after the last pixel is read.
    target.RestoreAfterGettingPixelData(&info);
    EXPECT_GT(lit, 20);
}

}  // namespace
