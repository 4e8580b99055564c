// Graphs without a device: marks validation, values cropped into the range,
// the tick offsets of both axes (more vertical ticks than values included),
// the grid lines and their labels, and the texts around the axes.
#include "Engine/MWin/MWinGraph.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// GoogleTest builds a new fixture for each test, so marks, texts and line settings made in one
// test cannot reach the next. The fixture deletes neither pointer itself.
class GraphTest : public ToolkitTest {
protected:
    // The base set-up has to run first, since the screen and then the graph are built on the
    // toolkit. The graph of 400 x 200 at 100, 100 less 10 on each side gives the plot box that the
    // expected positions are worked out from.
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        g = w->AddGraph("Stats", MWIN_TEXBUT_NONE, 100, 100, 400, 200);
        g->SetStyle(MWIN_GRAPH_AREA, 1, MWIN_GRAPH_END_MARKS, 10, 6, 2, 2, 10, 0);
    }
    // Switches labelled grid lines on, then sets marks from 0 to top. A failed ASSERT_EQ here only
    // leaves this helper, not the calling test.
    void Lines(double top, int format) {
        MWinGraphVerticalLinesInfo info = {};
        info.on = 1;
        info.line_thickness = 1;
        info.labels_on = 1;
        info.label_format = format;
        g->SetVerticalLinesSettings(&info);
        ASSERT_EQ(1, g->SetMarks(0, 7, 8, 0, top, 2));
    }
    MWinWindow* w = nullptr;
    MWinGraph* g = nullptr;
};

TEST_F(GraphTest, MarksAreValidated) {
    const struct {
        MWinGraphStyle style;
        double x_min, x_max;
        int x_count;
        double y_min, y_max;
        int y_count;
        char ok;
        int kept_count;
    } cases[] = {
        {MWIN_GRAPH_AREA, 0, 7, 8, 0, 100, 2, 1, 8},
        {MWIN_GRAPH_AREA, 0, 7, 1, 0, 100, 2, 0, 0},  // a line needs two values
        {MWIN_GRAPH_BLOCKS, 0, 7, 1, 0, 100, 1, 1, 1},
        {MWIN_GRAPH_LINE, 0, 7, 8, 0, 100, 1, 0, 0},
        {MWIN_GRAPH_LINE, 8, 7, 8, 0, 100, 2, 0, 0},
        {MWIN_GRAPH_LINE, 0, 7, 8, 100, 0, 2, 0, 0},
        {MWIN_GRAPH_LINE, 7, 7, 8, 0, 100, 2, 1, 2},  // an empty x range keeps the minimum count
    };
    // Each case starts from Reset, so a refused SetMarks shows a count of 0 and not one kept from
    // the case before.
    for (const auto& c : cases) {
        g->Reset();
        g->SetStyle(c.style, -1, (MWinGraphDrawMarksType)-1, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(c.ok, g->SetMarks(c.x_min, c.x_max, c.x_count, c.y_min, c.y_max, c.y_count))
            << c.style << " " << c.x_count;
        EXPECT_EQ(c.kept_count, g->GetXCount()) << c.style << " " << c.x_count;
    }
    // Checked once after the loop, so it does not tell which refused case wrote the message.
    EXPECT_TRUE(log.Contains("Invalid Parameters"));
}

TEST_F(GraphTest, ValuesAreCroppedIntoTheRange) {
    EXPECT_EQ(0, g->SetMarkValue(0, 5));
    EXPECT_TRUE(log.Contains("Marks not setup"));
    ASSERT_EQ(1, g->SetMarks(0, 7, 8, 0, 100, 2));
    // A value out of range still counts as set and returns 1, with 140 stored as 100; a mark
    // number outside 0 to 7 returns 0.
    EXPECT_EQ(1, g->SetMarkValue(3, 140));
    EXPECT_TRUE(log.Contains("Warning - Invalid vert val 140.000000 - cropping"));
    EXPECT_EQ(100, g->GetVertMarkValue(3));
    EXPECT_EQ(1, g->SetMarkValue(4, -3));
    EXPECT_EQ(0, g->GetVertMarkValue(4));
    EXPECT_EQ(0, g->SetMarkValue(8, 1));
    EXPECT_TRUE(log.Contains("Invalid horz mark num 8"));
}

TEST_F(GraphTest, TickOffsetsSpanThePlot) {
    // Plot box 110..490 x 110..290 with ticks of 2.
    ASSERT_EQ(1, g->SetMarks(0, 7, 8, 0, 100, 2));
    // Ticks are placed by their centres, half a tick inside the box: 110 + 1 and 490 - 1 leave a
    // span of 378 for seven steps.
    EXPECT_NEAR(111, g->GetMark(0)->x, 1e-4);
    EXPECT_NEAR(489, g->GetMark(7)->x, 1e-4);
    EXPECT_NEAR(111 + 378.0 / 7 * 3, g->GetMark(3)->x, 1e-4);
    EXPECT_NEAR(289, g->GetMark(0)->y, 1e-4);
    EXPECT_NEAR(111, g->GetMark(1)->y, 1e-4);
    // More vertical ticks than values get records of their own.
    ASSERT_EQ(1, g->SetMarks(0, 2, 3, 0, 100, 11));
    ASSERT_NE(nullptr, g->GetMark(10));
    EXPECT_NEAR(111, g->GetMark(10)->y, 1e-4);
    // Eleven ticks make ten steps over the height of 178, so tick 1 lies 17.8 above the bottom
    // one; y grows downwards.
    EXPECT_NEAR(289 - 17.8, g->GetMark(1)->y, 1e-4);
    // Blocks have one more vertical tick than values.
    g->SetStyle(MWIN_GRAPH_BLOCKS, -1, (MWinGraphDrawMarksType)-1, -1, -1, -1, -1, -1, -1);
    // Four blocks have five edges 378 / 4 = 94.5 apart, so record 4 is the right edge: 111 + 4 *
    // 94.5 = 489.
    ASSERT_EQ(1, g->SetMarks(0, 4, 4, 0, 100, 2));
    EXPECT_NEAR(489, g->GetMark(4)->x, 1e-4);
}

TEST_F(GraphTest, GridLinesFollowTheRange) {
    const struct {
        double top;
        int format;
        std::vector<std::string> labels;
    } cases[] = {
        {100, 0, {"10", "20", "30", "40", "50", "60", "70", "80", "90"}},
        {3600, 0, {"1000", "2000", "3000"}},
        {1, 2, {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90"}},
        {0.001, 2, {}},
        {25, 0, {"10", "20"}},
    };
    // The cases share one graph without a Reset, so each call must also drop the lines of the case
    // before: nine lines for 1, then none for 0.001, where the first step of 0.1 is already above
    // the top.
    for (const auto& c : cases) {
        Lines(c.top, c.format);
        ASSERT_EQ((int)c.labels.size(), g->GetNumLines()) << c.top;
        for (size_t i = 0; i < c.labels.size(); i++) {
            EXPECT_EQ(c.labels[i], g->GetLine((int)i)->label) << c.top;
            // Plot height 178 from the bottom tick's centre at 289.
            const double v = (i + 1) * (c.top > 1000 ? 1000 : c.top > 20 ? 10 : 0.1);
            // With a top of 25 the line for 10 lies at 289 - 10 / 25 * 178 = 217.8. Neither 0 nor
            // the top itself gets a line.
            EXPECT_NEAR(289 - v / c.top * 178, g->GetLine((int)i)->y, 1e-3) << c.top;
        }
    }
    g->SetVerticalLinesSettings(nullptr);
    EXPECT_EQ(0, g->GetNumLines());
}

TEST_F(GraphTest, TextsSitAroundTheAxes) {
    ASSERT_EQ(1, g->SetMarks(0, 7, 8, 0, 100, 2));
    // A single null text reads back as an empty string, while four nulls, as at the end of this
    // test, make GetText return null.
    g->SetTexts("100", "0", "1 May", nullptr);
    EXPECT_STREQ("1 May", g->GetText(2));
    EXPECT_STREQ("", g->GetText(3));
    const char long_text[] = "a text of more than thirty-one letters";
    g->SetTexts(long_text, nullptr, nullptr, nullptr);
    EXPECT_EQ(31u, std::strlen(g->GetText(0)));
    EXPECT_FLOAT_EQ(110 - 10 - 3, g->GetTextPos(0)->x);
    EXPECT_FLOAT_EQ(288, g->GetTextPos(1)->y);
    EXPECT_FLOAT_EQ(290 + 13, g->GetTextPos(3)->y);
    g->SetTexts(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, g->GetText(0));
}

}  // namespace
