// SpiderTrap: one deck on five tableaus built down in any suit (runs move
// only in suit), one cell, a reserve of at most three cards and four
// foundations built up in suit from the ace. A click on the deck deals one
// card to each tableau.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::SpiderTrapSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 25, 2, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::SpiderTrapSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    SetConfirmDropSelectionFunc(&GenClass::SpiderTrapConfirmDropSelection);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 2;
    v->pickup_rule[GEN_KIND_CELL] = 8;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 8;
    v->pickup_rule[GEN_KIND_RESERVE] = 2;
    v->drop_rule[GEN_KIND_TABLEAU] = 6;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->drop_rule[GEN_KIND_CELL] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_RESERVE] = 2;
    v->tableau_show_space = 1;

    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSetNTableausPosition(5, 0, table_top_edge - GameLayoutsGetCurGameYVar(0) * h, 0.1f * w, 1);
    StdSetNFoundationsPosition(4, 13, t->tableaus[3].pos.x - GameLayoutsGetCurGameXVar(0) * w, std_top_row_y,
                               0.05f * w, 0, 0, 1, 1);
    StdSetDeckPos(t->tableaus[0].pos.x - 1.5f * w, t->foundations[0].pos.y, 2, 0);
    StdSetNCellsPosition(1, t->tableaus[0].pos.x - 1.5f * w, t->tableaus[0].pos.y, 0, 0, 0);
    StdSetupReserve(1, 1, 1, 0, 0);
    StdSetSingleReservePos(t->tableaus[4].pos.x + 1.5f * w, t->tableaus[0].pos.y);
    FinishedInit();
}

char GenClass::SpiderTrapSelection(int button, int pressed, char check_only)
{
    if (StdSelectionPickupOrDrop(button, pressed, check_only, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, check_only, GEN_PLACE_CELL)) return 1;
    if (StdSelectionPickup(button, pressed, check_only, GEN_PLACE_RESERVE)) return 1;
    if (StdSelectionDrop(button, pressed, check_only, GEN_PLACE_RESERVE, 0)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, check_only, GEN_PLACE_FOUNDATION)) return 1;
    if (!GamesClickedOnDeck(button, pressed, check_only) || gen_current.deck.num_cards < 1) return 0;
    if (!play_anim || !play_anim->SetupMoveNCardsFromDeckToTableau(5, 0, 1, 0.5f)) return 0;
    play_anim->SetFinishCB(&GenClass::StdAutoplay);
    return 1;
}

// The reserve holds at most three cards.
char GenClass::SpiderTrapConfirmDropSelection(int place, char check_only)
{
    if (GetGroupSetFromPlace(place) != GEN_PLACE_RESERVE) return 1;
    int held = GetSelNumCards(check_only == 0 ? 0 : 1);
    return held + gen_current.reserves[0].num_cards < 4;
}
