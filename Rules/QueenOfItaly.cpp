// QueenOfItaly and BlondesAndBrunettes: eight foundations built up in
// alternate colours from a base rank chosen during the deal, a reserve, and
// tableaus that only the autoplay fills. In QueenOfItaly the player chooses
// the base card among the four dealt to tableaus 0-3; BlondesAndBrunettes
// deals its base card to foundation 0.
//
// The deal phase lives in the table's game counter: 0 while the base card is
// still to be chosen, 1 while it moves, 2 in play.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {
enum { kChoosing = 0, kChosen = 1, kPlaying = 2 };
}

void GenClass::QueenOfItalySetup()
{
    char blondes = current_game == m_BLBR;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, blondes ? 20 : 15, 1, 1.0f);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 12;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 19;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;
    SetDealSetupFunc(&GenClass::QueenOfItalySetupDeal);
    SetSelectionFunc(&GenClass::QueenOfItalySelection);
    SetAutoplayFunc(&GenClass::QueenOfItalyAutoPlay);
    if (blondes) SetPostDealFunc(&GenClass::QueenOfItalyFinishDeal);
    QueenOfItalyPlacePiles();
    SetFoundationRank(0);
    v->quick_move_foundation_order = 1;
    v->game_counter = kChoosing;
    FinishedInit();
}

// The foundations in the middle row, nine tableaus beneath, and in the top
// row the reserve on the left, the waste and the deck on the right.
void GenClass::QueenOfItalyPlacePiles()
{
    Gen* t = &gen_current;
    const float w = card_width;
    StdSetNFoundationsPosition(8, 13, 0.0f, std_tableau_row_y, GameLayoutsGetCurGameXVar(0) * w, 0.0f, 1, 1, 0);
    t->vars.tableau_show_space = 1;
    StdSetNTableausPosition(9, 0.0f, std_tableau_row_y - 1.5f * card_height, GameLayoutsGetCurGameXVar(1) * w, 1);
    StdSetDeckPos(t->foundations[7].pos.x, std_top_row_y, 2, 0);
    t->deck.anim_flag = 1;
    StdSetWastePos(t->foundations[6].pos.x - GameLayoutsGetCurGameXVar(2) * w, std_top_row_y, 1, 1);
    StdSetupReserve(1, 0, 1, 0, 0);
    StdSetSingleReservePos(t->foundations[0].pos.x, std_top_row_y);
}

// The first cards to the reserve (11, BlondesAndBrunettes 10), the rest to
// tableaus 0, 1, 2, ... in turn, BlondesAndBrunettes' twentieth card to
// foundation 0; all face up. The engine ignores the answer, which stays 0.
char GenClass::QueenOfItalySetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    char blondes = current_game == m_BLBR;
    int reserve = blondes ? 10 : 11;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) {
        int place = k < reserve ? GEN_PLACE_RESERVE : GEN_PLACE_TABLEAU + (k - reserve) % 9;
        if (blondes && k == 19) place = GEN_PLACE_FOUNDATION;
        OpenPlan(k, place, 1);
    }
    return 0;
}

char GenClass::QueenOfItalySelection(int button, int pressed, char mode)
{
    GenVars* v = &gen_current.vars;
    if (current_game == m_QOIT && v->game_counter == kChoosing) {
        // The base card is chosen by a click (acting on its release) on one
        // of the four dealt cards; a quick-move check changes nothing.
        if (pressed || quick_move_check_mode != 0 || GetHeldCount() > 0) return 0;
        int tableau = selected_place - GEN_PLACE_TABLEAU;
        if (tableau < 0 || tableau > 3) return 0;
        GenPile* pile = &gen_current.tableaus[tableau];
        if (pile->num_cards != 1) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Should only be one card in tableau");
            return 0;
        }
        if (!play_anim) return 0;
        SetFoundationRank(pile->GetTopCard()->rank);
        if (!play_anim->SetupMoveNCardsFromTableauToFoundation(1, tableau, 0, 0.5f)) return 0;
        play_anim->SetFinishCB(&GenClass::QueenOfItalyFinishDeal);
        v->game_counter = kChosen;
        return 1;
    }
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    return StockDeckClick(button, pressed, mode, 1, 0, &GenClass::QueenOfItalyAutoPlay, 0.6f);
}

// BlondesAndBrunettes after its deal: the card on foundation 0 sets the base
// rank and play begins. QueenOfItaly once the chosen card has landed: every
// empty tableau is dealt one face-up card from the deck.
char GenClass::QueenOfItalyFinishDeal(int, int, char)
{
    Gen* t = &gen_current;
    if (current_game == m_BLBR) {
        Card* base = t->foundations[0].GetTopCard();
        if (base) SetFoundationRank(base->rank == CARDS_RANK_ACE_HIGH ? CARDS_RANK_ACE : base->rank);
        t->vars.game_counter = kPlaying;
        QueenOfItalyAutoPlay(0, 0, 0);
        return 0;
    }
    int empty = 0;
    for (int i = 0; i < t->vars.num_tableaus; i++) empty += t->tableaus[i].num_cards == 0;
    if (empty > t->deck.num_cards) empty = t->deck.num_cards;
    if (empty > 0 && play_anim) {
        ReSetupDeal(static_cast<short>(empty));
        int k = 0;
        for (int i = 0; i < t->vars.num_tableaus && k < empty; i++)
            if (t->tableaus[i].num_cards == 0) OpenPlan(k++, GEN_PLACE_TABLEAU + i, 1);
        play_anim->SetupFromDeal(0);
    }
    t->vars.game_counter = kPlaying;
    return 0;
}

// Empty tableaus are refilled one card at a time (QueenOfItaly from the
// waste first, BlondesAndBrunettes from the deck first); then the game-over
// test, then cards to the foundations as the player's autoplay level asks.
char GenClass::QueenOfItalyAutoPlay(int, int, char)
{
    Gen* t = &gen_current;
    if (t->vars.game_counter < kPlaying || t->game_over || !play_anim) return 0;
    GenCallback self = &GenClass::QueenOfItalyAutoPlay;
    char waste_first = current_game != m_BLBR;
    for (int i = 0; i < t->vars.num_tableaus; i++) {
        if (t->tableaus[i].num_cards > 0) continue;
        char from_waste = t->waste.num_cards > 0 && (waste_first || t->deck.num_cards == 0);
        char started = 0;
        if (from_waste)
            started = play_anim->SetupMoveNCardsFromWasteToTableau(1, i, 0.3f);
        else if (t->deck.num_cards > 0)
            started = play_anim->SetupMoveNCardsFromDeckToTableau(1, i, 0, 0.3f);
        if (!started) continue;
        play_anim->SetFinishCB(self);
        return 0;
    }
    if (CheckGameOver()) {
        GameOver();
        return 1;
    }
    if (GetPlayHost()->UserAutoplayLevel() == 0) return 0;
    if (!StdCheckAutoplayFromReserve(-2, 0, self)) StdCheckAutoplayFromTableaus(-2, 0, self);
    return 0;
}
