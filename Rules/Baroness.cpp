// Baroness: five piles of which only the top cards play. Kings leave alone
// and pairs of tops whose ranks add up to 13 leave together for the discard
// pile (reserve 0); the stock deals five cards, one onto each pile, and its
// last two cards start two extra piles. Won when all 52 cards are discarded.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::BaronessSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 5, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::BaronessSelection);
    SetAutoplayFunc(&GenClass::BaronessAutoplay);
    SetPickupAndDropCustomRuleFunc(&GenClass::PyramidPickupAndDropCustomRuleCB);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->pickup_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_TABLEAU] = 21;
    // An empty pile takes nothing: offered as a drop place it would draw a
    // card released near it away from the pile it pairs with.
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 19;
    v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    v->tableau_gaps_halved = 1;
    v->tableau_show_space = 0;
    const float w = card_width;
    float x1 = GameLayoutsGetCurGameXVar(1) * w;
    StdSetNTableausPosition(5, 0.0f, std_top_row_y, GameLayoutsGetCurGameXVar(0) * w, 1);
    StdSetDeckPos(t->tableaus[4].pos.x + x1, std_top_row_y, 2, 0);
    StdSetupReserve(1, 0, 0, 0, 0);
    StdSetSingleReservePos(t->tableaus[0].pos.x - x1, -0.6f * std_top_row_y);
    FinishedInit();
}

char GenClass::BaronessSelection(int button, int pressed, char mode)
{
    Gen* t = &gen_current;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) {
        BaronessCheckPickedUpKing(mode);
        return 1;
    }
    if (GamesClickedOnDeck(button, pressed, mode)) {
        int left = t->deck.num_cards;
        if (left < 3) return 0;
        int n = left > 6 ? 5 : left - 2;
        if (play_anim && play_anim->SetupMoveNCardsFromDeckToTableau(n, 0, 1, 0.8f))
            play_anim->SetFinishCB(&GenClass::BaronessAutoplay);
        return 1;
    }
    if (GetHeldCount() != 1 || pressed) return 0;
    int target = selected_place - GEN_PLACE_TABLEAU;
    if (target < 0 || target >= t->vars.num_tableaus || selected_place == t->selection.source_place) return 0;
    Card* top = t->tableaus[target].GetTopCard();
    char suit, rank;
    if (!top || !GetSelCard(0, &suit, &rank, 0, 0) || rank + GetCardRank(top, 0) != 13) return 0;
    if (!StdSelectionDrop(button, pressed, mode, GEN_PLACE_TABLEAU, 0)) return 0;
    if (play_anim && play_anim->SetupMoveNCardsFromTableauToReserve(2, target, 0, 0.5f, 0))
        play_anim->SetFinishCB(&GenClass::BaronessAutoplay);
    return 0;
}

// A single king picked up from a pile goes to the discard pile at once.
char GenClass::BaronessCheckPickedUpKing(char simulate)
{
    char snapshot = simulate ? 1 : 0;
    char suit, rank;
    if (GetSelNumCards(snapshot) != 1 || !GetSelCard(0, &suit, &rank, 0, snapshot) || rank != CARDS_RANK_KING)
        return 0;
    int source = GetSelPlace(snapshot);
    int from = source - GEN_PLACE_TABLEAU;
    if (from < 0 || from >= gen_current.vars.num_tableaus) return 0;
    if (simulate) return 1;
    UndoSelection();
    if (play_anim && play_anim->SetupMoveNCardsFromTableauToReserve(1, from, 0, 0.5f, 0))
        play_anim->SetFinishCB(&GenClass::BaronessAutoplay);
    return 1;
}

// The stock's last two cards start piles 5 and 6 under piles 0 and 1.
char GenClass::BaronessAutoplay(int a, int b, char c)
{
    Gen* t = &gen_current;
    if (t->deck.num_cards != 2) return BaronessCheckGameOver(a, b, c);
    t->vars.num_tableaus = 7;
    for (int i = 5; i < 7; i++) {
        GenPile* above = &t->tableaus[i - 5];
        char name[8] = {'T', 'a', 'b', static_cast<char>('0' + i), 0};
        t->tableaus[i].Setup(GetCards(), name, GEN_MAX_CARDS, 0, 1, 1, above->pos.x,
                             t->tableaus[0].pos.y - 3.0f * card_height, t->tableaus[0].pos.z, 1,
                             CARDS_ALIGN_VERT_FROM_TOP, 0, 0, std_tableau_up_gap, 0, std_tableau_down_gap, 0,
                             static_cast<short>(GEN_PLACE_TABLEAU + i), -1);
    }
    if (play_anim) play_anim->SetupMoveNCardsFromDeckToTableau(2, 5, 1, 0.5f);
    return 0;
}

char GenClass::BaronessCheckGameOver(int, int, char)
{
    if (gen_current.game_over || gen_current.reserves[0].num_cards < 52) return 0;
    GameOver();
    return 1;
}

int GenClass::BaronessCalcScores() { return 50 * gen_current.reserves[0].num_cards; }
