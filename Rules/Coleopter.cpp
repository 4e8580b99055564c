// Coleopter: two decks; the eight aces start the foundations and one card
// each starts eight tableaus. Runs in suit move onto any card one rank
// higher; a foundation, built up in suit, is fed only from the tableau
// beneath it. The deck turns one card at a time onto the waste, once.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

void GenClass::ColeopterSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 16, 1, 1.0f);
    SetDealSetupFunc(&GenClass::ColeopterSetupDeal);
    SetSelectionFunc(&GenClass::ColeopterSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    SetFoundationCustomRuleFunc(&GenClass::ColeopterCustomRule);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 2;
    v->drop_rule[GEN_KIND_TABLEAU] = 6;
    v->pickup_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_FOUNDATION] = 14;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    v->tableau_show_space = 1;

    Gen* t = &gen_current;
    const float w = card_width, h = card_height, top = table_top_edge;
    StdSetNTableausPosition(8, GameLayoutsGetCurGameXVar(0) * w, top - 1.8f * h, GameLayoutsGetCurGameXVar(1) * w, 1);
    StdSetNFoundationsPosition(8, 13, t->tableaus[0].pos.x, top - 0.7f * h, GameLayoutsGetCurGameXVar(2) * w, 0, 0, 1,
                               1);
    StdSetDeckPos(t->tableaus[0].pos.x - GameLayoutsGetCurGameXVar(3) * w, t->foundations[0].pos.y, 1, 0);
    StdSetWastePos(t->deck.pos.x, t->tableaus[0].pos.y, 1, 1);
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// The aces of hearts, spades, diamonds and clubs, twice, are brought to the
// top of the deck and go to foundations 0-7; the next eight cards start the
// tableaus.
char GenClass::ColeopterSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    GenPile* deck = &gen_current.deck;
    int top = deck->num_cards - 1;
    for (int k = 0; k < 8 && top - k > 0; k++) {
        int suit = k % 4;
        for (int i = 0; i < top - k; i++) {
            if (deck->cards[i].suit != suit || GetCardRank(&deck->cards[i], 0) != CARDS_RANK_ACE) continue;
            CardsSwapCards(&deck->cards[i], &deck->cards[top - k], 0);
            break;
        }
    }
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) {
        int place = k < 8 ? GEN_PLACE_FOUNDATION + k : GEN_PLACE_TABLEAU + (k - 8) % 8;
        OpenPlan(k, place, 1);
    }
    return 1;
}

char GenClass::ColeopterSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    GamesMoveNCardsFromDeckToWaste(1, &GenClass::StdAutoplay, 0.6f);
    return 1;
}

// A foundation takes the next card of its suit from the tableau of the same
// number only. The autoplay asks with nothing held and names the tableau as
// the source place.
char GenClass::ColeopterCustomRule(int place, int source_place, char is_drop, int suit, int rank, char mode)
{
    int f = place - GEN_PLACE_FOUNDATION;
    if (!is_drop || f < 0 || f >= gen_current.vars.num_foundations) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Call (%d,%d,[%d,%d])", place, is_drop, suit, rank);
        return 0;
    }
    GenPile* p = &gen_current.foundations[f];
    if (p->num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Empty Foundation [%d]", f);
        return 0;
    }
    int held = GetSelNumCards(mode == 0 ? 0 : 1);
    if (mode == 0 && held == 0) held = 1;
    if (held != 1 || source_place - GEN_PLACE_TABLEAU != f) return 0;
    Card* top = p->GetTopCard();
    return suit == top->suit && rank == GetCardRank(top, 0) + 1;
}
