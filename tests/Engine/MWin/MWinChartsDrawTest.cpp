// A table, a graph and a colour picker drawn under Xvfb in the generic skin
// and read back at their places; the picker's gradients also from their
// textures.
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinGraph.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/Render/EngTexture.h"
#include "MWinGLTestSupport.h"

namespace {

using vtest::Rgba;

const ENG_CHAR* Cell(int row, int column, MWinTabPanel*) {
    static std::string text;
    text = row < 0 ? "Name" : column == 0 ? "Player " + std::to_string(row) : std::to_string(row * 37 % 100);
    return text.c_str();
}

// Cell (row 2, column 1) and every row past the data get a red back; the
// callback is asked for rows past the data too and answers them.
const ColourRGBA kRed = {1, 0, 0, 1};
int asked_past_data = 0;
const ColourRGBA* RedCell(int row, int column, char* slot, MWinTabPanel* t) {
    *slot = MWIN_STD_TEX_WHITE;
    if (row >= t->GetNumRows()) asked_past_data++;
    return row == 2 && column == 1 ? &kRed : nullptr;
}

class ChartsDrawTest : public mwintest::GLToolkitTest {
protected:
    static bool Reddish(Rgba p) { return p.r > 60 && p.r > p.g + 40 && p.r > p.b + 40; }
    static bool Grey(Rgba p, int level) { return vtest::Near(p, {(uint8_t)level, (uint8_t)level, (uint8_t)level, 255}, 6); }
    // Bright pixels (text) in a block.
    int Bright(int x, int y, int w, int h) {
        int n = 0;
        for (const Rgba& p : gl->ReadPixels(x, y, w, h)) n += p.r > 200 && p.g > 200 && p.b > 200;
        return n;
    }
};

TEST_F(ChartsDrawTest, TableDrawsTitlesCellsBackgroundsAndSidebar) {
    MWinTabPanel* t = main_window->AddTabPanel("Scores", MWIN_TEXBUT_DEFAULT, 40, 40, 360, 200);
    ASSERT_EQ(1, t->SetEntryCallback(20, 2, 5, Cell));
    t->SetPreferences(1, 1, 1, 1, 0, 1, 30);
    t->SetEntryBgColourCallback(RedCell);
    t->SetTextColour(1, 1, 1, 1);
    t->SetMainSortColumn(1, 0, 0);
    ASSERT_TRUE(t->IsSidebarShown());
    Frame();
    Dimension cell;
    ASSERT_EQ(1, t->GetEntryDisplayedArea(2, 1, &cell));
    EXPECT_TRUE(Reddish(gl->ReadPixel((int)(cell.x + 4), (int)(cell.y + 3))));
    ASSERT_EQ(1, t->GetEntryDisplayedArea(2, 0, &cell));
    EXPECT_FALSE(Reddish(gl->ReadPixel((int)(cell.x + 4), (int)(cell.y + 3))));
    // Every visible row and the title have text in their first column.
    EXPECT_GT(Bright((int)cell.x, 40, (int)cell.w, 30), 5);
    for (int r = 0; r < 5; r++) {
        ASSERT_EQ(1, t->GetEntryDisplayedArea(r, 0, &cell));
        EXPECT_GT(Bright((int)cell.x, (int)cell.y, (int)cell.w, (int)cell.h), 5) << r;
    }
    // The sidebar stands right of the rows, where no cell is drawn.
    const Dimension* side = t->GetSidebar()->GetActualArea();
    const Dimension* rows = t->GetRowsArea();
    EXPECT_GE(side->x, rows->x + rows->w - 1);
    const Rgba thumb = gl->ReadPixel((int)(side->x + side->w / 2), (int)(side->y + 4));
    EXPECT_FALSE(vtest::Near(thumb, gl->ReadPixel((int)(rows->x + 4), (int)(rows->y + 3)), 10));
    // Scrolled half a row, the rows move up by half a row.
    asked_past_data = 0;
    t->GetSidebar()->SetPosDouble(14.5, 1, 0, 0);
    gl->EndFrame();
    Frame();
    EXPECT_GT(asked_past_data, 0);
    ASSERT_EQ(1, t->GetEntryDisplayedArea(15, 0, &cell));
    EXPECT_NEAR(rows->y + 0.5f * t->GetRowHeight(), cell.y, 0.01f);
    gl->EndFrame();
}

TEST_F(ChartsDrawTest, AreaGraphFillsUnderTheValues) {
    MWinGraph* g = main_window->AddGraph("Week", MWIN_TEXBUT_NONE, 100, 100, 400, 200);
    g->SetStyle(MWIN_GRAPH_AREA, 1, MWIN_GRAPH_END_MARKS, 0, 6, 2, 2, 10, 0);
    g->SetColours(0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0, 0, 1);
    ASSERT_EQ(1, g->SetMarks(0, 7, 8, 0, 100, 2));
    const double values[8] = {50, 50, 50, 50, 100, 100, 10, 10};
    for (int i = 0; i < 8; i++) g->SetMarkValue(i, values[i]);
    ASSERT_EQ(14u, g->GetDataList()->GetNumTriangles());
    Frame();
    // Plot 100..500 x 100..300; values fill from the axis at 298 upwards.
    auto blue = [](Rgba p) { return p.b > 200 && p.r < 40 && p.g < 40; };
    EXPECT_TRUE(blue(gl->ReadPixel(150, 250)));   // under 50
    EXPECT_FALSE(blue(gl->ReadPixel(150, 150)));  // above 50
    EXPECT_TRUE(blue(gl->ReadPixel(350, 120)));   // under 100
    EXPECT_TRUE(blue(gl->ReadPixel(480, 290)));   // under 10
    EXPECT_FALSE(blue(gl->ReadPixel(480, 260)));
    // The axes are grey: the vertical one at x 100..102, the horizontal at y 298..300.
    EXPECT_TRUE(Grey(gl->ReadPixel(101, 200), 153));
    EXPECT_TRUE(Grey(gl->ReadPixel(300, 299), 153));
    // End ticks reach 10 below the horizontal axis, none in between.
    EXPECT_TRUE(Grey(gl->ReadPixel(101, 305), 153));
    EXPECT_FALSE(Grey(gl->ReadPixel(300, 305), 153));
    gl->EndFrame();
}

TEST_F(ChartsDrawTest, ColourPickerDrawsItsGradientsAndUploadsOnlyChanges) {
    MWinColour* p = main_window->AddColour("Light", MWIN_TEXBUT_NONE, nullptr, 100, 100, 256, 64);
    p->Set(1, 0, 0, 0);
    Frame();
    gl->EndFrame();
    Frame();
    EXPECT_EQ(3, p->GetUploads());
    // Bar 0 (100..356 x 100..120) shows the hue table: red at its left, blue
    // a third of the way, green two thirds; the bar's thumb sits at its right.
    // Bar 2 (144..164) runs from black to the colour.
    const Dimension* bar0 = p->GetBar(0)->GetActualArea();
    const int y0 = (int)(bar0->y + bar0->h / 2);
    auto x_of = [&](int entry) { return (int)(bar0->x + bar0->w * (entry + 0.5f) / 256); };
    const Rgba red = gl->ReadPixel(x_of(10), y0), blue = gl->ReadPixel(x_of(95), y0),
               green = gl->ReadPixel(x_of(170), y0);
    EXPECT_TRUE(red.r > 150 && red.g < 80 && red.b < 120) << (int)red.r << " " << (int)red.g << " " << (int)red.b;
    EXPECT_TRUE(blue.b > 150 && blue.r < 80) << (int)blue.r << " " << (int)blue.g << " " << (int)blue.b;
    EXPECT_TRUE(green.g > 150 && green.r < 80) << (int)green.r << " " << (int)green.g << " " << (int)green.b;
    const Dimension* bar2 = p->GetBar(2)->GetActualArea();
    const int y2 = (int)(bar2->y + bar2->h / 2);
    const Rgba dark = gl->ReadPixel((int)bar2->x + 8, y2), bright = gl->ReadPixel((int)(bar2->x + bar2->w * 0.8f), y2);
    EXPECT_LT(dark.r, 40);
    EXPECT_GT(bright.r, 150);
    EXPECT_LT(bright.g, 80);
    // The border column at the bar's left edge is black.
    EXPECT_LT(gl->ReadPixel((int)bar0->x, y0).r, 30);
    gl->EndFrame();
    p->Set(0, 0, 1, 0);
    Frame();
    EXPECT_EQ(6, p->GetUploads());
    EXPECT_GT(gl->ReadPixel((int)(bar2->x + bar2->w * 0.8f), y2).b, 150);
    gl->EndFrame();
}

// What the picker hands to its shared textures, read back from them: each
// gradient has a border of the border colour, the hue bar holds the table and
// the brightness bar the colour fading from black.
TEST_F(ChartsDrawTest, ColourPickerGradientsHaveBordersOfTheBorderColour) {
    mwin->Settings()->picker_border_colour = {0, 0, 1};
    MWinColour* p = main_window->AddColour("Light", MWIN_TEXBUT_NONE, nullptr, 100, 100, 256, 64);
    p->Set(1, 0, 0, 0);
    Frame();
    gl->EndFrame();
    auto is_border = [](const unsigned char* px) { return px[0] == 0 && px[1] == 0 && px[2] == 255; };
    for (int bar = 0; bar < 3; bar++) {
        SCOPED_TRACE(bar);
        EngTexture* tex = mwin->GetTextures()->colour_bars[bar];
        ASSERT_NE(nullptr, tex);
        ASSERT_EQ(MWIN_COLOUR_BAR_W, tex->GetWidth());
        ASSERT_EQ(3, tex->GetNumChannels());
        EngTextureGetPixelDataInfo info;
        ASSERT_TRUE(tex->PrepareToGetPixelData(&info));
        const unsigned char* pixels = tex->GetPixelDataBuffer(&info);
        ASSERT_NE(nullptr, pixels);
        auto at = [&](int x, int y) { return pixels + ((size_t)y * MWIN_COLOUR_BAR_W + (size_t)x) * 3; };
        for (int x : {0, 1, 254, 255}) EXPECT_TRUE(is_border(at(x, 16))) << x;
        for (int y : {0, 1, 30, 31}) EXPECT_TRUE(is_border(at(128, y))) << y;
        EXPECT_FALSE(is_border(at(200, 2)));
        if (bar == 0) {
            EXPECT_EQ(0, at(100, 16)[0]);
            EXPECT_EQ((int)(15.0f / 42 * 255), at(100, 16)[1]);
        }
        if (bar == 2) {
            EXPECT_EQ(51, at(51, 16)[0]);
            EXPECT_EQ(0, at(51, 16)[1]);
        }
        tex->RestoreAfterGettingPixelData(&info);
    }
}

}  // namespace
