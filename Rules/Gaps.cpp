// Gaps: the deck laid out in four rows of 13 single cards (tableau 13r + s),
// the aces taken out (hidden in reserve 0) to leave four gaps. A clicked card
// moves to the first gap whose left neighbour is its next lower card of the
// same suit, or, a two, to the first gap at a row's start. Three times the
// cards not yet in sequence from a row's start are gathered, shuffled and
// dealt again, leaving a gap after each row's sequence. Won when every row
// runs two to king in one suit in slots 0..11.
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kSlots = 52, kRowLength = 13, kRows = 4 };

int NextSlot(int q) { return (q + 1) % kSlots; }

// The length of row r's sequence: slot s holds the card of slot 0's suit
// with rank s + 2.
int SequenceLength(Gen* t, int r)
{
    GenPile* row = &t->tableaus[kRowLength * r];
    if (row[0].num_cards != 1) return 0;
    int suit = row[0].cards[0].suit, s = 0;
    while (s < kRowLength && row[s].num_cards == 1 && row[s].cards[0].suit == suit && row[s].cards[0].rank == s + 2)
        s++;
    return s;
}

}  // namespace

void GenClass::GapsSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 3.5f);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_TABLEAU] = 0;
    SetDealSetupFunc(&GenClass::GapsSetupDeal);
    SetSelectionFunc(&GenClass::GapsSelection);
    SetAutoplayFunc(&GenClass::GapsCheckGameOver);
    const float w = card_width, h = card_height, top = std_top_row_y;
    const float x0 = GameLayoutsGetCurGameXVar(0), x1 = GameLayoutsGetCurGameXVar(1);
    const float y0 = GameLayoutsGetCurGameYVar(0), y1 = GameLayoutsGetCurGameYVar(1);
    v->num_tableaus = kSlots;
    v->tableau_show_space = 1;
    for (int r = 0; r < kRows; r++)
        for (int s = 0; s < kRowLength; s++) {
            int q = kRowLength * r + s;
            t->tableaus[q].Setup(GetCards(), "", GEN_MAX_CARDS, 0, 1, 1, (static_cast<float>(s) - x0) * x1 * w + w / 2,
                                 top - static_cast<float>(r) * h * y0 - y1 * h, std_pile_height, 1,
                                 CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, static_cast<short>(GEN_PLACE_TABLEAU + q), -1);
            t->tableaus[q].show_space = 1;
        }
    v->reserves_in_use = 0;
    StdSetSingleReservePos(t->tableaus[0].pos.x - 15.0f * w, top);
    StdSetDeckPos(t->tableaus[0].pos.x - GameLayoutsGetCurGameXVar(2) * h,
                  t->tableaus[0].pos.y + GameLayoutsGetCurGameYVar(2) * h, 1, 0);
    v->game_counter = 3;
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// The j-th card from the deck's top goes to slot q, q moving on one slot
// per card. A slot still holding a card is passed over with the run it
// starts and one slot more, so one gap follows every run that stayed on the
// table; from the second redeal on a row with no run keeps its start as the
// gap. Aces go to reserve 0 and leave their slot empty.
char GenClass::GapsSetupDeal(int, int, char)
{
    Gen* t = &gen_current;
    if (!GenDealPlanAllowed(t)) return 0;
    auto held = [t](int q) { return t->tableaus[q].num_cards > 0; };
    int n = t->deal.cards.num_cards, q = 0;
    for (int j = 0; j < n; j++) {
        for (int pass = 0; pass < 5; pass++) {
            if (!held(q)) continue;
            for (int step = 0; step < kSlots && held(q); step++) q = NextSlot(q);
            q = NextSlot(q);
        }
        if (t->vars.game_counter <= 1 && GapsIsLeftmostTab(q) && !held(q)) q = NextSlot(q);
        Card* card = &t->deck.cards[t->deck.num_cards - 1 - j];
        OpenPlan(j, card->rank == CARDS_RANK_ACE ? GEN_PLACE_RESERVE : GEN_PLACE_TABLEAU + q, 1);
        q = NextSlot(q);
    }
    return 1;
}

char GenClass::GapsIsLeftmostTab(int tableau) { return tableau >= 0 && tableau < kSlots && tableau % kRowLength == 0; }

char GenClass::GapsCanMoveCardToTableau(int from, Card* card, int to, char check_start)
{
    Gen* t = &gen_current;
    if (!card || to < 0 || to >= kSlots || t->tableaus[to].num_cards > 0) return 0;
    int rank = GetCardRank(card, 0);
    if (!GapsIsLeftmostTab(to)) {
        GenPile* left = &t->tableaus[to - 1];
        return left->num_cards == 1 && left->cards[0].suit == card->suit && GetCardRank(&left->cards[0], 0) + 1 == rank;
    }
    if (rank != 2) return 0;
    if (check_start && GapsIsLeftmostTab(from)) {
        GenPile* start = &t->tableaus[from];
        GenPile* next = &t->tableaus[from + 1];
        if (start->num_cards == 1 && start->cards[0].rank == 2 && next->num_cards == 1 &&
            next->cards[0].suit == start->cards[0].suit && next->cards[0].rank == 3)
            return 0;
    }
    return 1;
}

int GenClass::GapsClickTarget(int from)
{
    GenPile* pile = from >= 0 && from < kSlots ? &gen_current.tableaus[from] : nullptr;
    if (!pile || pile->num_cards != 1) return -1;
    for (int s = 0; s < kSlots; s++)
        if (GapsCanMoveCardToTableau(from, pile->GetTopCard(), s, 0)) return s;
    return -1;
}

// A release over a card sends it to the first slot that takes it; a release
// over the deck gathers the cards out of sequence for a redeal.
char GenClass::GapsSelection(int, int pressed, char)
{
    Gen* t = &gen_current;
    if (pressed || GetHeldCount() > 0) return 0;
    int from = selected_place - GEN_PLACE_TABLEAU;
    if (from >= 0 && from < kSlots) {
        const int s = GapsClickTarget(from);
        if (s < 0) return 0;
        if (play_anim && play_anim->SetupMoveNCardsFromTableauToTableau(1, from, s, 1.0f))
            play_anim->SetFinishCB(&GenClass::GapsCheckGameOver);
        return 1;
    }
    if (selected_place != GEN_PLACE_DECK) return 0;
    if (t->vars.game_counter < 1) return 1;
    GapsGather();
    return 0;
}

// Every card not in its row's sequence goes to the deck in row order.
void GenClass::GapsGather()
{
    Gen* t = &gen_current;
    std::vector<CardGroup*> out;
    for (int r = 0; r < kRows; r++)
        for (int s = SequenceLength(t, r); s < kRowLength; s++)
            if (t->tableaus[kRowLength * r + s].num_cards > 0) out.push_back(&t->tableaus[kRowLength * r + s]);
    if (out.empty() || !play_anim) return;
    if (play_anim->SetupMoveAllCardsOfPilesToDeck(out, 3.5f)) play_anim->SetFinishCB(&GenClass::GapsReshuffle);
}

char GenClass::GapsReshuffle(int, int, char)
{
    Gen* t = &gen_current;
    if (t->deck.num_cards >= 49 || t->reserves[0].num_cards != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    ShuffleDeck(0);
    if (t->vars.game_counter > 0) t->vars.game_counter--;
    GamesUpdateDeckCardSpaceForGame(1);
    ReSetupDeal(t->deck.num_cards);
    GapsSetupDeal(0, 0, 0);
    if (play_anim) play_anim->SetupFromDeal(0);
    return 1;
}

// Won when each row holds two to king of one suit in slots 0..11; slot 12
// is not looked at.
char GenClass::GapsCheckGameOver(int, int, char)
{
    Gen* t = &gen_current;
    if (t->game_over) return 0;
    for (int r = 0; r < kRows; r++)
        if (SequenceLength(t, r) < kRowLength - 1) return 0;
    GameOver();
    return 1;
}
