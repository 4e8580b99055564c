// NewYork: the first card dealt starts foundation 0 and sets the base rank
// of all eight, ranks wrap round the corner, eight tableaus get one card
// each from right to left, and the player plays from the face-up deck to
// the tableaus, the foundations or three reserves. A tableau card never goes
// into an empty tableau, and the reserves take deck cards only.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

void GenClass::NewYorkSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->ranks_wrap = 1;
    SetAttrs(104, 9, 1, 0.5f);
    SetDealSetupFunc(&GenClass::StdDealToTableausReverse);
    t->deal.first_to_foundation = 1;
    SetPreDoDealFunc(&GenClass::GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc);
    SetSelectionFunc(&GenClass::NewYorkSelection);
    SetConfirmDropSelectionFunc(&GenClass::NewYorkConfirmDropSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    SetTableauSpaceCustomRuleFunc(&GenClass::NewYorkTableauSpaceCustomCB);
    SetPickupAndDropCustomRuleFunc(&GenClass::NewYorkPickupAndDropCustomRuleCB);
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->pickup_rule[GEN_KIND_DECK] = 0;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 20;
    v->drop_rule[GEN_KIND_RESERVE] = 21;
    v->drop_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;

    const float w = card_width, h = card_height;
    StdSetNFoundationsPosition(8, 13, -w * GameLayoutsGetCurGameXVar(0), std_top_row_y, 0.05f * w, 0.0f, 0, 1, 0);
    v->tableau_show_space = 1;
    StdSetNTableausPosition(8, t->foundations[0].pos.x, std_tableau_row_y, 0.05f * w, 0);
    StdSetDeckPos(t->foundations[7].pos.x + GameLayoutsGetCurGameXVar(1) * w,
                  std_tableau_row_y + GameLayoutsGetCurGameYVar(0) * h, 2, 1);
    StdSetupReserve(1, 0, 1, 1, 0);
    StdSetNReservesPosition(3, t->deck.pos.x, t->deck.pos.y - 1.1f * h, 0.0f, GameLayoutsGetCurGameYVar(1) * h, 0);
    v->quick_move_preset = 5;
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

char GenClass::NewYorkSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_DECK)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (button == 0 && !pressed && GetHeldCount() > 0)
        return StdSelectionDrop(button, pressed, mode, GEN_PLACE_RESERVE, 0);
    return 0;
}

// Only a card taken from the deck may go onto a reserve.
char GenClass::NewYorkConfirmDropSelection(int place, char mode)
{
    if (GetGroupSetFromPlace(place) != GEN_PLACE_RESERVE) return 1;
    return GetSelPlace(mode == 2) == GEN_PLACE_DECK;
}

// An empty tableau takes a single card from the deck or a reserve, never
// one from another tableau or a foundation.
char GenClass::NewYorkTableauSpaceCustomCB(int place, int source_place, char, int, int, char mode)
{
    int t = place - GEN_PLACE_TABLEAU;
    if (t < 0 || t >= gen_current.vars.num_tableaus || gen_current.tableaus[t].num_cards != 0 ||
        GetSelNumCards(mode == 2) != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    int set = GetGroupSetFromPlace(source_place);
    return set == GEN_PLACE_DECK || set == GEN_PLACE_RESERVE;
}

// A reserve holding cards takes one more card from the deck, whatever it is.
char GenClass::NewYorkPickupAndDropCustomRuleCB(int, int, char is_drop, int, int, int, int, char mode)
{
    if (!is_drop) return 1;
    return GetSelNumCards(mode == 2) == 1 && GetSelPlace(mode == 2) == GEN_PLACE_DECK;
}
