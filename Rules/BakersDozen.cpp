// BakersDozen, CastlesInSpain and BeleagueredCastle: open one-deck games of
// single-card moves. BakersDozen and CastlesInSpain deal thirteen tableaus
// in two rows beside a column of foundations (BakersDozen sends the aces
// home during the deal and sinks its kings to the bottom of their
// tableaus); BeleagueredCastle deals eight fans on either side of a column
// of foundations that start with the aces.
#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::CastlesInSpainSetup() { BakersDozenSetup(); }

void GenClass::BakersDozenSetup()
{
    char bakers = current_game == m_BADO;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 0, 1.0f);
    SetDealSetupFunc(&GenClass::BakersDozenSetupDeal);
    SetPostDealFunc(&GenClass::BakersDozenPostDeal);
    SetSelectionFunc(&GenClass::BakersDozenSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_TABLEAU] = bakers ? 6 : 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = bakers ? 19 : 0;

    Gen* t = &gen_current;
    auto x = [this](int i) { return GameLayoutsGetCurGameXVar(i) * card_width; };
    StdSetDeckPos(0.0f, -(card_height * GameLayoutsGetCurGameYVar(0)), 2, 0);
    StdSetNFoundationsPosition(4, 13, x(0), std_top_row_y, 0.0f, 0.1f * card_height, 0, 1, 1);
    for (int n = 0; n < 4; n++)
        t->foundations[n].SetPos(x(0), std_top_row_y - n * card_height * GameLayoutsGetCurGameYVar(1),
                                 t->foundations[n].pos.z);

    v->tableau_show_space = 0;
    StdSetNTableausPosition(13, 0.0f, 0.0f, 0.0f, 2);
    float upper_y = t->foundations[0].pos.y, lower_y = t->foundations[2].pos.y;
    for (int n = 0; n < 13; n++) {
        GenPile* tab = &t->tableaus[n];
        bool upper = n < 7;
        float col = upper ? n - 3.5f : n - 10.0f;
        tab->SetPos(col * card_width * GameLayoutsGetCurGameXVar(1) - x(2), upper ? upper_y : lower_y, tab->pos.z);
        if (upper) tab->SetMaxRenderY(1, lower_y + 0.1f * card_height);
        tab->show_space = bakers ? 0 : 1;
    }
    FinishedInit();
}

// The aces of BakersDozen go to the foundation of their suit; every other
// card (every card in CastlesInSpain) goes round robin to the tableaus.
char GenClass::BakersDozenSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    char bakers = current_game == m_BADO;
    int n = gen_current.deal.cards.num_cards, next = 0;
    for (int k = 0; k < n; k++) {
        Card* c = OpenDealCard(k);
        if (bakers && c && c->rank == CARDS_RANK_ACE)
            OpenPlan(k, GEN_PLACE_FOUNDATION + c->suit, 1);
        else
            OpenPlan(k, GEN_PLACE_TABLEAU + next++ % 13, 1);
    }
    return 1;
}

// BakersDozen: the three lowest positions of each tableau take the kings
// lying above them, lowest king first, so that every king ends at the
// bottom.
char GenClass::BakersDozenPostDeal(int, int, char)
{
    if (current_game == m_BADO) {
        for (int n = 0; n < gen_current.vars.num_tableaus; n++) {
            GenPile* tab = &gen_current.tableaus[n];
            for (int pos = 0; pos < 3 && pos < tab->num_cards; pos++) {
                if (tab->cards[pos].rank == CARDS_RANK_KING) continue;
                for (int up = pos + 1; up < tab->num_cards; up++)
                    if (tab->cards[up].rank == CARDS_RANK_KING) {
                        CardsSwapCards(&tab->cards[pos], &tab->cards[up], 0);
                        break;
                    }
            }
            tab->UpdateVars(1);
        }
    }
    StdAutoplay(0, 0, 0);
    return 0;
}

char GenClass::BakersDozenSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION);
}

void GenClass::BCastleSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 0, 1.0f);
    SetDealSetupFunc(&GenClass::BCastleSetupDeal);
    SetSelectionFunc(&GenClass::BCastleSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_FAN] = 6;
    v->drop_rule[GEN_KIND_FAN_SPACE] = 0;

    Gen* t = &gen_current;
    StdSetDeckPos(0.0f, -3.0f * card_height, 2, 0);
    StdSetNFoundationsPosition(4, 13, 0.0f, 0.0f, 0.0f, 0.1f * card_height, 0, 1, 1);
    OpenSetupFans(8, 3.5f * card_width, 1);
    for (int n = 0; n < 4; n++) {
        float y = GameLayoutsGetCurGameYVar(1) * card_height + (n - 2) * card_height * GameLayoutsGetCurGameYVar(0);
        t->foundations[n].SetPos(0.0f, y, t->foundations[n].pos.z);
        t->fans[n].SetPos(-4.0f * card_width, y, t->fans[n].pos.z);
        t->fans[n + 4].SetPos(2.0f * card_width, y, t->fans[n + 4].pos.z);
    }
    FinishedInit();
}

// Aces go to the foundation of their suit, the other cards round robin to
// the eight fans (six each).
char GenClass::BCastleSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards, next = 0;
    for (int k = 0; k < n; k++) {
        Card* c = OpenDealCard(k);
        if (c && c->rank == CARDS_RANK_ACE)
            OpenPlan(k, GEN_PLACE_FOUNDATION + c->suit, 1);
        else
            OpenPlan(k, GEN_PLACE_FAN + next++ % 8, 1);
    }
    return 1;
}

char GenClass::BCastleSelection(int button, int pressed, char mode)
{
    if (!StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FAN))
        StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION);
    return 1;
}
