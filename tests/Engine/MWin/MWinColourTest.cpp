// Colour pickers without a device: the hue table, colours to positions and
// back, the bound variable with its multiplier and offset, and a drag of the
// hue bar reported through the picker (the gradients are read back from
// their textures in the charts' drawing tests).
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

void Record(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<int>*>(user)->push_back(info->colour_flag);
}

class ColourTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        p = w->AddColour("Light", MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 256, 64);
        p->SetCallback(Record, 0, 0, &reports, 1);
    }
    void ExpectColour(float r, float g, float b) {
        EXPECT_NEAR(r, p->GetColour()->r, 1e-4);
        EXPECT_NEAR(g, p->GetColour()->g, 1e-4);
        EXPECT_NEAR(b, p->GetColour()->b, 1e-4);
    }
    MWinWindow* w = nullptr;
    MWinColour* p = nullptr;
    std::vector<int> reports;
};

TEST_F(ColourTest, HueTableRunsRoundTheColours) {
    const ColourRGB* t = mwin->GetHueTable();
    const struct {
        int i;
        ColourRGB c;
    } cases[] = {{0, {1, 0, 0}},   {42, {1, 0, 1}},   {43, {1, 0, 1}},    {84, {0, 0, 1}},
                 {85, {0, 0, 1}},  {127, {0, 1, 1}},  {128, {0, 1, 1}},   {170, {0, 1, 0}},
                 {171, {0, 1, 0}}, {212, {41.0f / 42, 1, 0}},  {213, {1, 1, 0}},   {255, {1, 0, 0}},
                 {64, {1 - 21.0f / 41, 0, 1}}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.c.r, t[c.i].r, 1e-5) << c.i;
        EXPECT_NEAR(c.c.g, t[c.i].g, 1e-5) << c.i;
        EXPECT_NEAR(c.c.b, t[c.i].b, 1e-5) << c.i;
    }
}

TEST_F(ColourTest, ColoursBecomePositionsAndBack) {
    ExpectColour(0, 0, 0);  // a new picker is black
    p->Set(1, 0, 0, 0);
    EXPECT_FLOAT_EQ(255, p->GetHue());
    EXPECT_FLOAT_EQ(1, p->GetSaturation());
    EXPECT_FLOAT_EQ(1, p->GetBrightness());
    ExpectColour(1, 0, 0);
    EXPECT_FLOAT_EQ(255, p->GetBar(0)->GetPosFloat());
    p->Set(0.5f, 0.5f, 0.5f, 0);
    EXPECT_FLOAT_EQ(255, p->GetHue());  // a grey keeps the hue
    EXPECT_FLOAT_EQ(0, p->GetSaturation());
    EXPECT_FLOAT_EQ(0.5f, p->GetBrightness());
    ExpectColour(0.5f, 0.5f, 0.5f);
    p->Set(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(0, p->GetBrightness());
    EXPECT_FLOAT_EQ(255, p->GetHue());  // black keeps hue and saturation
    // The colour is the one the positions give: the hue is a table entry.
    p->Set(0, 0.5f, 1, 1);
    ExpectColour(0, 0.5f, 1);
    EXPECT_EQ((std::vector<int>{0}), reports);
    p->Set(1.5f, 0, 0, 1);
    EXPECT_TRUE(log.Contains("invalid col R:1.500000 G:0.000000 B:0.000000 (ID: Light)"));
    ExpectColour(0, 0.5f, 1);
    p->Set(nullptr, 0);
    ExpectColour(1, 1, 1);
}

TEST_F(ColourTest, BoundVariableUsesMultiplierAndOffset) {
    ColourRGB light = {2, 2, 2};
    p->RegisterVariableMult(&light, 2, 0);
    ExpectColour(1, 1, 1);
    EXPECT_FLOAT_EQ(2, light.r);
    EXPECT_FLOAT_EQ(2, light.b);
    ColourRGB shade = {0.1f + 0.5f * 0.8f, 0.1f, 0.1f};
    p->RegisterVariableMult(&shade, 0.8f, 0.1f);
    ExpectColour(0.5f, 0, 0);
    float r = 0;
    p->Get(&r, nullptr, nullptr);
    EXPECT_NEAR(0.5f, r, 1e-5);
    // The player's change reaches the variable.
    p->GetBar(2)->SetPosDouble(1, 0, 0, 1);
    EXPECT_NEAR(0.9f, shade.r, 1e-5);
    EXPECT_EQ(1u, reports.size());
    p->RegisterVariableMult(nullptr, 1, 0);
    EXPECT_TRUE(log.Contains("Var not set"));
}

TEST_F(ColourTest, DraggingTheHueBarReportsWhileDragging) {
    MWinHorzScrollbar* hue = p->GetBar(0);
    const Dimension* a = hue->GetActualArea();
    const float thumb = mwin->GetLayoutSettings(0)->F(25);
    const float y = a->y + a->h / 2;
    // The first move activates the picker, the next the bar under the pointer.
    Move(hue->GetScreenXPos() + thumb / 2, y);
    Move(hue->GetScreenXPos() + thumb / 2, y);
    Press();
    ASSERT_TRUE(hue->IsDragging());
    Move(a->x + a->w / 2, y);
    EXPECT_GT(p->GetHue(), 100);
    EXPECT_EQ(0, p->GetColour()->r);  // saturation and brightness still 0
    Release();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(1, reports.front());
    EXPECT_EQ(0, reports.back());
}

}  // namespace
