// The new player's name asked for on a real device, left alone: only the
// field's caret blinks. The first blink keeps the screen, each later one
// draws only the caret's rectangle, and every frame shown is the same,
// pixel for pixel, as the same moment drawn whole. A key typed draws the
// whole screen again.
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngStillFrame.h"
#include "GLTestWindow.h"
#include "Game/CaretRedraw.h"
#include "Game/Game.h"
#include "GameWindowFixture.h"
#include "Game/ScreenIds.h"

namespace {

struct WindowSize {
    int w, h;
};
const double kTick = 1.0 / 70;

// At 640 x 480 a unit is a pixel; at 1280 x 720 a unit is 1.5 pixels, and
// half of the caret's edges fall on a pixel's middle.
class CaretRedrawTest : public gametest::GameWindowFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    const int kW = GetParam().w, kH = GetParam().h;

    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        ASSERT_TRUE(StartTheGameInAWindow(kW, kH, 0));
        eng_main_frames_per_second = (float)kTick;
        game->GetMWin()->GotoScreen(SCREEN_USER_NEW);
        eng_main_current_time += 10.0;
        for (int i = 0; i < 70; i++) TickAndDraw();
        field = game->GetMWin()->PopupGetTextEdit();
        ASSERT_NE(nullptr, field) << "the name is asked for";
        ASSERT_TRUE(field->IsTextBeingEditing());
    }
    // A tick, and the frame it asks for drawn and shown as power saving
    // does: 1 when a frame was drawn.
    bool TickAndDraw() {
        eng_main_current_time += kTick;
        game->Tick();
        if (!game->PictureMoves()) return false;
        game->Render();
        gl->Device()->SwapBuffers();
        return true;
    }
    // The pixels where the picture shown differs from the same moment
    // drawn whole, and the first one.
    int DifferFromWhole(std::string* first) {
        const std::vector<vtest::Rgba> parts = gl->ReadPixels(0, 0, kW, kH);
        if (!eng_main_device->BeginRendering()) return -1;
        game->RenderMWinOn();
        const std::vector<vtest::Rgba> whole = gl->ReadPixels(0, 0, kW, kH);
        eng_main_device->EndRendering();
        return vtest::CountDifferingPixels(parts, whole, kW, first);
    }

    MWinButton* field = nullptr;
};

TEST_P(CaretRedrawTest, TheBlinkingCaretAloneIsDrawnAndShowsWhatAWholeFrameShows) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    CaretRedraw* caret = game->GetCaretRedraw();
    int frames = 0, parts = 0, shown_on = 0;
    for (int ticks = 0; ticks < 70 * 3; ticks++) {
        if (!TickAndDraw()) continue;
        frames++;
        if (caret->LastFrame() == CaretRedraw::FRAME_PART) {
            parts++;
            const EngPixelRect& r = caret->LastRect();
            EXPECT_LT(r.w * r.h, 20 * kH) << "frame " << frames << ": only the caret's rectangle";
            EngPixelRect window;
            window.w = kW, window.h = kH;
            EXPECT_TRUE(caret->KeptHolds(r) && !caret->KeptHolds(window)) << "frame " << frames << ": only it is kept";
        }
        shown_on += field->TextEditIsCursorVisible();
        std::string first;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "frame " << frames << ", first at " << first;
    }
    // A blink every 0.3 s: a frame each, all but the first in part, the
    // caret shown at every other one.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_GE(parts, frames - 1);
    EXPECT_GE(shown_on, frames / 2 - 1);

    // A letter typed is drawn whole, then the blinks are drawn in part again.
    EXPECT_TRUE(game->InputCB(ENG_INPUT_CHARACTER, 'A', 0));
    ASSERT_TRUE(TickAndDraw());
    EXPECT_EQ(CaretRedraw::FRAME_WHOLE, caret->LastFrame());
    int later_parts = 0;
    for (int ticks = 0; ticks < 70; ticks++) {
        if (!TickAndDraw()) continue;
        later_parts += caret->LastFrame() == CaretRedraw::FRAME_PART;
        std::string first;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "first at " << first;
    }
    EXPECT_GE(later_parts, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaretRedrawTest, ::testing::Values(WindowSize{640, 480}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
