// The standard deal plans: where each card of the deal pile goes and
// whether it lands face up.
#include "Rules/GenClassInternal.h"

bool GenDealPlanAllowed(Gen* g)
{
    int n = g->deal.cards.num_cards;
    return g->set_up && g->deal.cards.cards && n >= 1 && n <= g->deck.num_cards && n <= g->deal.cards.max_cards &&
           n <= GEN_MAX_CARDS;
}

namespace {

// Moves the round robin on by one tableau. In a triangle each pass starts one
// tableau further in (s); a triangle holds n(n+1)/2 cards, beyond that it
// starts over.
void NextTableau(int* t, int* s, int n, bool triangle, bool reverse)
{
    if (!reverse) {
        if (++*t < n) return;
        *t = triangle ? (*s)++ : 0;
        if (*t >= n) {
            *t = 0;
            *s = 1;
        }
    } else {
        if (--*t >= 0) return;
        *t = triangle ? (*s)-- : n - 1;
        if (*t < 0) {
            *t = n - 1;
            *s = n - 2;
        }
    }
}

}  // namespace

char GenClass::StdDealToTableaus(int, int, char) { return StdDoDealToTableaus(0); }

char GenClass::StdDealToTableausReverse(int, int, char) { return StdDoDealToTableaus(1); }

char GenClass::StdDoDealToTableaus(char reverse)
{
    Gen* g = &gen_current;
    int n = g->vars.num_tableaus;
    if (!GenDealPlanAllowed(g) || n < 1) return 0;
    Deal* d = &g->deal;
    Card* cards = d->cards.cards;
    int count = d->cards.num_cards;
    int k = 0;
    if (d->first_to_foundation) {
        d->places[0] = GEN_PLACE_FOUNDATION;
        cards[0].face_up = 1;
        k = 1;
    }
    bool triangle = d->mode == 3;
    EngUInt8 face = d->mode == 1 ? 1 : 0;
    int t = reverse ? n - 1 : 0;
    int s = reverse ? n - 2 : 1;
    for (; k < count; k++) {
        d->places[k] = GEN_PLACE_TABLEAU + t;
        cards[k].face_up = face;
        NextTableau(&t, &s, n, triangle, reverse);
    }
    return 1;
}

char GenClass::StdDealToFans(int, int, char)
{
    Gen* g = &gen_current;
    int m = g->vars.num_fans;
    if (!GenDealPlanAllowed(g) || m < 1) return 0;
    Deal* d = &g->deal;
    EngUInt8 face = d->mode == 1 ? 1 : 0;
    for (int k = 0; k < d->cards.num_cards; k++) {
        d->places[k] = GEN_PLACE_FAN + (k % m);
        d->cards.cards[k].face_up = face;
    }
    return 1;
}
