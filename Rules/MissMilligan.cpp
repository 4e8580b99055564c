// MissMilligan: two decks; one row of eight cards is dealt and each click of
// the deck deals one more card to every tableau. Runs are built down in
// alternate colours, spaces take kings, and one reserve takes a single card
// or run while it is empty. While the deck holds cards the player may only
// move cards to the reserve.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::MissMilliganSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 8, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::MissMilliganSelection);
    SetConfirmDropSelectionFunc(&GenClass::MissMilliganConfirmDropSelection);
    SetAutoplayFunc(&GenClass::MissMilliganAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
    v->tableau_space_rank = CARDS_RANK_KING;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_RESERVE] = 1;
    v->drop_rule[GEN_KIND_RESERVE] = 1;
    v->tableau_show_space = 1;

    const float w = card_width;
    float x0 = -w * GameLayoutsGetCurGameXVar(0), gap = GameLayoutsGetCurGameXVar(1) * w;
    StdSetNTableausPosition(8, x0, std_tableau_row_y, gap, 1);
    StdSetNFoundationsPosition(8, 13, x0, std_top_row_y, gap, 0, 1, 1, 1);
    StdSetDeckPos(GameLayoutsGetCurGameXVar(2) * w, std_top_row_y, 2, 0);
    StdSetupReserve(1, 1, 1, 0, 1);
    StdSetSingleReservePos(gen_current.deck.pos.x, std_tableau_row_y);
    FinishedInit();
}

char GenClass::MissMilliganSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (gen_current.deck.num_cards < 1) return 1;
    if (play_anim && play_anim->SetupMoveNCardsFromDeckToTableau(8, 0, 1, 0.5f))
        play_anim->SetFinishCB(&GenClass::MissMilliganAutoplay);
    return 1;
}

// The reserve always takes a drop; the other piles only once the deck is used up.
char GenClass::MissMilliganConfirmDropSelection(int place, char)
{
    if (GetGroupSetFromPlace(place) == GEN_PLACE_RESERVE) return 1;
    return gen_current.deck.num_cards == 0;
}

char GenClass::MissMilliganAutoplay(int a, int b, char c) { return StdAutoplay(a, b, c); }
