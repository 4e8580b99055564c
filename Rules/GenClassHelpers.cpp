// Small members many solitaires share: the held cards and the last pickup,
// the deck and the waste, the deal pile and the empty-deck picture.
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

// In the selection getters, a nonzero snapshot reads the record of the last pickup and zero reads
// the cards held now.
int GenClass::GetSelPlace(char snapshot)
{
    const Selection& s = gen_current.selection;
    return snapshot ? s.snapshot.place : s.source_place;
}

int GenClass::GetSelNumCards(char snapshot)
{
    const Selection& s = gen_current.selection;
    return snapshot ? s.snapshot.num_cards : s.cards.num_cards;
}

// Starts at -1, so the caller gets -1 when there is no such card.
char GenClass::GetSelCardSuit(int i, char snapshot)
{
    char suit = -1;
    GetSelCard(i, &suit, nullptr, 0, snapshot);
    return suit;
}

// Passes 0 for aces_high, so an ace is not raised to the high ace, whatever the solitaire's own
// setting.
char GenClass::GetSelCardRank(int i, char snapshot)
{
    char rank = -1;
    GetSelCard(i, nullptr, &rank, 0, snapshot);
    return rank;
}

// Wraps the char overload and turns its failure into the NONE values, so callers never see a raw
// -1 cast to a suit or rank.
char GenClass::GetSelCard(int i, CardsSuit* suit, CardsRank* rank, char aces_high, char snapshot)
{
    char s = -1, r = -1;
    char ok = GetSelCard(i, &s, &r, aces_high, snapshot);
    if (suit) *suit = ok ? static_cast<CardsSuit>(s) : CARDS_SUIT_NONE;
    if (rank) *rank = ok ? static_cast<CardsRank>(r) : CARDS_RANK_NONE;
    return ok;
}

// Either output may be null. On failure both are set to -1 and the answer is 0.
char GenClass::GetSelCard(int i, char* suit, char* rank, char aces_high, char snapshot)
{
    Selection* sel = &gen_current.selection;
    int s, r;
    if (snapshot) {
        if (i < 0 || i >= sel->snapshot.num_cards || i >= GEN_MAX_CARDS) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No picked up card %d (num: %d).", i, sel->snapshot.num_cards);
            if (suit) *suit = -1;
            if (rank) *rank = -1;
            return 0;
        }
        s = sel->snapshot.cards[i].suit;
        r = sel->snapshot.cards[i].rank;
    } else {
        Card* card = (i >= 0 && i < sel->cards.max_cards && sel->cards.cards) ? &sel->cards.cards[i] : nullptr;
        if (!card) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No card %d (num: %d).", i, sel->cards.num_cards);
            if (suit) *suit = -1;
            if (rank) *rank = -1;
            return 0;
        }
        s = card->suit;
        r = card->rank;
    }
    // A negative aces_high means the solitaire's own setting decides; 0 and 1 override it for this
    // call.
    bool high = aces_high < 0 ? gen_current.vars.aces_high != 0 : aces_high != 0;
    if (high && r == CARDS_RANK_ACE) r = CARDS_RANK_ACE_HIGH;
    if (suit) *suit = static_cast<char>(s);
    if (rank) *rank = static_cast<char>(r);
    return 1;
}

// Asking for 3 cards with 2 left moves 2, and the callback waits for the animation to finish. An
// empty deck has nothing to animate, so the callback runs at once and the caller's next step still
// happens.
void GenClass::GamesMoveNCardsFromDeckToWaste(int n, GenCallback cb, float speed)
{
    int left = gen_current.deck.num_cards;
    if (left > 0) {
        if (anim && anim->SetupMoveNCardsFromDeckToWaste(n < left ? n : left, speed)) anim->SetFinishCB(cb);
        return;
    }
    if (cb) (this->*cb)(0, 0, 0);
}

void GenClass::GamesMoveWasteToDeck()
{
    if (anim) anim->SetupMoveNCardsFromWasteToDeck(gen_current.waste.num_cards, 1, 0.3f);
}

// Counts only on release with no cards held. It relies on selected_place, so GetSelectedPlace must
// have run for this event.
char GenClass::GamesClickedOnDeck(int, int pressed, char snapshot)
{
    if (pressed) return 0;
    if (GetSelNumCards(snapshot) > 0) return 0;
    return selected_place == GEN_PLACE_DECK;
}

void GenClass::ReSetupDeal(short n)
{
    gen_current.deal.cards.Setup(GetCards(), "Deal", n, n, 0, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0,
                                 GEN_PLACE_DEAL, -1);
}

// The foundation rank is set to a plain ace when the top card is a high ace. With an empty deck
// the rank stays as it was, and the answer is still 1.
char GenClass::GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc(int, int, char)
{
    Card* top = gen_current.deck.GetTopCard();
    if (top) SetFoundationRank(top->rank == CARDS_RANK_ACE_HIGH ? CARDS_RANK_ACE : top->rank);
    return 1;
}

void GenClass::GamesUpdateDeckCardSpaceForGame(char force)
{
    int counter = gen_current.vars.game_counter;
    // The counter byte reads -1 when the solitaire marks it unused.
    if (!force && static_cast<EngInt8>(counter) == -1) return;
    if (current_game < 0 || current_game >= num_current_games) return;
    switch (current_games[current_game].stock_mark) {
    case GEN_STOCK_REDEALS: return host->SolSetDeckCardSpace(1);
    case GEN_STOCK_NO_REDEAL: return host->SolSetDeckCardSpace(2);
    // Only the low byte counts, read as signed: 2 gives card space 1, while 0 or a forced -1 gives
    // 2.
    case GEN_STOCK_BY_COUNTER: return host->SolSetDeckCardSpace(static_cast<EngInt8>(counter) >= 1 ? 1 : 2);
    case GEN_STOCK_UNMARKED: return;
    }
}
