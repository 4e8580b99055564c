// A dealt Klondike table drawn on a real device under Xvfb and read back:
// cards show where the piles are, the table shows between them, and the
// number of cards left is written on the deck.
#include <cmath>

#include "TableDrawFixture.h"

namespace {

class TableDrawTest : public TableDrawFixture {
protected:
    void SetUp() override
    {
        TableDrawFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        t->Deal("KLON", 5);
    }
};

TEST_F(TableDrawTest, CardsWhereThePilesAreAndTheTableBetween)
{
    Draw();
    for (int i = 0; i < 7; i++) {
        play::Point p = t->CardPoint(200 + i, -1);
        EXPECT_FALSE(Table(At(p.x, p.y))) << "tableau " << i;
    }
    CardGroup* deck = t->Pile(400);
    EXPECT_FALSE(Table(At(deck->pos.x, deck->pos.y))) << "deck";
    CardGroup* waste = t->Pile(500);
    EXPECT_FALSE(Table(At(waste->pos.x, waste->pos.y))) << "the empty waste shows its space picture";
    for (int i = 0; i < 4; i++) {
        CardGroup* f = t->Pile(10 + i);
        EXPECT_FALSE(Table(At(f->pos.x, f->pos.y))) << "foundation " << i << " shows its space picture";
    }
    EXPECT_TRUE(Table(At(0, -25))) << "below the tableaus";
    play::Point gap = t->CardPoint(200, -1);
    EXPECT_TRUE(Table(At(gap.x, gap.y - t->host->cards->card_h))) << "under the first tableau's only card";
}

// An emptied tableau shows the tableau's space picture, not the table.
TEST_F(TableDrawTest, EmptyTableauShowsItsSpacePicture)
{
    CardGroup* tableau = t->Pile(203);
    ASSERT_TRUE(tableau->RemoveAllCards());
    Draw();
    EXPECT_FALSE(Table(At(tableau->pos.x, tableau->pos.y)));
    EXPECT_EQ(&sol->tableau_space, tableau->space_tex);
}

TEST_F(TableDrawTest, TheDeckShowsHowManyCardsAreLeft)
{
    Draw();
    std::vector<vtest::Rgba> without = pixels;
    t->host->show_deck_count = 1;
    Draw();
    EXPECT_STREQ("24", t->gen->deck_count_text);
    CardGroup* deck = t->Pile(400);
    // The card's rectangle and the edge pixels around it.
    float hw = t->host->cards->half_w + 0.5f, hh = t->host->cards->half_h + 0.5f;
    int inside = 0, outside = 0;
    for (int i = 0; i < 640 * 480; i++) {
        if (vtest::Near(pixels[i], without[i], 8)) continue;
        float x = ox + (i % 640) / sx, y = oy + (i / 640) / sy;
        bool on_deck = std::fabs(x - deck->pos.x) <= hw && std::fabs(y - deck->pos.y) <= hh;
        (on_deck ? inside : outside)++;
    }
    EXPECT_GT(inside, 20) << "the digits are written on the deck";
    EXPECT_EQ(0, outside);
}

}  // namespace
