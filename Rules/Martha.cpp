// Martha: one deck; the aces go to the foundations during the deal and the
// other 48 cards to twelve tableaus in two rows, alternately face down and
// face up. Runs are built down in alternate colours; a space takes a single
// card only.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::MarthaSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 0, 1.0f);
    SetDealSetupFunc(&GenClass::MarthaSetupDeal);
    SetSelectionFunc(&GenClass::MarthaSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 8;

    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSetDeckPos(0, -2.2f * h, 2, 0);
    StdSetNFoundationsPosition(4, 13, GameLayoutsGetCurGameXVar(0) * w, GameLayoutsGetCurGameYVar(0) * h, 0,
                               GameLayoutsGetCurGameYVar(1) * h, 1, 1, 1);
    v->tableau_show_space = 1;
    StdSetNTableausPosition(12, -w * GameLayoutsGetCurGameXVar(1), std_top_row_y, GameLayoutsGetCurGameXVar(2) * w, 0);
    for (int i = 6; i < 12; i++) t->tableaus[i].SetPos(t->tableaus[i - 6].pos.x, 0, t->tableaus[i].pos.z);
    for (int i = 0; i < 6; i++) t->tableaus[i].SetMaxRenderY(1, t->tableaus[8].pos.y + 0.1f * h);
    FinishedInit();
}

// Aces face up to the foundation of their suit; the rest round robin to the
// twelve tableaus, the first and third rounds face down.
char GenClass::MarthaSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards, dealt = 0;
    for (int k = 0; k < n; k++) {
        Card* c = OpenDealCard(k);
        if (c && GetCardRank(c, 0) == CARDS_RANK_ACE) {
            OpenPlan(k, GEN_PLACE_FOUNDATION + c->suit, 1);
            continue;
        }
        OpenPlan(k, GEN_PLACE_TABLEAU + dealt % 12, (dealt / 12) % 2 == 1);
        dealt++;
    }
    return 1;
}

char GenClass::MarthaSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION) ? 1 : 0;
}
