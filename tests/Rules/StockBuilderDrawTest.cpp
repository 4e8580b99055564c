// Each stock-building row dealt and drawn under Xvfb: the first card of
// every pile that holds cards shows inside the frame, and the frame is kept
// as a screenshot named after the row.
#include "TableDrawFixture.h"

namespace {

class StockBuilderDrawTest : public TableDrawFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StockBuilderDrawTest, FirstCardsShowOnTheTable)
{
    const char* code = GetParam();
    t->Deal(code, 1);
    Draw();
    Gen* g = t->Live();
    const GenVars& v = g->vars;
    std::vector<int> places{400, 500};
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; i < v.num_reserves; i++) places.push_back(600 + i);
    for (int p : places) {
        CardGroup* pile = t->Pile(p);
        if (!pile || pile->num_cards == 0) continue;
        float x = pile->pos.x + pile->cards[0].pos.x, y = pile->pos.y + pile->cards[0].pos.y;
        EXPECT_TRUE(InFrame(x, y)) << "place " << p;
        EXPECT_FALSE(Table(At(x, y))) << "place " << p << " shows no card";
    }
    EXPECT_TRUE(KeepFrame(t->gen->GetGameFilename(-1)));
}

INSTANTIATE_TEST_SUITE_P(Rows, StockBuilderDrawTest,
                         ::testing::Values("CANF", "FOTH", "FOTE", "STRE", "NUTE", "WAMO", "HARP", "GARG", "STEP",
                                           "AGBE", "AGSO", "QOIT", "BLBR", "KING", "NEYO", "TWEN"));

}  // namespace
