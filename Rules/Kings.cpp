// Kings: the whole double deck dealt to eight tableaus, with every card that
// fits placed straight onto the foundations during the deal. Foundations go
// up from the ace in any suit; tableau cards go one rank up or down.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::KingsSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 104, 1, 1.0f);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 11;
    v->drop_rule[GEN_KIND_TABLEAU] = 7;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    SetDealSetupFunc(&GenClass::KingsSetupDeal);
    SetSelectionFunc(&GenClass::KingsSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);

    Gen* t = &gen_current;
    StdSetNFoundationsPosition(8, 13, 0.0f, std_top_row_y, 0.1f * card_width, 0.0f, 1, 1, 1);
    v->tableau_show_space = 1;
    StdSetNTableausPosition(8, 0.0f, std_tableau_row_y, 0.1f * card_width, 1);
    StdSetDeckPos(t->foundations[0].pos.x, -2.5f * card_height, 2, 0);
    FinishedInit();
}

// A column counter runs round the eight piles. An ace starts the first
// unstarted foundation; another card goes onto foundation c when it is one
// rank above that foundation's last card, else onto tableau c.
char GenClass::KingsSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    Gen* g = &gen_current;
    int last[GEN_MAX_FOUNDATIONS] = {0};
    int piles = g->vars.num_foundations < 8 ? g->vars.num_foundations : 8;
    if (piles < 1 || g->vars.num_tableaus < piles) return 0;
    int n = g->deal.cards.num_cards;
    for (int k = 0, c = 0; k < n; k++, c = (c + 1) % piles) {
        int rank = OpenDealCard(k)->rank;
        if (rank == CARDS_RANK_ACE_HIGH) rank = CARDS_RANK_ACE;
        int place = GEN_PLACE_TABLEAU + c;
        if (rank == CARDS_RANK_ACE) {
            for (int f = 0; f < piles; f++)
                if (last[f] == 0) {
                    last[f] = 1;
                    place = GEN_PLACE_FOUNDATION + f;
                    break;
                }
        } else if (rank == last[c] + 1) {
            last[c] = rank;
            place = GEN_PLACE_FOUNDATION + c;
        }
        OpenPlan(k, place, 1);
    }
    return 1;
}

char GenClass::KingsSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0) ? 1 : 0;
}
