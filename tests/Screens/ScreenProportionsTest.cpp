// The screens are laid out in a 640 x 480 space that keeps its proportions in
// a window of any shape: drawn at the one scale that fits it whole, in the
// window's middle, and a click where a control is drawn reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "GLTestWindow.h"
#include "ProgramStartFixture.h"
#include "Screens/MainCC.h"

namespace {

struct Shape {
    int w, h;
    const char* name;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << " x " << s.h; }

class ScreenProportionsTest : public screentest::ProgramStartTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_TRUE(WithWindow(GetParam().w, GetParam().h));
        ProgramStartTest::SetUp();
    }
    // Where a point of the 640 x 480 space belongs in the window.
    static void Expected(float vx, float vy, float* px, float* py) {
        const float w = (float)GetParam().w, h = (float)GetParam().h;
        const float s = std::min(w / 640, h / 480);
        *px = (w - 640 * s) / 2 + vx * s;
        *py = (h - 480 * s) / 2 + vy * s;
    }
    // A click of the first button at a window pixel, as the window passes it on.
    void ClickAt(float px, float py) {
        game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)px, (EngInputParm2)py);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        game->Tick();
    }
    std::vector<vtest::Rgba> Frame() {
        gl->BeginFrame(0, 0, 0);
        game->Render();
        std::vector<vtest::Rgba> pixels = gl->ReadPixels(0, 0, GetParam().w, GetParam().h);
        gl->EndFrame();
        return pixels;
    }
    MWinButton* Control(const char* id) { return game->GetMWin()->GetButtonFromIDs("Main", "MainWin", id, 0); }
};

// The statistics are chosen with a click at the middle of their tab as it is
// drawn, and their pie is drawn round, where the 640 x 480 space puts it.
TEST_P(ScreenProportionsTest, TheStatisticsTabIsClickedWhereDrawnAndItsPieIsRound) {
    MWinButton* type = Control("Type");
    ASSERT_NE(nullptr, type);
    ASSERT_GT(type->ChoiceGetNumItems(), MAIN_PANEL_STATS);
    ASSERT_NE(MAIN_PANEL_STATS, Info().main_panel);
    const Dimension& t = *type->GetActualArea();
    float item_x = t.x;
    for (int k = 0; k < MAIN_PANEL_STATS; k++) item_x += type->ChoiceGetItemWidth(k);
    float px = 0, py = 0;
    Expected(item_x + type->ChoiceGetItemWidth(MAIN_PANEL_STATS) / 2, t.y + t.h / 2, &px, &py);
    ClickAt(px, py);
    ASSERT_EQ(MAIN_PANEL_STATS, Info().main_panel) << "the click at the tab as drawn missed it";

    // The pie as drawn: the pixels that change when it is hidden.
    MWinButton* pie = Control("WonLostPie");
    ASSERT_NE(nullptr, pie);
    ASSERT_TRUE(pie->IsShown());
    const std::vector<vtest::Rgba> with = Frame();
    pie->Hide();
    const std::vector<vtest::Rgba> without = Frame();
    pie->Show(1);
    int left = GetParam().w, right = -1, top = GetParam().h, bottom = -1;
    for (int y = 0; y < GetParam().h; y++)
        for (int x = 0; x < GetParam().w; x++) {
            const vtest::Rgba& a = with[(size_t)y * GetParam().w + x];
            const vtest::Rgba& b = without[(size_t)y * GetParam().w + x];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "no pie drawn";
    const int across = right - left + 1, down = bottom - top + 1;
    EXPECT_LE(std::abs(across - down), 2) << "the pie is " << across << " x " << down;
    const Dimension& a = *pie->GetActualArea();
    float cx = 0, cy = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Expected(a.x + a.w / 2, a.y + a.h / 2, &cx, &cy);
    Expected(a.x, a.y, &x0, &y0);
    Expected(a.x + a.w, a.y + a.h, &x1, &y1);
    EXPECT_NEAR(cx, (left + right + 1) / 2.0f, 2.0f);
    EXPECT_NEAR(cy, (top + bottom + 1) / 2.0f, 2.0f);
    EXPECT_NEAR(std::min(x1 - x0, y1 - y0), (float)down, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenProportionsTest,
                         ::testing::Values(Shape{1280, 720, "Wide"}, Shape{600, 720, "Tall"}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
