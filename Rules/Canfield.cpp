// Canfield: thirteen face-up reserve cards, four tableaus built down in
// alternate colours, four foundations starting from the rank of the first
// card dealt, and a deck turned three at a time with unlimited redeals.
// An emptied tableau is refilled from the reserve while the reserve lasts.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::CanfieldSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 18, 0, 1.0f);
    SetDealSetupFunc(&GenClass::CanfieldSetupDeal);
    SetPreDoDealFunc(&GenClass::GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc);
    SetSelectionFunc(&GenClass::CanfieldSelection);
    SetAutoplayFunc(&GenClass::CanfieldAutoplay);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    CanfieldPlacePiles();
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// Every position is a layout number in table units, not card sizes.
void GenClass::CanfieldPlacePiles()
{
    Gen* t = &gen_current;
    float x0 = GameLayoutsGetCurGameXVar(0), x1 = GameLayoutsGetCurGameXVar(1), x2 = GameLayoutsGetCurGameXVar(2);
    float y0 = GameLayoutsGetCurGameYVar(0), y1 = GameLayoutsGetCurGameYVar(1);
    StdSetNFoundationsPosition(4, 13, x0, y0, x1, 0.0f, 0, 1, 0);
    t->vars.tableau_show_space = 1;
    StdSetNTableausPosition(4, x0, y1, x1, 0);
    StdSetDeckPos(x2, y0, 1, 0);
    t->deck.anim_flag = 1;
    StdSetWastePos(x2 - card_width - x1, y0, 1, 1);
    StdSetupReserve(1, 1, 0, 0, 0);
    StdSetSingleReservePos(x2, y1);
}

// Card 0 starts foundation 0 (its rank is the base), cards 1-4 go one to
// each tableau and the other thirteen to the reserve, all face up.
char GenClass::CanfieldSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) {
        int place = k == 0 ? GEN_PLACE_FOUNDATION : k <= 4 ? GEN_PLACE_TABLEAU + (k - 1) : GEN_PLACE_RESERVE;
        OpenPlan(k, place, 1);
    }
    return 1;
}

char GenClass::CanfieldSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    return StockDeckClick(button, pressed, mode, 3, 1, &GenClass::StdAutoplay, 0.6f);
}

// The lowest empty tableau takes the reserve's top card; the move's end
// comes back here, so every empty tableau is filled in turn.
char GenClass::CanfieldAutoplay(int a, int b, char c)
{
    Gen* t = &gen_current;
    if (t->reserves[0].num_cards > 0 && play_anim) {
        for (int i = 0; i < t->vars.num_tableaus; i++) {
            if (t->tableaus[i].num_cards > 0) continue;
            if (!play_anim->SetupMoveNCardsFromReserveToTableau(1, 0, i, 0.2f, 0)) break;
            play_anim->SetFinishCB(&GenClass::CanfieldAutoplay);
            return 0;
        }
    }
    return StdAutoplay(a, b, c);
}
