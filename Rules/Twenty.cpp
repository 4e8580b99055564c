// Twenty: one ace and one king of every suit start on the foundations (four
// built up from the ace, four down from the king, all in suit), twenty
// cards lie on twenty reserves, a click on the deck puts one card on every
// reserve, and an emptied reserve is refilled from the deck at once.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::TwentySetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 28, 1, 1.0f);
    SetDealSetupFunc(&GenClass::TwentySetupDeal);
    SetSelectionFunc(&GenClass::TwentySelection);
    SetAutoplayFunc(&GenClass::TwentyAutoplay);
    SetConfirmDropSelectionFunc(&GenClass::TwentyConfirmDropSelection);
    GenVars* v = &gen_current.vars;
    v->drop_rule[GEN_KIND_FOUNDATION] = 13;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->drop_rule[GEN_KIND_RESERVE] = 0;
    TwentyPlacePiles();
    v->quick_move_preset = 4;
    FinishedInit();
}

// Foundations in four rows of two (ascending left, descending right); the
// reserves in four rows of five left of them, level with the foundations;
// the deck left of the reserves.
void GenClass::TwentyPlacePiles()
{
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    auto x = [this](int i) { return GameLayoutsGetCurGameXVar(i); };
    StdSetNFoundationsPosition(8, 13, x(0) * w, std_tableau_row_y + GameLayoutsGetCurGameYVar(0) * h, 0.0f, 0.2f * h,
                               0, 1, 0);
    GenPile* f = t->foundations;
    for (int n = 0; n < 4; n++) f[n + 4].SetPos(f[n].pos.x + x(1) * w, f[n].pos.y, f[n + 4].pos.z);
    StdSetFoundationFaceUp(-1, 1);
    StdSetupReserve(1, 0, 1, 1, 0);
    StdSetNReservesPosition(20, 0.0f, 0.0f, x(2) * w, 0.0f, 0);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 5; c++) {
            GenPile* p = &t->reserves[c + 5 * r];
            float px = (x(2) + 1.0f) * w * (static_cast<float>(c) - 2.5f) - x(3) * w;
            p->SetPos(px, f[r].pos.y, p->pos.z);
        }
    StdSetDeckPos(t->reserves[0].pos.x - x(4) * w, t->reserves[5].pos.y - GameLayoutsGetCurGameYVar(1) * h, 2, 0);
}

namespace {

bool AceOrKing(const Card& c)
{
    return c.rank == CARDS_RANK_ACE || c.rank == CARDS_RANK_ACE_HIGH || c.rank == CARDS_RANK_KING;
}

void SwapCards(Card* a, Card* b)
{
    CardsSuit s = a->suit;
    CardsRank r = a->rank;
    a->SetSuitAndRank(b->suit, b->rank);
    b->SetSuitAndRank(s, r);
}

}  // namespace

// Positions count from the deck's top, the card dealt first. The top eight
// are first cleared of aces and kings (each swapped with the lowest plain
// card), then the first ace and the first king of each suit found further
// down are swapped into them, in the order found.
void GenClass::TwentyArrangeDeck()
{
    CardGroup* deck = &gen_current.deck;
    int n = deck->num_cards;
    auto at = [deck, n](int pos) { return &deck->cards[n - 1 - pos]; };
    int low = n - 1;  // a position moving up from the bottom
    for (int pos = 0; pos < 8 && pos < n; pos++) {
        if (!AceOrKing(*at(pos))) continue;
        while (low > pos && AceOrKing(*at(low))) low--;
        if (low <= pos) break;
        SwapCards(at(pos), at(low--));
    }
    bool ace_seen[4] = {false}, king_seen[4] = {false};
    int gathered = 0;
    for (int pos = 8; pos < n && gathered < 8; pos++) {
        Card* c = at(pos);
        if (c->suit < 0 || c->suit > 3 || !AceOrKing(*c)) continue;
        bool* seen = c->rank == CARDS_RANK_KING ? king_seen : ace_seen;
        if (seen[c->suit]) continue;
        seen[c->suit] = true;
        SwapCards(c, at(gathered++));
    }
    if (gathered < 8) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
}

// The first eight cards go home (an ace to foundation "suit", a king to
// foundation 4 + suit); the other twenty, one to each reserve.
char GenClass::TwentySetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    TwentyArrangeDeck();
    int n = gen_current.deal.cards.num_cards;
    int reserve = 0;
    for (int k = 0; k < n; k++) {
        const Card& c = *OpenDealCard(k);
        int place;
        if (k < 8 && AceOrKing(c) && c.suit >= 0 && c.suit <= 3)
            place = GEN_PLACE_FOUNDATION + (c.rank == CARDS_RANK_KING ? 4 : 0) + c.suit;
        else
            place = GEN_PLACE_RESERVE + reserve++ % (gen_current.vars.num_reserves > 0 ? gen_current.vars.num_reserves : 1);
        OpenPlan(k, place, 1);
    }
    if (reserve != 20) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error [2]");
    return 1;
}

char GenClass::TwentySelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_RESERVE, 0)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    // One card onto every reserve; the move's end runs the autoplay.
    if (GamesClickedOnDeck(button, pressed, mode) && gen_current.deck.num_cards > 0 && play_anim)
        play_anim->SetupMoveNCardsFromDeckToReserve(20, 0, 1, 0.7f);
    return 0;
}

// Only an empty reserve takes a card.
char GenClass::TwentyConfirmDropSelection(int place, char)
{
    if (GetGroupSetFromPlace(place) != GEN_PLACE_RESERVE) return 1;
    return gen_current.reserves[place - GEN_PLACE_RESERVE].num_cards == 0;
}

// The standard autoplay first; once no move runs, the first empty reserve
// takes the deck's top card, and the move's end comes back here.
char GenClass::TwentyAutoplay(int a, int b, char c)
{
    StdAutoplay(a, b, c);
    if (AnimIsOn() || !play_anim) return 0;
    Gen* t = &gen_current;
    if (t->deck.num_cards == 0 || t->game_over) return 0;
    for (int r = 0; r < t->vars.num_reserves; r++) {
        if (t->reserves[r].num_cards > 0) continue;
        if (play_anim->SetupMoveNCardsFromDeckToReserve(1, r, 0, 0.7f)) play_anim->SetFinishCB(&GenClass::TwentyAutoplay);
        return 0;
    }
    return 0;
}
