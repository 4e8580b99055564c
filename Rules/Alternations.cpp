// Alternations, Interchange and Unlimited: two decks, 49 cards dealt to
// seven tableaus in rows alternately face up and face down; the deck turns
// one card at a time onto the waste. Alternations builds down in alternate
// colours, the other two in suit; only Unlimited turns the waste over
// again, as often as the player likes.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::AlternationsSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 49, 0, 1.0f);
    int build = current_game == m_ALTE ? 1 : 2;
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = static_cast<EngUInt8>(build);
    v->drop_rule[GEN_KIND_TABLEAU] = static_cast<EngUInt8>(build);
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    SetDealSetupFunc(&GenClass::AlternationsDeal);
    SetSelectionFunc(&GenClass::AlternationsSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    v->tableau_show_space = 1;

    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSetNFoundationsPosition(8, 13, 0, std_top_row_y, 0.1f * w, 0, 1, 1, 1);
    StdSetNTableausPosition(7, -0.5f * w, t->foundations[0].pos.y - 1.5f * h, 0.1f * w, 1);
    StdSetDeckPos(t->tableaus[6].pos.x + 1.3f * w, t->tableaus[0].pos.y - 0.3f * h, 1, 0);
    StdSetWastePos(t->deck.pos.x, t->deck.pos.y - 1.2f * h, 1, 1);
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// Rows of seven from tableau 0: even rows face up, odd rows face down.
char GenClass::AlternationsDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) OpenPlan(k, GEN_PLACE_TABLEAU + k % 7, (k / 7) % 2 == 0);
    return 1;
}

char GenClass::AlternationsSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (gen_current.deck.num_cards > 0) {
        GamesMoveNCardsFromDeckToWaste(1, &GenClass::StdAutoplay, 0.6f);
        return 1;
    }
    if (current_game != m_UNLI) return 0;
    GamesMoveWasteToDeck();
    return 1;
}
