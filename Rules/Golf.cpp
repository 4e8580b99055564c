// Golf, BlackHole and AcesUp: one-deck solitaires that clear the table onto
// a single foundation. Golf and BlackHole take any card one rank above or
// below the foundation's top card (king and ace are neighbours); Golf turns
// its stock onto the foundation, BlackHole deals everything at the start.
// AcesUp discards a card while a higher one of its suit lies on top of
// another pile, and is won when only the four aces are left.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

// Black Hole's 17 fans around the hole: column and row steps, and a widening
// of the rows above and below.
const float kHoleFanX[17] = {-1.5f, -0.5f, 0.5f, 1.5f, -1, -2, 1, 2, -1, -2, 1, 2, -2, -1, 0, 1, 2};
const float kHoleFanY[17] = {-2, -2, -2, -2, -1, -1, -1, -1, 0, 0, 0, 0, 1, 1, 1, 1, 1};

float HoleFanStretch(int i) { return i <= 3 ? 1.2f : i >= 12 ? 0.9f : 1.0f; }

}  // namespace

void GenClass::GolfSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 36, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetPreDoDealFunc(&GenClass::GolfPreDealFunc);
    SetSelectionFunc(&GenClass::GolfSelection);
    SetAutoplayFunc(&GenClass::StdGameOverCheck);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 7;
    const float w = card_width, h = card_height;
    StdSetNTableausPosition(7, 0.0f, std_top_row_y + GameLayoutsGetCurGameYVar(0) * h, 0.2f * w, 1);
    StdSetNFoundationsPosition(1, 52, t->tableaus[2].pos.x, t->tableaus[0].pos.y - 3.0f * h, 0.0f, 0.0f, 0, 0, 0);
    v->ranks_wrap = 1;
    StdSetDeckPos(t->tableaus[4].pos.x, t->foundations[0].pos.y, 2, 0);
    t->deck.anim_flag = 1;
    v->quick_move_preset = 1;
    FinishedInit();
}

// The plan's last card (the 36th) starts the foundation.
char GenClass::GolfPreDealFunc(int, int, char)
{
    Deal* d = &gen_current.deal;
    int n = d->cards.num_cards;
    if (n < 1 || n > GEN_MAX_CARDS) return 0;
    d->places[n - 1] = GEN_PLACE_FOUNDATION;
    return 1;
}

char GenClass::GolfSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (gen_current.deck.num_cards < 1) return 1;
    if (play_anim && play_anim->SetupMoveNCardsFromDeckToFoundation(1, 0, 0.5f))
        play_anim->SetFinishCB(&GenClass::StdGameOverCheck);
    return 1;
}

void GenClass::BlackHoleSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.5f);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->ranks_wrap = 1;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 7;
    SetDealSetupFunc(&GenClass::BlackHoleSetupDeal);
    SetSelectionFunc(&GenClass::BlackHoleSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    const float w = card_width, h = card_height;
    StdSetNFoundationsPosition(1, 52, 0.0f, 0.5f * h, 0.0f, 0.0f, 1, 1, 1);
    v->num_fans = 17;
    float y0 = GameLayoutsGetCurGameYVar(0), y1 = GameLayoutsGetCurGameYVar(1);
    for (int i = 0; i < 17; i++) {
        float x = 2.0f * w * kHoleFanX[i] * HoleFanStretch(i) - 0.25f * w;
        float y = -kHoleFanY[i] * h * y0 - y1 * h;
        t->fans[i].Setup(GetCards(), "", 32, 0, 1, 1, x, y, std_pile_height, 1, CARDS_ALIGN_HORZ_FROM_LEFT, 0, 0,
                         w / 5.0f, 0, w / 5.0f, 0, static_cast<short>(GEN_PLACE_FAN + i), -1);
        t->fans[i].show_space = 0;
    }
    StdSetDeckPos(t->foundations[0].pos.x, t->foundations[0].pos.y - 1.1f * h, 2, 0);
    v->quick_move_preset = 1;
    FinishedInit();
}

// From the deck's top down: the ace of spades into the hole, every other
// card three to a fan.
char GenClass::BlackHoleSetupDeal(int, int, char)
{
    Gen* t = &gen_current;
    Deal* d = &t->deal;
    int n = d->cards.num_cards;
    if (!t->set_up || !d->cards.cards || n < 1 || n > t->deck.num_cards || n > GEN_MAX_CARDS) return 0;
    int fan = 0, in_fan = 0;
    for (int j = 0; j < n; j++) {
        Card* c = &t->deck.cards[t->deck.num_cards - 1 - j];
        char suit, rank;
        GetCardSuitAndRank(c, static_cast<char>(t->vars.aces_high), &suit, &rank);
        d->cards.cards[j].face_up = 1;
        if (suit == CARDS_SUIT_SPADES && (rank == CARDS_RANK_ACE || rank == CARDS_RANK_ACE_HIGH)) {
            d->places[j] = GEN_PLACE_FOUNDATION;
            continue;
        }
        d->places[j] = GEN_PLACE_FAN + fan;
        if (++in_fan == 3) {
            fan++;
            in_fan = 0;
        }
    }
    return 1;
}

char GenClass::BlackHoleSelection(int button, int pressed, char mode)
{
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    return StdSelectionPickup(button, pressed, mode, GEN_PLACE_FAN);
}

void GenClass::AcesUpSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 4, 1, 1.0f);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->pickup_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_TABLEAU] = 15;
    v->drop_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->tableau_show_space = 1;
    v->aces_high = 1;
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::AcesUpSelection);
    const float w = card_width;
    float x1 = GameLayoutsGetCurGameXVar(1) * w;
    StdSetNTableausPosition(4, 0.0f, std_upper_y, GameLayoutsGetCurGameXVar(0) * w, 1);
    StdSetNFoundationsPosition(1, 52, t->tableaus[0].pos.x - x1, std_top_row_y, 0.0f, 0.0f, 0, 1, 0);
    StdSetDeckPos(t->tableaus[3].pos.x + x1, std_top_row_y, 2, 0);
    FinishedInit();
}

char GenClass::AcesUpSelection(int button, int pressed, char mode)
{
    Gen* t = &gen_current;
    const GenVars& v = t->vars;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (GamesClickedOnDeck(button, pressed, mode)) {
        if (t->deck.num_cards < 1) return 1;
        if (play_anim) play_anim->SetupMoveNCardsFromDeckToTableau(4, 0, 1, 0.5f);
        return 1;
    }
    if (GetHeldCount() != 1 || pressed) return 0;
    int source = t->selection.source_place;
    if (selected_place != source) return StdSelectionDrop(button, pressed, mode, GEN_PLACE_TABLEAU, 0);

    // A click on the card's own tableau: discard it under a higher card of
    // its suit, else move it into the first empty tableau.
    int from = source - GEN_PLACE_TABLEAU;
    char suit, rank;
    if (from < 0 || from >= v.num_tableaus || !GetSelCard(0, &suit, &rank, 1, 0)) return 0;
    char discard = 0;
    for (int k = 0; k < v.num_tableaus && !discard; k++) {
        Card* top = k == from ? nullptr : t->tableaus[k].GetTopCard();
        discard = top && top->suit == suit && GetCardRank(top, 1) > rank;
    }
    int space = -1;
    for (int k = 0; k < v.num_tableaus && !discard && space < 0; k++)
        if (k != from && t->tableaus[k].num_cards == 0) space = k;
    if (!discard && space < 0) return 0;
    if (quick_move_check_mode != 0) return 1;
    UndoSelection();
    if (!play_anim) return 1;
    play_anim->DontPlayNextAnimSound(2);
    char ok = discard ? play_anim->SetupMoveNCardsFromTableauToFoundation(1, from, 0, 0.5f)
                      : play_anim->SetupMoveNCardsFromTableauToTableau(1, from, space, 0.5f);
    if (ok) play_anim->SetFinishCB(&GenClass::AcesUpCheckGameOver);
    return 1;
}

// Once only the aces are left they go home one by one, and the game is won.
char GenClass::AcesUpCheckGameOver(int, int, char)
{
    Gen* t = &gen_current;
    int discarded = t->foundations[0].num_cards;
    if (discarded >= 52) {
        GameOver();
        return 1;
    }
    if (discarded < 48) return 0;
    for (int k = 0; k < t->vars.num_tableaus; k++) {
        if (t->tableaus[k].num_cards < 1) continue;
        if (play_anim && play_anim->SetupMoveNCardsFromTableauToFoundation(1, k, 0, 0.1f))
            play_anim->SetFinishCB(&GenClass::AcesUpCheckGameOver);
        break;
    }
    return 1;
}
