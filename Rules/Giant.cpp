// Giant: two decks on eight tableaus of one card, built down in alternate
// colours; each click of the deck deals one card to every tableau. Cards on
// the foundations may be taken back once the deck is used up.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::GiantSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 8, 1, 0.7f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::GiantSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    SetFoundationCustomRuleFunc(&GenClass::GiantFoundationPickupCustomCB);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 14;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;

    const float w = card_width, h = card_height;
    StdSetNFoundationsPosition(8, 13, GameLayoutsGetCurGameXVar(0) * w, std_top_row_y,
                               GameLayoutsGetCurGameXVar(1) * w, 0, 1, 1, 1);
    StdSetFoundationFaceUp(-1, 1);
    v->tableau_show_space = 1;
    StdSetNTableausPosition(8, GameLayoutsGetCurGameXVar(2) * w, std_tableau_row_y, GameLayoutsGetCurGameXVar(3) * w,
                            1);
    StdSetDeckPos(gen_current.foundations[0].pos.x - GameLayoutsGetCurGameXVar(4) * w,
                  std_tableau_row_y - GameLayoutsGetCurGameYVar(0) * h, 2, 0);
    FinishedInit();
}

char GenClass::GiantSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode) || gen_current.deck.num_cards < 1) return 0;
    if (play_anim && play_anim->SetupMoveNCardsFromDeckToTableau(8, 0, 1, 0.7f))
        play_anim->SetFinishCB(&GenClass::StdAutoplay);
    return 0;
}

// A foundation card lifts only once the deck is empty.
char GenClass::GiantFoundationPickupCustomCB(int place, int, char is_drop, int, int, char)
{
    int f = place - GEN_PLACE_FOUNDATION;
    if (is_drop || f < 0 || f >= gen_current.vars.num_foundations) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    return gen_current.deck.num_cards == 0;
}
