// Pictures on controls and the pie chart: borders and parts of a picture,
// the values a pie accepts, its bound variable and the shape of its fans.
#include "Engine/Render/EngTexture.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Every test starts from a fresh screen named Main whose window is w. Pie() puts a 100 by 100 pie
// on it, so a test that wants one calls it first.
class PicturePieTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
    }
    MWinButton* Pie() {
        return w->AddButton("Pie", MWIN_BUTTON_PIE, MWIN_TEXBUT_NONE, nullptr, 100, 100, 100, 100);
    }
    MWinWindow* w = nullptr;
};

TEST_F(PicturePieTest, BordersAreTakenFromTheSizeWhenTheyAreSet) {
    // The button is 200 wide at x 100, so a border of 10 percent is 20 units: the target starts at
    // 120 and is 200 - 40 = 160 wide. The vertical borders are 0, which leaves the height at 80.
    // Widened to 300, it keeps the 20 units on each side and gives 260, where 10 percent taken
    // afresh would give 240.
    MWinButton* b = Push(w, "Picture", 100, 100, 200, 80);
    EngTexture texture;
    b->PictureAttachTextureToButton(&texture, 0);
    EXPECT_TRUE(log.Contains("Warning: texture is not loaded"));
    EXPECT_EQ(3, b->GetPicture()->mode);
    b->PictureSetBorders(10, 0, 10, 0);
    Dimension t = b->PictureTarget();
    EXPECT_FLOAT_EQ(120, t.x);
    EXPECT_FLOAT_EQ(160, t.w);
    EXPECT_FLOAT_EQ(80, t.h);
    b->SetPos(100, 100, 300, 80);  // the borders keep their width
    t = b->PictureTarget();
    EXPECT_FLOAT_EQ(260, t.w);
    // A part needs a loaded texture.
    EXPECT_EQ(0, b->PictureSetTextureCoordinates(0, 0, 0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("Texture Not Ok"));
    EXPECT_EQ(0, b->PictureAttachTextureToButton(nullptr, 0));
    EXPECT_EQ(0, b->GetPicture()->mode);
    EXPECT_EQ(0, b->PictureAttachPictureToButton(nullptr, 1));
    EXPECT_TRUE(log.Contains("No picture"));
}

TEST_F(PicturePieTest, OutOfRangeValuesAreIgnoredAndBoundValuesClamped) {
    MWinButton* pie = Pie();
    EXPECT_FLOAT_EQ(0.5f, pie->GetPie()->value);
    EXPECT_FLOAT_EQ(0.8f, pie->GetPie()->value_colour.r);
    struct Case {
        float value, maximum;
        float expected_value, expected_maximum;
    } cases[] = {{0.25f, 1, 0.25f, 1}, {2, 1, 0.25f, 1}, {0, 0, 0.25f, 1}, {-1, 1, 0.25f, 1}, {3, 4, 3, 4}};
    // The order of the rows matters. The three refused pairs must leave the 0.25 and 1 stored by
    // the first row. The last row shows that 3 of 4 is kept as given, not reduced to a fraction.
    for (const Case& c : cases) {
        pie->PieSetValuesFloat(c.value, c.maximum);
        EXPECT_FLOAT_EQ(c.expected_value, pie->GetPie()->value) << c.value << "/" << c.maximum;
        EXPECT_FLOAT_EQ(c.expected_maximum, pie->GetPie()->maximum) << c.value << "/" << c.maximum;
    }
    pie->PieSetValuesFloat(0.5f, 1);
    // Registering reads the variable at once, so -3 already shows as 0 without an update call. A
    // bound value is clamped where PieSetValuesFloat would ignore it.
    float v = -3;
    pie->PieRegisterFloatVariable(&v, 1);
    EXPECT_FLOAT_EQ(0, pie->GetPie()->value);
    v = 5;
    pie->PieUpdateFromRegisteredVariable(0);
    EXPECT_FLOAT_EQ(1, pie->GetPie()->value);
    v = 0.2f;
    // The second argument scales the variable: 0.2 * 2 = 0.4.
    pie->PieRegisterFloatVariable(&v, 2);
    EXPECT_FLOAT_EQ(0.4f, pie->GetPie()->value);
    // A colour whose first component is -1 keeps what it had, here the red of 0.8; the second
    // triple replaces the rest colour.
    pie->PieSetColours(-1, 0, 0, 0, 0, 1, -1, 0, 0);
    EXPECT_FLOAT_EQ(0.8f, pie->GetPie()->value_colour.r);
    EXPECT_FLOAT_EQ(1, pie->GetPie()->rest_colour.b);
}

TEST(PieFanTest, AHalfSectorSweepsFromTheLeftOverTheTopToTheRight) {
    const float cx = 150, cy = 150, r = 50;
    struct Case {
        int k;
        float x, y;
    } cases[] = {{0, 100, 150}, {32, 150, 100}, {64, 200, 150}};
    for (const Case& c : cases) {
        // Corners run from k = 0 to 64, so 32 is the middle of the sweep. Y grows downwards, which
        // puts the top at 150 - 50 = 100.
        const Vector2d p = MWinButton::PiePoint(cx, cy, r, r, 0.5f, c.k);
        EXPECT_NEAR(c.x, p.x, 1e-3) << c.k;
        EXPECT_NEAR(c.y, p.y, 1e-3) << c.k;
    }
    // Every corner of the half sector lies on or above the centre line.
    for (int k = 0; k <= 64; k++) EXPECT_LE(MWinButton::PiePoint(cx, cy, r, r, 0.5f, k).y, cy + 1e-3) << k;
}

}  // namespace
