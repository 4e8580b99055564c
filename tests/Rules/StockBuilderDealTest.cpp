// The stock-building solitaires as dealt: every row's table equals the deal
// model for several deal numbers, every pile's first card lies on the table
// without covering another's, and Twenty's deal never reports a fault.
#include "LogCapture.h"
#include "PlayHarness.h"
#include "StockBuilderPlans.h"

using play::Table;

namespace {

const char* const kRows[] = {"CANF", "FOTH", "FOTE", "STRE", "NUTE", "WAMO", "HARP", "GARG",
                             "STEP", "AGBE", "AGSO", "QOIT", "BLBR", "KING", "NEYO", "TWEN"};

TEST(StockBuilderDeal, EveryRowDealsAsTheModel)
{
    for (const char* code : kRows)
        for (unsigned int seed : {1u, 77u, 40213u}) {
            SCOPED_TRACE(std::string(code) + " deal " + std::to_string(seed));
            Table t;
            t.Deal(code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, stock_plans::DealFor(code, seed)));
            EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("dealt"));
            for (const std::string& line : vtest::LogCapture::Lines())
                if (line.find("Deal ") == std::string::npos) {  // each deal names itself
                    EXPECT_NE(std::string::npos, line.find("Games not available")) << line;
                }
        }
}

struct Box {
    int place;
    float x0, y0, x1, y1;
};

// The rectangle of each pile's first card, for every pile in use.
std::vector<Box> FirstCardBoxes(Table& t)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<int> places;
    if (v.deck_in_use) places.push_back(400);
    if (v.waste_in_use) places.push_back(500);
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; v.reserves_in_use && i < v.num_reserves; i++) places.push_back(600 + i);
    float hw = t.host->cards->half_w, hh = t.host->cards->half_h;
    std::vector<Box> boxes;
    for (int p : places) {
        CardGroup* pile = t.Pile(p);
        boxes.push_back(Box{p, pile->pos.x - hw, pile->pos.y - hh, pile->pos.x + hw, pile->pos.y + hh});
    }
    return boxes;
}

TEST(StockBuilderDeal, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kRows) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 1);
        GenClass* gen = t.gen.get();
        std::vector<Box> boxes = FirstCardBoxes(t);
        for (const Box& b : boxes) {
            EXPECT_GE(b.x0, -gen->table_half_width) << "place " << b.place;
            EXPECT_LE(b.x1, gen->table_half_width) << "place " << b.place;
            EXPECT_GE(b.y0, -gen->table_half_height) << "place " << b.place;
            EXPECT_LE(b.y1, gen->table_top_edge) << "place " << b.place;
        }
        for (size_t i = 0; i < boxes.size(); i++)
            for (size_t j = i + 1; j < boxes.size(); j++) {
                const Box &a = boxes[i], &b = boxes[j];
                // Touching edges are fine: some rows stand side by side without gaps.
                const float e = 1e-3f;
                bool apart = a.x1 <= b.x0 + e || b.x1 <= a.x0 + e || a.y1 <= b.y0 + e || b.y1 <= a.y0 + e;
                EXPECT_TRUE(apart) << "places " << a.place << " and " << b.place << " overlap";
            }
    }
}

// Two decks always hold an ace and a king of every suit below the top
// eight cards, so the gathering never falls short.
TEST(StockBuilderDeal, TwentyNeverReportsAnInternalError)
{
    for (unsigned int seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        Table t;
        t.Deal("TWEN", seed * 7919u);
        EXPECT_FALSE(vtest::LogCapture::Contains("Internal Error"));
        for (int f = 0; f < 8; f++) {
            CardGroup* g = t.Pile(10 + f);
            ASSERT_EQ(1, g->num_cards) << "foundation " << f;
            EXPECT_EQ(f < 4 ? CARDS_RANK_ACE : CARDS_RANK_KING, g->cards[0].rank) << "foundation " << f;
            EXPECT_EQ(f % 4, g->cards[0].suit) << "foundation " << f;
        }
        for (int r = 0; r < 20; r++) EXPECT_EQ(1, t.Count(600 + r)) << "reserve " << r;
    }
}

}  // namespace
