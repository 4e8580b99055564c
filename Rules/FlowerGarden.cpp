// The FlowerGarden family (FlowerGarden, Stonewall, Brigade) and
// CurdsAndWhey. The FlowerGarden family deals six or seven tableaus and a
// column of single-card reserves, any of which may be played; the column
// closes up behind an emptied reserve. CurdsAndWhey has no foundations and
// is won when the cards stand in piles of thirteen.
#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::BrigadeSetup() { FlowerGardenSetup(); }
void GenClass::StonewallSetup() { FlowerGardenSetup(); }

void GenClass::FlowerGardenSetup()
{
    int g = current_game;
    char brigade = g == m_BRIG, stonewall = g == m_STON;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.0f);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = stonewall ? 1 : 8;
    v->drop_rule[GEN_KIND_TABLEAU] = stonewall ? 1 : 6;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->pickup_rule[GEN_KIND_RESERVE] = 0;
    v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    StdSetupReserve(1, 0, 0, 1, 0);
    SetDealSetupFunc(brigade ? &GenClass::BrigadeSetupDeal : &GenClass::FlowerGardenSetupDeal);
    SetSelectionFunc(&GenClass::FlowerGardenSelection);
    SetAutoplayFunc(&GenClass::FlowerGardenAutoplay);

    Gen* t = &gen_current;
    StdSet4FoundationsPosition(1);
    v->tableau_show_space = 1;
    StdSetNTableausPosition(brigade ? 7 : 6, GameLayoutsGetCurGameXVar(0) * card_width, std_tableau_row_y,
                            GameLayoutsGetCurGameXVar(1) * card_width, 1);
    StdSetNReservesPosition(brigade ? 13 : 16, -t->foundations[3].pos.x, std_top_row_y, 0.0f,
                            -(card_height * GameLayoutsGetCurGameYVar(0)), 0);
    StdSetDeckPos(t->tableaus[0].pos.x, t->foundations[0].pos.y, 2, 0);
    FinishedInit();
}

// 36 cards round robin to the six tableaus (Stonewall: rounds 0, 2 and 4
// face down), the other 16 to the reserves.
char GenClass::FlowerGardenSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    char stonewall = current_game == m_STON;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) {
        if (k < 36)
            OpenPlan(k, GEN_PLACE_TABLEAU + k % 6, !(stonewall && (k / 6) % 2 == 0));
        else
            OpenPlan(k, GEN_PLACE_RESERVE + (k - 36), 1);
    }
    return 1;
}

// Aces to the foundations in the order met, 35 other cards round robin to
// the seven tableaus, the rest to the reserves in turn.
char GenClass::BrigadeSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards, home = 0, dealt = 0, reserve = 0;
    for (int k = 0; k < n; k++) {
        Card* c = OpenDealCard(k);
        if (c && c->rank == CARDS_RANK_ACE && home < 4)
            OpenPlan(k, GEN_PLACE_FOUNDATION + home++, 1);
        else if (dealt < 35)
            OpenPlan(k, GEN_PLACE_TABLEAU + dealt++ % 7, 1);
        else
            OpenPlan(k, GEN_PLACE_RESERVE + reserve++ % gen_current.vars.num_reserves, 1);
    }
    return 1;
}

char GenClass::FlowerGardenSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE);
}

// Closes the reserve column up: the cards behind the highest empty reserve
// move down one place and the column loses its last reserve, until every
// reserve holds a card; then the standard autoplay.
char GenClass::FlowerGardenAutoplay(int a, int b, char c)
{
    GenVars* v = &gen_current.vars;
    GenPile* res = gen_current.reserves;
    for (;;) {
        int gap = -1;
        for (int i = 0; i < v->num_reserves; i++)
            if (res[i].num_cards == 0) gap = i;
        if (gap < 0) break;
        for (int i = gap + 1; i < v->num_reserves; i++) {
            CardsSwapCards(&res[i - 1].cards[0], &res[i].cards[0], 0);
            res[i - 1].SetNumCards(res[i].num_cards);
            res[i].SetNumCards(0);
            res[i - 1].UpdateVars(1);
        }
        v->num_reserves--;
        res[v->num_reserves].SetNumCards(0);
        res[v->num_reserves].UpdateVars(1);
    }
    return StdAutoplay(a, b, c);
}

void GenClass::CurdsAndWheySetup()
{
    SetCardScale(0.76f, 0.9f);
    Clear();
    SetAttrs(52, 52, 1, 1.5f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::CurdsAndWheySelection);
    SetAutoplayFunc(&GenClass::CurdsAndWheyAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 9;
    v->drop_rule[GEN_KIND_TABLEAU] = 9;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
    v->tableau_space_rank = CARDS_RANK_KING;
    v->num_foundations = 0;
    v->tableau_show_space = 1;
    StdSetNTableausPosition(13, 0.0f, std_top_row_y, 0.015f * card_width, 1);
    StdSetDeckPos(0.0f, -1.8f * card_height, 2, 0);
    FinishedInit();
}

char GenClass::CurdsAndWheySelection(int button, int pressed, char mode)
{
    return StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU);
}

// Won when every tableau is empty or holds thirteen cards. Makes no moves.
char GenClass::CurdsAndWheyAutoplay(int, int, char)
{
    for (int i = 0; i < gen_current.vars.num_tableaus; i++) {
        int n = gen_current.tableaus[i].num_cards;
        if (n != 0 && n != 13) return 0;
    }
    GameOver();
    return 1;
}
