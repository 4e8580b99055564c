// CrazyQuilt: two decks. An ace and a king of each suit start eight
// foundations (aces build up in suit, kings down); 64 cards form an 8 x 8
// quilt whose cards lie alternately across and upright, and only a card with
// a narrow end free may be played: home, or onto the waste, which takes the
// same suit one rank up or down. The stock turns one card at a time, with
// one redeal.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kQuiltSide = 8, kQuiltCards = 64, kStarters = 8, kQuiltDeck = 104 };

// Quilt cards lie across when row and column are both even or both odd.
bool LiesAcross(int fan) { return (fan / kQuiltSide) % 2 == (fan % kQuiltSide) % 2; }

// The starter slot of a card: 0..3 the aces of suits 0..3, 4..7 the kings;
// -1 for any other card.
int StarterSlot(const Card& c)
{
    if (c.suit < 0 || c.suit > 3) return -1;
    if (c.rank == CARDS_RANK_ACE || c.rank == CARDS_RANK_ACE_HIGH) return c.suit;
    if (c.rank == CARDS_RANK_KING) return 4 + c.suit;
    return -1;
}

}  // namespace

void GenClass::CrazyQuiltSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(kQuiltDeck, kStarters + kQuiltCards, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetPreDoDealFunc(&GenClass::CrazyQuiltPreDealFunc);
    SetSelectionFunc(&GenClass::CrazyQuiltSelection);
    SetAutoplayFunc(&GenClass::StdGameOverCheck);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->pickup_rule[GEN_KIND_DECK] = 8;
    v->pickup_rule[GEN_KIND_WASTE] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 13;
    v->drop_rule[GEN_KIND_WASTE] = 4;
    v->drop_rule[GEN_KIND_WASTE_SPACE] = 19;
    v->drop_rule[GEN_KIND_FAN] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;

    const float w = card_width, h = card_height;
    auto x = [this](int i) { return GameLayoutsGetCurGameXVar(i); };
    auto y = [this](int i) { return GameLayoutsGetCurGameYVar(i); };
    StdSetNFoundationsPosition(kStarters, 13, -x(0) * w, std_top_row_y - y(0) * h, x(1) * w, 0.0f, 1, 1, -1);
    for (int f = 4; f < kStarters; f++) {
        GenPile* p = &t->foundations[f];
        p->SetPos(p->pos.x + 0.2f * w, p->pos.y, p->pos.z);
    }
    StdSetNFansPosition(kQuiltCards, 1, 0.0f, 0.0f, 0.2f * w, 0, 1);
    for (int f = 0; f < kQuiltCards; f++) {
        int r = f / kQuiltSide, i = f % kQuiltSide;
        GenPile* p = &t->fans[f];
        p->SetPos(x(2) + static_cast<float>(i) * w * x(3), y(1) - static_cast<float>(r) * h * y(2), p->pos.z);
        p->SetAngleDeg(LiesAcross(f) ? 90.0f : 0.0f);
    }
    StdSetWastePos(x(4) * w, -y(3) * h, 1, 1);
    StdSetDeckPos(x(5) * w, -y(4) * h, 1, 0);
    v->game_counter = 1;
    GamesUpdateDeckCardSpaceForGame(1);
    v->quick_move_preset = 3;
    FinishedInit();
}

// One ace and one king of each suit, each picked at random from its two
// copies, go to the deck's top eight places (slot k at index 103 - k); the
// plan then sends them to the foundations and the next 64 cards to the
// quilt.
char GenClass::CrazyQuiltPreDealFunc(int, int, char)
{
    Gen* t = &gen_current;
    GenPile* deck = &t->deck;
    Deal* d = &t->deal;
    if (deck->num_cards != kQuiltDeck || !d->cards.cards || d->cards.num_cards != kStarters + kQuiltCards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards");
        return 0;
    }
    for (bool changed = true; changed;) {
        changed = false;
        int copy[kStarters], seen[kStarters] = {0};
        for (int k = 0; k < kStarters; k++) copy[k] = static_cast<int>(EngRandom() & 1);
        for (int i = 0; i < kQuiltDeck; i++) {
            int k = StarterSlot(deck->cards[i]);
            if (k < 0) continue;
            Card* at = &deck->cards[i];
            Card* home = &deck->cards[kQuiltDeck - 1 - k];
            if (seen[k] == copy[k] && !(home->suit == at->suit && home->rank == at->rank)) {
                CardsSuit s = at->suit;
                CardsRank r = at->rank;
                at->SetSuitAndRank(home->suit, home->rank);
                home->SetSuitAndRank(s, r);
                changed = true;
            }
            seen[k]++;
        }
    }
    for (int j = 0; j < kStarters + kQuiltCards; j++) {
        d->places[j] = j < kStarters ? GEN_PLACE_FOUNDATION + j : GEN_PLACE_FAN + (j - kStarters);
        d->cards.cards[j].face_up = 1;
    }
    return 1;
}

// A quilt card may be played when one of its narrow ends is free: at the
// quilt's edge, or next to an empty place.
char GenClass::CrazyQuiltIsFree(int fan)
{
    if (fan < 0 || fan >= kQuiltCards) return 0;
    GenPile* fans = gen_current.fans;
    int r = fan / kQuiltSide, i = fan % kQuiltSide;
    if (LiesAcross(fan))
        return i == 0 || i == kQuiltSide - 1 || (fan > 0 && fans[fan - 1].num_cards == 0) ||
               (fan < kQuiltCards - 1 && fans[fan + 1].num_cards == 0);
    return r == 0 || r == kQuiltSide - 1 || (fan >= kQuiltSide && fans[fan - kQuiltSide].num_cards == 0) ||
           (fan < kQuiltCards - kQuiltSide && fans[fan + kQuiltSide].num_cards == 0);
}

char GenClass::CrazyQuiltSelection(int button, int pressed, char mode)
{
    Gen* t = &gen_current;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_FAN)) {
        int fan = t->selection.source_place - GEN_PLACE_FAN;
        if (GetHeldCount() == 1 && !CrazyQuiltIsFree(fan)) UndoSelection();
        return 1;
    }
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE) ||
        StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0) ||
        StdSelectionDrop(button, pressed, mode, GEN_PLACE_WASTE, 0))
        return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (t->deck.num_cards > 0) {
        if (play_anim && play_anim->SetupMoveNCardsFromDeckToWaste(1, 0.5f))
            play_anim->SetFinishCB(&GenClass::StdGameOverCheck);
    } else if (t->vars.game_counter > 0 && t->waste.num_cards > 0) {
        t->vars.game_counter--;
        GamesUpdateDeckCardSpaceForGame(1);
        GamesMoveWasteToDeck();
    }
    return 1;
}
