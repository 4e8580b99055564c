#include "TableLayoutCheck.h"

#include <cmath>
#include <vector>

namespace table_layout {

namespace {

struct Rect {
    int place;
    float x, y;
};

std::vector<Rect> FirstCards(play::Table& t)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<Rect> out;
    auto add = [&](int place, CardGroup* p) { out.push_back(Rect{place, p->pos.x, p->pos.y}); };
    for (int i = 0; i < v.num_foundations; i++) add(10 + i, &g->foundations[i]);
    for (int i = 0; i < v.num_cells; i++) add(100 + i, &g->cells[i]);
    for (int i = 0; i < v.num_tableaus; i++) add(200 + i, &g->tableaus[i]);
    for (int i = 0; i < v.num_fans; i++) add(300 + i, &g->fans[i]);
    // Reserves out of use are neither drawn nor pressed (Gaps' hidden aces).
    for (int i = 0; v.reserves_in_use && i < v.num_reserves; i++) add(600 + i, &g->reserves[i]);
    // A deck in use 2 draws no space picture: it shows only while it holds
    // cards (Spider's does; other rows' are empty after the deal).
    if (v.deck_in_use == 1 || (v.deck_in_use == 2 && g->deck.num_cards > 0)) add(400, &g->deck);
    if (v.waste_in_use == 1) add(500, &g->waste);
    return out;
}

}  // namespace

void ExpectFirstCardsApart(play::Table& t, const char* code, const OverlapAllowed& allowed)
{
    GenClass* gen = t.gen.get();
    float hw = t.host->cards->half_w, hh = t.host->cards->half_h;
    std::vector<Rect> cards = FirstCards(t);
    for (size_t i = 0; i < cards.size(); i++) {
        const Rect& a = cards[i];
        EXPECT_TRUE(std::fabs(a.x) + hw <= gen->table_half_width && a.y - hh >= -gen->table_half_height &&
                    a.y + hh <= gen->table_top_edge)
            << code << " place " << a.place << " at " << a.x << ", " << a.y << " leaves the table";
        for (size_t j = i + 1; j < cards.size(); j++) {
            const Rect& b = cards[j];
            if (allowed && allowed(t, a.place, b.place)) continue;
            // Touching piles (SpiderTripleDeck's row of foundations) do not overlap.
            const float touch = 1e-3f;
            EXPECT_FALSE(std::fabs(a.x - b.x) < 2 * hw - touch && std::fabs(a.y - b.y) < 2 * hh - touch)
                << code << ": places " << a.place << " and " << b.place << " overlap";
        }
    }
}

}  // namespace table_layout
