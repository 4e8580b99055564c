// The FortyThieves family: FortyThieves, FortyThievesEasier, Streets,
// NumberTen and WaningMoon. Two decks, ten (WaningMoon thirteen) face-up
// tableaus, eight foundations up in suit from the ace, and a deck turned one
// card at a time onto the waste, never redealt. One Setup serves the first
// four; WaningMoon's rearranges its tableaus into two rows.
#include <cstdio>

#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::FortyThievesSetup()
{
    int g = current_game;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 40, 1, 1.0f);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = g == m_FOTE ? 0 : g == m_NUTE ? 1 : 8;
    v->drop_rule[GEN_KIND_TABLEAU] = (g == m_STRE || g == m_NUTE) ? 1 : 2;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->tableau_show_space = 1;
    SetDealSetupFunc(g == m_NUTE ? &GenClass::NumberTenDeal : &GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::FortyThievesSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    FortyThievesPlacePiles();
    FinishedInit();
}

// Ten tableaus in the tableau row; the eight foundations in one row from
// above the first tableau, with the deck above the last and the waste just
// left of the deck.
void GenClass::FortyThievesPlacePiles()
{
    Gen* t = &gen_current;
    StdSetNTableausPosition(10, 0.0f, std_tableau_row_y, 0.04f * card_width, 1);
    StdSetNFoundationsPosition(8, 13, t->tableaus[0].pos.x, std_top_row_y + GameLayoutsGetCurGameYVar(0) * card_height,
                               0.01f * card_width, 0.0f, 0, 1, 1);
    StdSetDeckPos(t->tableaus[9].pos.x, t->foundations[0].pos.y, 1, 0);
    t->deck.anim_flag = 1;
    if (current_game == m_NUTE) GamesUpdateDeckCardSpaceForGame(1);
    StdSetWastePos(t->deck.pos.x - 1.05f * card_width, t->foundations[0].pos.y, 1, 1);
}

// Round robin from tableau 0; the first two rounds lie face down.
char GenClass::NumberTenDeal(int, int, char)
{
    Gen* g = &gen_current;
    int n = g->vars.num_tableaus;
    if (!GenDealPlanAllowed(&gen_current) || n < 1) return 0;
    for (int k = 0; k < g->deal.cards.num_cards; k++) OpenPlan(k, GEN_PLACE_TABLEAU + k % n, k >= 2 * n);
    return 1;
}

// Thirteen tableaus: seven in an upper row, six beneath them. The upper
// piles are cut off before they would draw over the lower row.
void GenClass::WaningMoonSetup()
{
    FortyThievesSetup();
    SetAttrs(104, 39, 1, 1.0f);
    Gen* t = &gen_current;
    float h = card_height;
    StdSetNTableausPosition(7, 0.0f, std_tableau_row_y + GameLayoutsGetCurGameYVar(1) * h, 0.1f * card_width, 1);
    for (int i = 0; i < 7; i++) CardGroupCopy(&work_tableaus[i], &t->tableaus[i], 0);
    StdSetNTableausPosition(6, 0.0f, std_tableau_row_y - GameLayoutsGetCurGameYVar(2) * h, 0.1f * card_width, 1);
    for (int i = 0; i < 6; i++) {
        GenPile* lower = &t->tableaus[7 + i];
        CardGroupCopy(lower, &t->tableaus[i], 0);
        lower->place = static_cast<EngInt16>(GEN_PLACE_TABLEAU + 7 + i);
        snprintf(lower->name, sizeof(lower->name), "Tab%d", 7 + i);
    }
    for (int i = 0; i < 7; i++) CardGroupCopy(&t->tableaus[i], &work_tableaus[i], 0);
    float limit = t->tableaus[8].pos.y + 0.1f * h;
    for (int i = 0; i < 7; i++) t->tableaus[i].SetMaxRenderY(1, limit);
    t->vars.num_tableaus = 13;
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

char GenClass::FortyThievesSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    return StockDeckClick(button, pressed, mode, 1, 0, &GenClass::StdAutoplay, 0.7f);
}
