// Poker's hand values drawn on a real device: each label's text lands in
// its own box beside a row or under a column, and the total of a finished
// game changes colour from frame to frame while the labels keep theirs.
#include <cmath>

#include "TableDrawFixture.h"

namespace {

// Half sizes of the boxes around a label's and the total's centre, in
// table units: room for two digits and their shadow at the font scales the layout gives.
const float kLabelX = 3.5f, kLabelY = 4.0f, kTotalX = 14.0f, kTotalY = 10.0f;

struct Box {
    float x, y;  // table point of the text's centre
};

class PokerDrawTest : public TableDrawFixture {
protected:
    void SetUp() override
    {
        TableDrawFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        t->Deal("POSQ", 4);
        for (int n = 0; n < 25; n++) ASSERT_TRUE(t->Drag(400, -1, 600 + n));
        ASSERT_TRUE(t->Live()->game_over);
        GenClass* g = t->gen.get();
        // The labels' table points: the font's y runs down the table.
        for (int i = 0; i < 5; i++) boxes.push_back(Box{g->poker_x_vals[i], g->poker_y_main});
        for (int k = 0; k < 5; k++) boxes.push_back(Box{g->poker_x_main, g->poker_y_vals[k]});
        total = Box{g->poker_x_main - g->GameLayoutsGetCurGameXVar(3) * card_width,
                    g->poker_y_vals[2] - g->GameLayoutsGetCurGameYVar(6) * card_height};
    }

    // Pixels changed from `before` within the half sizes of a box's centre.
    int Changed(const std::vector<vtest::Rgba>& before, const Box& b, float hx, float hy)
    {
        int n = 0;
        for (int i = 0; i < kWidth * kHeight; i++) {
            float x = ox + (i % kWidth) / sx, y = oy + (i / kWidth) / sy;
            if (std::fabs(x - b.x) <= hx && std::fabs(y - b.y) <= hy && !vtest::Near(pixels[i], before[i], 8)) n++;
        }
        return n;
    }

    std::vector<Box> boxes;
    Box total{0, 0};
};

TEST_F(PokerDrawTest, EveryLabelIsWrittenInItsBox)
{
    // Without the font nothing is written: the plain table of cards.
    t->host->font = nullptr;
    Draw();
    std::vector<vtest::Rgba> plain = pixels;
    t->host->font = &font;
    Draw();
    KeepFrame("PokerSquare");
    for (size_t b = 0; b < boxes.size(); b++) {
        ASSERT_TRUE(InFrame(boxes[b].x, boxes[b].y)) << "label " << b;
        const char* text = b < 5 ? t->gen->poker_x_score_strs[b] : t->gen->poker_y_score_strs[b - 5];
        EXPECT_GT(Changed(plain, boxes[b], kLabelX, kLabelY), 10) << "label " << b << " (" << text << ")";
    }
    EXPECT_GT(Changed(plain, total, kTotalX, kTotalY), 20) << "the total";
}

TEST_F(PokerDrawTest, TheTotalPulsesOnceTheGameIsOver)
{
    Draw();
    std::vector<vtest::Rgba> first = pixels;
    for (int i = 0; i < 20; i++) Draw();
    EXPECT_GT(Changed(first, total, kTotalX, kTotalY), 10);
    for (const Box& b : boxes) EXPECT_EQ(0, Changed(first, b, kLabelX, kLabelY)) << "labels keep their colour";
}

}  // namespace
