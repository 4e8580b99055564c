// Pieces the stock-building solitaires share: the checks before a deal plan
// is written, one planned card, and the click on the deck that turns cards
// onto the waste or brings the waste back.
#include "Rules/GenClassInternal.h"

char GenClass::StockDealPlanReady()
{
    Gen* g = &gen_current;
    int n = g->deal.cards.num_cards;
    return g->set_up && g->deal.cards.cards && n >= 1 && n <= g->deck.num_cards && n <= g->deal.cards.max_cards &&
           n <= GEN_MAX_CARDS;
}

void GenClass::StockPlanFaceUp(int k, int place)
{
    Deal* d = &gen_current.deal;
    d->places[k] = place;
    d->cards.cards[k].face_up = 1;
}

// A released click on the deck with nothing held: turn up to `turn` cards
// onto the waste, or, with the deck empty, bring the waste back when
// `redeal` is set. The click is used (1) whether or not anything moved.
char GenClass::StockDeckClick(int button, int pressed, char mode, int turn, char redeal, GenCallback cb, float speed)
{
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (gen_current.deck.num_cards > 0)
        GamesMoveNCardsFromDeckToWaste(turn, cb, speed);
    else if (redeal)
        GamesMoveWasteToDeck();
    return 1;
}
