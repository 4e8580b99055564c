// Free functions that copy, swap, compare and move whole card records.
#include "Cards/Card.h"
#include "Cards/CardGroup.h"
#include "Engine/EngDebug.h"

namespace {

// The part of a card that describes where it rests in its slot.
struct CardPlace {
    // Scale and extra spacing are left out, so they travel with the card and not with the slot.
    Vector3d orig_pos, pos, orig_rot, rot;
    float x_gap_mult, y_gap_mult;
};

CardPlace TakePlace(const Card* c)
{
    // The values must follow the order in which CardPlace declares its members, since they are
    // matched by position.
    return CardPlace{c->orig_pos, c->pos, c->orig_rot, c->rot, c->x_gap_mult, c->y_gap_mult};
}

void GivePlace(Card* c, const CardPlace& p)
{
    c->orig_pos = p.orig_pos;
    c->pos = p.pos;
    c->orig_rot = p.orig_rot;
    c->rot = p.rot;
    c->x_gap_mult = p.x_gap_mult;
    c->y_gap_mult = p.y_gap_mult;
    // The fields above are written directly, past the setters, so the matrix has to be rebuilt
    // here.
    c->UpdateMatrix();
}

// Logs under the caller's name and returns 0, so that callers can report and fail in one
// statement.
char InvalidParameters(const char* func)
{
    DebugErrorAlt(func, "Invalid parameters.");
    return 0;
}

}  // namespace

char CardsSetCardPosToAnotherCardPos(Card* dst, Card* src)
{
    if (!dst || !src) return InvalidParameters(__PRETTY_FUNCTION__);
    GivePlace(dst, TakePlace(src));
    return 1;
}

// Copies the whole record, then puts back dst's own place unless copy_pos is set. With copy_pos
// off, copy_rot still brings over src's turn and jitter.
char CardsCopyCard(Card* dst, Card* src, char copy_pos, char copy_rot)
{
    if (!dst || !src) return InvalidParameters(__PRETTY_FUNCTION__);
    // Saved by value before the assignment below overwrites dst.
    CardPlace own = TakePlace(dst);
    *dst = *src;
    if (!copy_pos) GivePlace(dst, own);
    // The full copy already carried the turn over, so this matters when GivePlace has just
    // restored dst's own.
    if (copy_rot) {
        dst->orig_rot = src->orig_rot;
        dst->rot = src->rot;
        dst->x_gap_mult = src->x_gap_mult;
        dst->y_gap_mult = src->y_gap_mult;
        dst->UpdateMatrix();
    }
    return 1;
}

char CardsSwapCards(Card* a, Card* b, char swap_pos)
{
    if (!a || !b) return InvalidParameters(__PRETTY_FUNCTION__);
    // Both places are saved before the exchange. Without swap_pos each is given back, so the cards
    // trade identities while the positions stay put.
    CardPlace pa = TakePlace(a), pb = TakePlace(b);
    Card t = *a;
    *a = *b;
    *b = t;
    if (!swap_pos) {
        GivePlace(a, pa);
        GivePlace(b, pb);
    }
    return 1;
}

// Suit and rank decide; cards from different decks count as the same.
char CardsAreCardsTheSame(Card* a, Card* b)
{
    if (!a || !b) return InvalidParameters(__PRETTY_FUNCTION__);
    return a->suit == b->suit && a->rank == b->rank;
}

char CardsSetCardTiny(CardTiny* tiny, CardsSuit suit, CardsRank rank, char deck)
{
    if (!tiny) return InvalidParameters(__PRETTY_FUNCTION__);
    tiny->suit = (EngInt8)suit;
    tiny->rank = (EngInt8)rank;
    tiny->deck = (EngUInt8)deck;
    return 1;
}

char CardsSetCardTinyFromCard(CardTiny* tiny, Card* card)
{
    if (!tiny || !card) return InvalidParameters(__PRETTY_FUNCTION__);
    return card->FillCardTiny(tiny);
}

char CardsCopyCardTiny(CardTiny* dst, CardTiny* src)
{
    if (!dst || !src) return InvalidParameters(__PRETTY_FUNCTION__);
    *dst = *src;
    return 1;
}

char CardsSwapCardsTiny(CardTiny* a, CardTiny* b)
{
    if (!a || !b) return InvalidParameters(__PRETTY_FUNCTION__);
    CardTiny t = *a;
    *a = *b;
    *b = t;
    return 1;
}

// Copies the last card of one pile into the first unused slot of the other, then corrects both
// counts. The checks come before the first write, so a refused move leaves both piles as they
// were.
char CardsMoveCardFromEndOfGroupToEndOfGroup(CardGroup* to, CardGroup* from, char keep_pos)
{
    if (!to || !from || !to->AreCardsAllocated() || !from->AreCardsAllocated())
        return InvalidParameters(__PRETTY_FUNCTION__);
    if (to->num_cards >= to->max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards in \"to\" group");
        return 0;
    }
    if (from->num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards in \"from\" group");
        return 0;
    }
    // With keep_pos the card brings its place along; otherwise it takes the one already held by
    // the receiving slot.
    CardsCopyCard(&to->cards[to->num_cards], &from->cards[from->num_cards - 1], keep_pos, 0);
    // The count changes before UpdateVars, which works out the stack height from it.
    to->num_cards++;
    to->UpdateVars(1);
    from->num_cards--;
    from->UpdateVars(1);
    return 1;
}
