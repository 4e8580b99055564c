// RougeEtNoir: two decks dealt in steps to ten tableaus, built down in
// alternate colours. Four foundations build up by colour from the ace; four
// take only complete runs, king to ace, headed by a king of their colour.
// Play and the deck click are the Spider family's (Spider.cpp).
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

namespace {

bool IsRed(int suit) { return suit == CARDS_SUIT_HEARTS || suit == CARDS_SUIT_DIAMONDS; }

// The last tableau of each dealt row: the first row reaches tableau 8, each
// further row one tableau less, the last only tableau 0.
const int kRowEnds[] = {8, 6, 5, 4, 3, 2, 1, 0};

}  // namespace

void GenClass::RougeEtNoirSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 37, 0, 1.5f);
    SetDealSetupFunc(&GenClass::RougeEtNoirSetupDeal);
    SetSelectionFunc(&GenClass::SpiderSelection);
    SetAutoplayFunc(&GenClass::SpiderAutoplay);
    SetFoundationCustomRuleFunc(&GenClass::RougeEtNoirFoundationDropCustomCB);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
    v->tableau_space_rank = CARDS_RANK_KING;
    v->drop_rule[GEN_KIND_FOUNDATION] = 14;
    v->tableau_show_space = 1;

    const float w = card_width, h = card_height, top = table_top_edge;
    float gap = GameLayoutsGetCurGameXVar(1) * w;
    StdSetNFoundationsPosition(8, 13, GameLayoutsGetCurGameXVar(0) * w, top - 0.8f * h, gap, 0, 1, 1, 1);
    StdSetNTableausPosition(10, 0, top - 2.0f * h, gap, 1);
    StdSetDeckPos(-w * GameLayoutsGetCurGameXVar(2), top - 0.8f * h, 2, 0);
    host->SolDoSetSpaceRank(-1, 11);
    FinishedInit();
}

// Rows from tableau 0; the last card of every tableau face up.
char GenClass::RougeEtNoirSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    int last[GEN_MAX_TABLEAUS];
    for (int& l : last) l = -1;
    int k = 0;
    for (int end : kRowEnds)
        for (int t = 0; t <= end && k < n; t++, k++) {
            OpenPlan(k, GEN_PLACE_TABLEAU + t, 0);
            last[t] = k;
        }
    for (; k < n; k++) OpenPlan(k, GEN_PLACE_TABLEAU, 0);  // more cards than the rows hold
    for (int l : last)
        if (l >= 0) gen_current.deal.cards.cards[l].face_up = 1;
    return 1;
}

char GenClass::RougeEtNoirFoundationDropCustomCB(int place, int, char is_drop, int suit, int rank, char mode)
{
    int f = place - GEN_PLACE_FOUNDATION;
    if (!is_drop || f < 0 || f >= 8 || f >= gen_current.vars.num_foundations) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    int held = GetSelNumCards(mode == 0 ? 0 : 1);
    bool red_pile = f < 4 ? f < 2 : f < 6;
    if (f >= 4) {
        if (held != 13) return 0;
        if (rank != CARDS_RANK_KING) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "13 card sel not headed by a king");
            return 0;
        }
        return IsRed(suit) == red_pile;
    }
    if (held != 1 || IsRed(suit) != red_pile) return 0;
    GenPile* p = &gen_current.foundations[f];
    if (p->num_cards == 0) return rank == CARDS_RANK_ACE;
    return rank == GetCardRank(p->GetTopCard(), 0) + 1;
}
