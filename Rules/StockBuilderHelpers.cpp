// The click on the deck that the stock-building solitaires share: it turns
// cards onto the waste or brings the waste back.
#include "Rules/GenClassInternal.h"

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
