// SpidersCrossing and its three-deck form: a Spider with a row of cells, one
// over each tableau. The deal leaves a face-up card in every cell; a click on
// the deck first drops each cell's card onto the tableau below it, then
// refills the cells from the deck. Finished suits leave the tableaus as in
// Spider.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::SpidersCrossingSetup()
{
    char triple = current_game == m_SCTD;
    if (triple)
        SetCardScale(0.79f, 0.92f);
    else
        SetCardScale(0.95f, 0.95f);
    Clear();
    if (triple)
        SetAttrs(156, 79, 2, 1.0f);
    else
        SetAttrs(104, 68, 2, 1.0f);
    SetDealSetupFunc(&GenClass::SpidersCrossingDeal);
    SetSelectionFunc(&GenClass::SpidersCrossingSelection);
    SetAutoplayFunc(&GenClass::SpidersCrossingAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 2;
    v->pickup_rule[GEN_KIND_CELL] = 8;
    v->drop_rule[GEN_KIND_TABLEAU] = 6;
    v->drop_rule[GEN_KIND_CELL] = GEN_RULE_NOTHING;
    v->tableau_show_space = 1;

    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSetDeckPos(std_left_x, std_high_y, 1, 0);
    if (triple) {
        StdSetNCellsPosition(11, 0.6f * w, t->deck.pos.y, 0.01f * w, 0, 1);
        StdSetNTableausPosition(11, t->cells[0].pos.x, t->deck.pos.y - 1.2f * h, 0.009f * w, 0);
    } else {
        StdSetNCellsPosition(9, 0.5f * w, t->deck.pos.y, 0.02f * w, 0, 1);
        StdSetNTableausPosition(9, t->cells[0].pos.x, table_top_edge - 2.0f * h, 0.019f * w, 0);
    }
    StdSetNFoundationsPositionOverSpace(triple ? 12 : 8, 13, t->deck.pos.x, t->deck.pos.y - 1.2f * h, 0,
                                        h + std_bottom_y, 0, 0, 0);
    FinishedInit();
}

// All but the last n cards round robin to the tableaus, face down; the last n
// to the n cells, face up.
char GenClass::SpidersCrossingDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int d = gen_current.deal.cards.num_cards;
    int n = gen_current.vars.num_cells;
    int tableaus = gen_current.vars.num_tableaus;
    if (tableaus < 1 || n > d) return 0;
    for (int k = 0; k < d - n; k++) OpenPlan(k, GEN_PLACE_TABLEAU + k % tableaus, 0);
    for (int k = d - n; k < d; k++) OpenPlan(k, GEN_PLACE_CELL + (k - (d - n)), 1);
    return 1;
}

char GenClass::SpidersCrossingSelection(int button, int pressed, char check_only)
{
    if (StdSelectionPickupOrDrop(button, pressed, check_only, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickup(button, pressed, check_only, GEN_PLACE_CELL)) return 1;
    if (!GamesClickedOnDeck(button, pressed, check_only)) return 0;
    Gen* t = &gen_current;
    int count = 0, first = -1;
    for (int i = 0; i < t->vars.num_cells; i++) {
        count += t->cells[i].num_cards;
        if (first < 0 && t->cells[i].num_cards > 0) first = i;
    }
    if (count > 0) {
        if (!play_anim || !play_anim->SetupMoveNCardsFromCellsToTableaus(count, first, first, 1, 1, 1, 0.4f)) return 0;
        play_anim->SetFinishCB(&GenClass::SpidersCrossingMoveCardsPart2);
        return 1;
    }
    if (t->deck.num_cards < 1) return 0;
    return SpidersCrossingMoveCardsPart2(0, 0, 0);
}

// The second half of a deck click: the cells are refilled from the deck.
char GenClass::SpidersCrossingMoveCardsPart2(int, int, char)
{
    Gen* t = &gen_current;
    if (t->deck.num_cards < 1) return SpidersCrossingAutoplay(0, 0, 0);
    if (!play_anim || !play_anim->SetupMoveNCardsFromDeckToCells(t->vars.num_cells, 0, 1, 0.5f)) return 0;
    play_anim->SetFinishCB(&GenClass::SpidersCrossingAutoplay);
    return 1;
}

char GenClass::SpidersCrossingAutoplay(int, int, char)
{
    if (gen_current.game_over || AnimIsOn()) return 0;
    if (!StdEnsureLastCardInTableTurnedUp(&GenClass::SpidersCrossingAutoplay)) return 0;
    return SpiderSendFinishedSuit(&GenClass::SpidersCrossingAfterMoveToFoundation);
}

char GenClass::SpidersCrossingAfterMoveToFoundation(int, int, char)
{
    return SpiderWonOrGoOn(&GenClass::SpidersCrossingAutoplay);
}
