// AgnesBernauer and AgnesSorel: the first card dealt starts foundation 0
// and sets the base rank of all four, ranks wrap round the corner, the rest
// lies as a face-up triangle, and the deck deals seven cards at a time onto
// the reserves (Bernauer) or the tableaus (Sorel). No redeal.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::AgnesSetup()
{
    char sorel = current_game == m_AGSO;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    GenVars* v = &gen_current.vars;
    v->ranks_wrap = 1;
    SetAttrs(52, sorel ? 29 : 36, 0, 0.6f);

    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = sorel ? 3 : 1;
    v->drop_rule[GEN_KIND_TABLEAU] = sorel ? 3 : 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = sorel ? 19 : 18;
    if (!sorel) {
        v->tableau_space_rank = -1;
        v->pickup_rule[GEN_KIND_RESERVE] = 8;
        v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    }
    SetDealSetupFunc(&GenClass::AgnesDeal);
    SetPreDoDealFunc(&GenClass::GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc);
    SetSelectionFunc(&GenClass::AgnesSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    AgnesPlacePiles();
    FinishedInit();
}

// Foundations in the top row, Bernauer's seven reserves beneath them and
// the tableaus below; the deck at the left end of the foundation row.
void GenClass::AgnesPlacePiles()
{
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSet4FoundationsPosition(1);
    float top = t->foundations[0].pos.y;
    if (current_game == m_AGSO) {
        t->vars.tableau_show_space = 0;
        StdSetNTableausPosition(7, 0.0f, top - 1.5f * h, 0.2f * w, 1);
    } else {
        t->vars.tableau_show_space = 1;
        StdSetNTableausPosition(7, 0.0f, top - 2.4f * h, 0.2f * w, 1);
        StdSetupReserve(1, 0, 1, 1, 0);
        StdSetNReservesPosition(7, 0.0f, top - 1.2f * h, 0.2f * w, 0.0f, 1);
    }
    StdSetDeckPos(-t->foundations[3].pos.x, top, 2, 0);
}

// Card 0 to foundation 0, cards 1-28 as a triangle (tableaus 0-6, then
// 1-6, ...), Bernauer's cards 29-35 one to each reserve; all face up.
char GenClass::AgnesDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    int k = 0;
    if (k < n) OpenPlan(k++, GEN_PLACE_FOUNDATION, 1);
    for (int start = 0; start < 7; start++)
        for (int i = start; i < 7 && k < n; i++) OpenPlan(k++, GEN_PLACE_TABLEAU + i, 1);
    for (int r = 0; k < n; r++) OpenPlan(k++, GEN_PLACE_RESERVE + r % 7, 1);
    return 1;
}

char GenClass::AgnesSelection(int button, int pressed, char mode)
{
    char sorel = current_game == m_AGSO;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (!sorel && StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (play_anim && gen_current.deck.num_cards > 0) {
        if (sorel)
            play_anim->SetupMoveNCardsFromDeckToTableau(7, 0, 1, 0.5f);
        else
            play_anim->SetupMoveNCardsFromDeckToReserve(7, 0, 1, 0.5f);
    }
    return 1;
}
