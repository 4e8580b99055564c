// Standard gaps and positions of the table, and the small random tilt and
// gap jitter of the cards.
#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngRandom.h"
#include "Rules/GenClassInternal.h"

namespace {

const float kDegToRad = 0.017453292f;

// Walks max_cards slots rather than num_cards, so slots above the pile's present top are visited
// too. A pile with no card array is skipped.
template <typename F>
void ForEachSlot(CardGroup* g, F f)
{
    if (!g->cards) return;
    for (int i = 0; i < g->max_cards; i++) f(&g->cards[i]);
}

}  // namespace

// The values from here on derive from the card size and table extents, so they go stale if those
// change until this runs again.
void GenClass::SetPos()
{
    StdSetPos();
    const float w = card_width, h = card_height;
    std_fan_gap = w / 5.0f;
    std_tableau_up_gap = h / 2.9f;
    std_tableau_down_gap = h / 12.0f;
    std_reserve_gap = h / 20.0f;
    std_held_z = -6.0f * card_thickness;
    // With a half width of 100 and a card width of 10 this gives 2.5 - 103 + 5 = -95.5, and
    // std_right_x mirrors it to 95.5.
    std_left_x = 2.5f - 1.03f * table_half_width + w / 2.0f;
    std_inner_left_x = 3.5f - 1.03f * table_half_width + w / 2.0f;
    std_right_x = -std_left_x;
    std_inner_right_x = -std_inner_left_x;
    std_high_y = table_half_height - 2.0f;
    std_upper_y = table_half_height - 3.0f;
    std_bottom_y = -table_half_height;
    std_low_y = 2.5f - table_half_height;
    std_top_row_y = table_top_edge - h / 2.9f - h / 2.0f;
    // Reads std_top_row_y, so it must follow that line. With a top edge of 50 and h = 29 the top
    // row is at 50 - 10 - 14.5 = 25.5 and this row at 25.5 - 43.5 = -18.
    std_tableau_row_y = std_top_row_y - 1.5f * h;
    std_narrow_gap = 0.015f * w;
    std_small_gap = 0.03f * w;
    std_wide_gap = 0.06f * w;
}

// Returns radians. Any level other than 0, 1 or 2 gets the 3 degree scale, which a fan widens to
// 3.6.
float GenClass::CalcZRot(char fan)
{
    int level = host->UserCardTiltLevel();
    if (level == 0) return 0;
    float maximum = level == 1 ? 1.0f : level == 2 ? 2.0f : 3.0f;
    float r = EngMiscRandFloat(maximum, 1);
    if (fan) r *= 1.2f;
    return r * kDegToRad;
}

// Each call draws fresh angles, and level 0 sets them back to zero.
void GenClass::UpdateAllZRots()
{
    Gen* g = &gen_current;
    if (!g->set_up) return;
    auto tilt = [this](CardGroup* pile, char fan) {
        ForEachSlot(pile, [this, fan](Card* c) {
            c->rot.z = CalcZRot(fan);
            c->UpdateMatrix();
        });
    };
    tilt(&g->deck, 0);
    tilt(&g->waste, 0);
    for (auto& p : g->cells) tilt(&p, 0);
    for (auto& p : g->foundations) tilt(&p, 0);
    for (auto& p : g->tableaus) tilt(&p, 0);
    for (auto& p : g->fans) tilt(&p, 1);
    for (auto& p : g->reserves) tilt(&p, 0);
}

// With keep_layout set, only the gap multipliers change and the cards stay where they lie.
void GenClass::UpdateAllSpacings(char keep_layout)
{
    int level = host->UserCardGapJitterLevel();
    float strength = level == 0 ? 0.0f : level == 1 ? 0.1f : level == 2 ? 0.2f : 0.3f;
    if (Cards* cards = GetCards()) cards->SetCardAlignRandomGapMults(strength, strength);
    Gen* g = &gen_current;
    if (keep_layout || !g->set_up) return;
    // Must precede the relayout below, which places the cards.
    ForEachPile(g, [](CardGroup* p) { ForEachSlot(p, [](Card* c) { c->InitRandomAligments(); }); });
    auto relayout = [](CardGroup* p) {
        if (p->cards) p->RefreshAlignment(0, 0, 0, 0, 0, 0);
    };
    relayout(&g->deck);
    relayout(&g->waste);
    for (auto& p : g->cells) relayout(&p);
    for (auto& p : g->tableaus) relayout(&p);
    for (auto& p : g->fans) relayout(&p);
    for (auto& p : g->reserves) relayout(&p);
}

void GenClass::SetTableausMaxHeight(float height)
{
    Gen* g = &gen_current;
    // Covers unused tableaus as well, while UpdateVars below runs just for those in play.
    for (int i = 0; i < GEN_MAX_TABLEAUS; i++) {
        g->tableaus[i].max_height = height;
        if (g->tableaus[i].cards) g->tableaus[i].RefreshAlignment(0, 0, 0, 0, 0, 0);
    }
    for (int i = 0; i < g->vars.num_tableaus && i < GEN_MAX_TABLEAUS; i++) g->tableaus[i].UpdateVars(1);
}

// Card positions are relative to their pile: a pile at x = 10 with card i at 4 gives 14. The first
// card, a stacked reserve or an index past the array yields the pile's own coordinate.
float GenClass::GetReserveCardPos(int reserve, int i)
{
    Gen* g = &gen_current;
    if (reserve < 0 || reserve >= GEN_MAX_RESERVES) return 0;
    CardGroup* r = &g->reserves[reserve];
    bool down = g->vars.reserve_spread_down != 0;
    float base = down ? r->pos.y : r->pos.x;
    if (g->vars.reserves_stacked || i < 1 || r->num_cards < 1 || !r->cards || i >= r->max_cards) return base;
    return base + (down ? r->cards[i].pos.y : r->cards[i].pos.x);
}
