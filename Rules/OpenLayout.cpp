// Small pieces the open-layout families share: the cards of a deal plan in
// the order they are dealt, and rows of fans placed by the Setup itself.
#include "Cards/Cards.h"
#include "Rules/GenClassInternal.h"

Card* GenClass::OpenDealCard(int k)
{
    GenPile* deck = &gen_current.deck;
    int i = deck->num_cards - 1 - k;
    return i >= 0 && i < deck->num_cards ? &deck->cards[i] : nullptr;
}

void GenClass::OpenPlan(int k, int place, char face_up)
{
    Deal* deal = &gen_current.deal;
    deal->places[k] = place;
    if (deal->cards.cards) deal->cards.cards[k].face_up = static_cast<EngUInt8>(face_up);
}

// n fans spread rightward with the standard gaps, each limited to
// max_width (0: no limit); the Setup places them afterwards.
void GenClass::OpenSetupFans(int n, float max_width, char show_space)
{
    StdSetNFansPosition(n, 1, 0.0f, 0.0f, 0.0f, 2, show_space);
    gen_current.vars.fan_width_limit = max_width;
    for (int i = 0; i < n && i < GEN_MAX_FANS; i++) gen_current.fans[i].max_width = max_width;
}
