// The dealt tables of the Spider and clock families and of MissMilligan,
// RougeEtNoir, Coleopter, Giant, the Alternations family and Martha: the
// first card of every pile that shows (holding cards or drawing its space)
// lies on the table, and no two overlap.
#include <cstdio>

#include "PlayHarness.h"

using play::Table;

namespace {

const char* const kRows[] = {"SPID", "SP3S", "SP2S", "SP1S", "SPTD", "SPTT", "SPT3", "SPT2",
                             "SPT1", "SCOR", "SPCO", "SCTD", "SPTR", "CLOC", "GRCL", "MIMI",
                             "RENO", "COLE", "GIAN", "ALTE", "INCH", "UNLI", "MART"};

// Edges of one card in table coordinates: x0 to x1 from left to right, y0 to y1 from bottom to
// top.
struct Box {
    int place;
    float x0, y0, x1, y1;
};

std::vector<Box> FirstCards(Table& t)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<int> places;
    if (v.deck_in_use) places.push_back(400);
    if (v.waste_in_use) places.push_back(500);
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_cells; i++) places.push_back(100 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; i < v.num_fans; i++) places.push_back(300 + i);
    for (int i = 0; i < v.num_reserves; i++) places.push_back(600 + i);
    float hw = card_width / 2, hh = card_height / 2;
    std::vector<Box> out;
    for (int p : places) {
        CardGroup* pile = t.Pile(p);
        // An empty pile that draws no space shows nothing, so its position is not tested.
        if (pile->num_cards == 0 && !pile->show_space) continue;
        float x = pile->pos.x, y = pile->pos.y;
        if (pile->num_cards > 0) {
            // Card positions are relative to their pile, and both are centers: a pile at x 10 with
            // its first card at 0.5 gives a center of 10.5, and the box reaches half a card to
            // each side.
            x += pile->cards[0].pos.x;
            y += pile->cards[0].pos.y;
        }
        out.push_back(Box{p, x - hw, y - hh, x + hw, y + hh});
    }
    return out;
}

TEST(SpiderClockLayout, FirstCardsLieOnTheTableApart)
{
    const float eps = 1e-3f;
    for (const char* code : kRows) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 2);
        GenClass* gen = t.gen.get();
        std::vector<Box> boxes = FirstCards(t);
        ASSERT_FALSE(boxes.empty());
        for (const Box& b : boxes) {
            // The top limit is table_top_edge and not the half height used at the bottom. Unlike
            // the overlap test, this one has no tolerance.
            EXPECT_TRUE(b.x0 >= -gen->table_half_width && b.x1 <= gen->table_half_width &&
                        b.y0 >= -gen->table_half_height && b.y1 <= gen->table_top_edge)
                << "place " << b.place << " at (" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
        }
        for (size_t i = 0; i < boxes.size(); i++)
            for (size_t j = i + 1; j < boxes.size(); j++) {
                const Box &a = boxes[i], &b = boxes[j];
                // Two boxes are apart when one lies wholly beside, above or below the other. The
                // tolerance lets edges touch: x from 0 to 2 and from 2 to 4 passes, since 2 <=
                // 2.001, but an overlap of 0.01 in both directions fails.
                bool apart = a.x1 <= b.x0 + eps || b.x1 <= a.x0 + eps || a.y1 <= b.y0 + eps || b.y1 <= a.y0 + eps;
                EXPECT_TRUE(apart) << "places " << a.place << " and " << b.place << " overlap";
            }
    }
}

}  // namespace
