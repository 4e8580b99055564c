// Card numbers and the short and saved forms of a card.
#include <cstring>

#include "Cards/Card.h"
#include "Cards/CardsBytes.h"
#include "Engine/EngDebug.h"

// Converts a card's identity to and from a single number and packs cards into short or saved
// forms. Each suit takes a block of 14 numbers whose first is unused, and both ace ranks share one
// number. The saved form is a fixed byte layout that FillCompactCard writes and
// SetupFromCompactCard reads with the same offsets. Readers pass suit and rank through
// SetSuitAndRank, so the texture number is derived again. Owner, holder and matrix are not stored;
// loading rebuilds the matrix last.
EngInt16 CardsGetNumberFromSuitAndRank(CardsSuit suit, CardsRank rank)
{
    if (suit < 0 || suit > 3 || rank < 1 || rank > 14) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid suit/rank [%d/%d]", (int)suit, (int)rank);
        return -1;
    }
    // An ace of rank 14 folds to 1, so suit 0 with rank 14 gives 1, the same as rank 1.
    int r = rank == 14 ? 1 : (int)rank;
    // Suit 2 with rank 12 gives 2 * 14 + 12 = 40; the largest result is 3 * 14 + 13 = 55.
    return (EngInt16)(suit * 14 + r);
}

// Reverses the numbering: 40 gives suit 2 and rank 12. An ace comes back as rank 1 even if it went
// in as 14. Either output pointer may be null.
char CardsGetSuitAndRankFromNumber(int n, CardsSuit* suit, CardsRank* rank)
{
    if (n < 0 || n >= CARDS_NUM_CARD_NUMBERS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid render num %d]", n);
        return 0;
    }
    // Multiples of 14 are the unused first number of a suit's block. They fail without a log entry
    // and leave the outputs untouched.
    if (n % 14 == 0) return 0;
    if (suit) *suit = (CardsSuit)(n / 14);
    if (rank) *rank = (CardsRank)(n % 14);
    return 1;
}

namespace {

// Offsets inside the 116-byte saved card.
enum {
    // Writer and reader share these offsets, so moving one changes the saved format. Vectors take
    // 12 bytes, as from 8 to 20, and the last field ends at 112 + 4 = 116.
    CC_SUIT = 0, CC_RANK = 1, CC_DECK = 2, CC_FACE_UP = 3, CC_TWO_SIDED = 4,
    CC_ORIG_POS = 8, CC_POS = 20, CC_EASED_FROM = 32, CC_ORIG_ROT = 44, CC_ROT = 56,
    CC_HAS_SCALE = 68, CC_SCALE = 72, CC_X_GAP = 84, CC_Y_GAP = 88, CC_EXTRA_X = 92, CC_EXTRA_Y = 96,
    CC_TEXTURE = 100, CC_MOVING_OUT = 102, CC_SELECTED = 103, CC_SPARE_FLAG = 104, CC_SPARE0 = 108,
    CC_SPARE1 = 112,
};

void PutVec(EngUInt8* b, int at, const Vector3d& v)
{
    CardsBytesPutF32(b, at, v.x);
    CardsBytesPutF32(b, at + 4, v.y);
    CardsBytesPutF32(b, at + 8, v.z);
}

void GetVec(const EngUInt8* b, int at, Vector3d* v)
{
    v->x = CardsBytesGetF32(b, at);
    v->y = CardsBytesGetF32(b, at + 4);
    v->z = CardsBytesGetF32(b, at + 8);
}

}  // namespace

char Card::FillCompactCard(CardCompact* out) const
{
    if (!out) return 0;
    EngUInt8* b = out->bytes;
    // Clears the gaps at bytes 5 to 7, 69 to 71 and 105 to 107, which no field writes, so their
    // content is predictable.
    std::memset(b, 0, sizeof(out->bytes));
    CardsBytesPutU8(b, CC_SUIT, (EngUInt8)(EngInt8)suit);
    CardsBytesPutU8(b, CC_RANK, (EngUInt8)(EngInt8)rank);
    CardsBytesPutU8(b, CC_DECK, deck);
    CardsBytesPutU8(b, CC_FACE_UP, face_up);
    CardsBytesPutU8(b, CC_TWO_SIDED, two_sided);
    PutVec(b, CC_ORIG_POS, orig_pos);
    PutVec(b, CC_POS, pos);
    PutVec(b, CC_EASED_FROM, eased_from_pos);
    PutVec(b, CC_ORIG_ROT, orig_rot);
    PutVec(b, CC_ROT, rot);
    CardsBytesPutU8(b, CC_HAS_SCALE, has_scale);
    PutVec(b, CC_SCALE, scale);
    CardsBytesPutF32(b, CC_X_GAP, x_gap_mult);
    CardsBytesPutF32(b, CC_Y_GAP, y_gap_mult);
    CardsBytesPutF32(b, CC_EXTRA_X, extra_spacing_x);
    CardsBytesPutF32(b, CC_EXTRA_Y, extra_spacing_y);
    CardsBytesPutI16(b, CC_TEXTURE, texture_num);
    CardsBytesPutU8(b, CC_MOVING_OUT, moving_out);
    CardsBytesPutU8(b, CC_SELECTED, selected);
    CardsBytesPutU8(b, CC_SPARE_FLAG, spare_flag);
    CardsBytesPutU32(b, CC_SPARE0, spare[0]);
    CardsBytesPutU32(b, CC_SPARE1, spare[1]);
    return 1;
}

char Card::SetupFromCompactCard(const CardCompact* in)
{
    if (!in) return 0;
    const EngUInt8* b = in->bytes;
    // The cast through EngInt8 brings the sign back: byte 255 reads as -1. Taken as 255 it would
    // pass SetSuitAndRank's lower bound and be stored as a suit.
    SetSuitAndRank((int)(EngInt8)CardsBytesGetU8(b, CC_SUIT), (int)(EngInt8)CardsBytesGetU8(b, CC_RANK));
    deck = CardsBytesGetU8(b, CC_DECK);
    face_up = CardsBytesGetU8(b, CC_FACE_UP);
    two_sided = CardsBytesGetU8(b, CC_TWO_SIDED);
    GetVec(b, CC_ORIG_POS, &orig_pos);
    GetVec(b, CC_POS, &pos);
    GetVec(b, CC_EASED_FROM, &eased_from_pos);
    GetVec(b, CC_ORIG_ROT, &orig_rot);
    GetVec(b, CC_ROT, &rot);
    has_scale = CardsBytesGetU8(b, CC_HAS_SCALE);
    GetVec(b, CC_SCALE, &scale);
    x_gap_mult = CardsBytesGetF32(b, CC_X_GAP);
    y_gap_mult = CardsBytesGetF32(b, CC_Y_GAP);
    extra_spacing_x = CardsBytesGetF32(b, CC_EXTRA_X);
    extra_spacing_y = CardsBytesGetF32(b, CC_EXTRA_Y);
    // The face follows from the suit and rank read above; the stored number
    // is never trusted, since it indexes the face textures when drawn.
    InitTextureNumber();
    moving_out = CardsBytesGetU8(b, CC_MOVING_OUT);
    selected = CardsBytesGetU8(b, CC_SELECTED);
    spare_flag = CardsBytesGetU8(b, CC_SPARE_FLAG);
    spare[0] = CardsBytesGetU32(b, CC_SPARE0);
    spare[1] = CardsBytesGetU32(b, CC_SPARE1);
    // Has to follow the reads of pos, rot, has_scale and scale, since the matrix is built from
    // them.
    UpdateMatrix();
    return 1;
}

char Card::FillCardTiny(CardTiny* out) const
{
    if (!out) return 0;
    out->suit = (EngInt8)suit;
    out->rank = (EngInt8)rank;
    out->deck = deck;
    return 1;
}

char Card::FillCardBasic(CardBasic* out) const
{
    if (!out) return 0;
    out->suit = (EngInt8)suit;
    out->rank = (EngInt8)rank;
    return 1;
}

// Changes identity and deck; the face, place and holder stay as they are.
char Card::SetFromCardTiny(const CardTiny* in)
{
    if (!in) return 0;
    SetSuitAndRank((int)in->suit, (int)in->rank);
    deck = in->deck;
    return 1;
}

// The basic form carries no deck, so the card keeps the one it has.
char Card::SetFromCardBasic(const CardBasic* in)
{
    if (!in) return 0;
    SetSuitAndRank((int)in->suit, (int)in->rank);
    return 1;
}
