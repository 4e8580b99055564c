// The card record: identity, position and matrix, hit tests and short forms.
#include "Cards/Card.h"

#include <cmath>
#include <cstring>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Engine/EngString.h"

namespace {

// Writes all three components through the pointer, which must not be null.
void SetVec(Vector3d* v, float x, float y, float z)
{
    v->x = x;
    v->y = y;
    v->z = z;
}

EngInt16 TextureNumberFor(CardsSuit suit, CardsRank rank)
{
    // A rank below 1 gives -1 with no log entry, while CardsGetNumberFromSuitAndRank would report
    // the same rank as an error.
    if (rank < 1) return -1;
    return CardsGetNumberFromSuitAndRank(suit, rank);
}

}  // namespace

// Reset leaves owner and actual_pos alone, so the constructors set both themselves.
Card::Card(Cards* owner_p) : owner(owner_p)
{
    matrix.SetIdentityMatrix();
    SetVec(&actual_pos, 0, 0, 0);
    Reset();
}

Card::Card(Cards* owner_p, char face, CardsSuit s, CardsRank r, unsigned char deck_num) : owner(owner_p)
{
    matrix.SetIdentityMatrix();
    SetVec(&actual_pos, 0, 0, 0);
    Reset();
    // Init does not touch the holder, the scale, two_sided or the selection flag, so Reset has to
    // run first.
    Init(owner_p, face, s, r, deck_num, 0, 0, 0);
}

// Returns the card to a blank, unturned state at the origin but keeps its owner. The jitter
// multipliers become 0, which stands for off.
void Card::Reset()
{
    EngSafeStrcpy(display_string, "??", sizeof(display_string));
    holder = nullptr;
    suit = CARDS_SUIT_NONE;
    rank = CARDS_RANK_NONE;
    deck = 0;
    face_up = 0;
    two_sided = 0;
    SetVec(&orig_pos, 0, 0, 0);
    SetVec(&pos, 0, 0, 0);
    SetVec(&eased_from_pos, 0, 0, 0);
    SetVec(&orig_rot, 0, 0, 0);
    SetVec(&rot, 0, 0, 0);
    SetVec(&scale, 1, 1, 1);
    has_scale = 0;
    x_gap_mult = y_gap_mult = 0;
    extra_spacing_x = extra_spacing_y = 0;
    texture_num = -1;
    moving_out = selected = spare_flag = 0;
    spare[0] = spare[1] = 0;
    UpdateMatrix();
}

// Sets identity and resting place together. The owner is assigned before InitRandomAligments runs,
// because the jitter settings are read from it.
char Card::Init(Cards* owner_p, char face, CardsSuit s, CardsRank r, unsigned char deck_num, float x, float y,
                float z)
{
    owner = owner_p;
    suit = s;
    rank = r;
    face_up = (EngUInt8)face;
    deck = deck_num;
    InitTextureNumber();
    SetVec(&orig_pos, x, y, z);
    SetVec(&pos, x, y, z);
    SetVec(&orig_rot, 0, 0, 0);
    SetVec(&rot, 0, 0, 0);
    x_gap_mult = y_gap_mult = 0;
    extra_spacing_x = extra_spacing_y = 0;
    spare_flag = 0;
    InitRandomAligments();
    UpdateMatrix();
    return 1;
}

// A negative suit or a rank below 1 leaves the old value in place, so (-1, 5) changes just the
// rank. The texture number is then worked out from the resulting pair.
char Card::SetSuitAndRank(CardsSuit s, CardsRank r)
{
    if (s >= 0) suit = s;
    if (r >= 1) rank = r;
    InitTextureNumber();
    return 1;
}

char Card::SetSuitAndRank(int s, int r) { return SetSuitAndRank((CardsSuit)s, (CardsRank)r); }

void Card::InitTextureNumber() { texture_num = TextureNumberFor(suit, rank); }

char Card::Is(CardsSuit s, CardsRank r) const { return suit == s && rank == r; }

char Card::Is(CardsSuit s, CardsRank r, unsigned char deck_num) const
{
    return suit == s && rank == r && deck == deck_num;
}

char Card::Is(const CardTiny* tiny) const
{
    if (!tiny) return 0;
    return suit == tiny->suit && rank == tiny->rank && deck == tiny->deck;
}

// The deck takes no part here, so both copies of a card in a two-deck pile match.
char Card::Is(const CardBasic* basic) const
{
    if (!basic) return 0;
    return suit == basic->suit && rank == basic->rank;
}

// Both ace ranks, 1 and 14, count as 1; a rank outside 1 to 14 gives 0.
int Card::GetRankValueAces1() const
{
    if (rank == 1 || rank == 14) return 1;
    if (rank >= 2 && rank <= 13) return rank;
    return 0;
}

int Card::GetRankValueAces1Courts10() const
{
    // A queen, rank 12, is cut to 10, while an ace of rank 14 has already become 1.
    int v = GetRankValueAces1();
    return v > 10 ? 10 : v;
}

// Rebuilds the text in the card's own buffer and returns that buffer, so the pointer lasts as long
// as the card. Rank 12 with suit 1 gives "Qs"; rank 1 shows as 'a' and rank 14 as 'A'.
char* Card::GetDisplayString()
{
    static const char rank_chars[] = "?a23456789TJQKA";
    static const char suit_chars[] = "hsdc";
    char r = '?';
    if (rank == -1)
        r = '-';
    else if (rank >= 1 && rank <= 14)
        r = rank_chars[rank];
    char s = '?';
    if (suit == -1)
        s = '-';
    else if (suit >= 0 && suit <= 3)
        s = suit_chars[suit];
    display_string[0] = r;
    display_string[1] = s;
    display_string[2] = 0;
    return display_string;
}

void Card::GetPos(Vector3d* out) const
{
    if (out) *out = pos;
}

void Card::GetRot(Vector3d* out) const
{
    if (out) *out = rot;
}

void Card::SetPos(const Vector3d* p)
{
    if (!p) return;
    pos = *p;
    UpdateMatrix();
}

void Card::SetRot(const Vector3d* r)
{
    if (!r) return;
    rot = *r;
    UpdateMatrix();
}

// Unlike SetPos and SetRot, a null argument here means zero and not "leave alone". Scaling is
// switched off as well.
void Card::SetPosAndRot(const Vector3d* p, const Vector3d* r)
{
    if (p) pos = *p; else SetVec(&pos, 0, 0, 0);
    if (r) rot = *r; else SetVec(&rot, 0, 0, 0);
    has_scale = 0;
    UpdateMatrix();
}

void Card::SetPosRotAndScale(const Vector3d* p, const Vector3d* r, const Vector3d* s)
{
    if (p) pos = *p; else SetVec(&pos, 0, 0, 0);
    if (r) rot = *r; else SetVec(&rot, 0, 0, 0);
    // An exact unit scale counts as no scale, which spares UpdateMatrix a multiplication.
    if (!s || (s->x == 1.0f && s->y == 1.0f && s->z == 1.0f)) {
        SetVec(&scale, 1, 1, 1);
        has_scale = 0;
    } else {
        scale = *s;
        has_scale = 1;
    }
    UpdateMatrix();
}

void Card::SetOrigPos(float x, float y, float z, char keep_offset, char call_adjustments)
{
    // The offset has to be taken before orig_pos is overwritten. With orig x 10, pos x 12 and a
    // new x of 20, keep_offset gives 22; without it pos becomes 20.
    Vector3d offset = {pos.x - orig_pos.x, pos.y - orig_pos.y, pos.z - orig_pos.z};
    SetVec(&orig_pos, x, y, z);
    if (keep_offset)
        SetVec(&pos, x + offset.x, y + offset.y, z + offset.z);
    else
        SetVec(&pos, x, y, z);
    UpdateMatrix();
    if (call_adjustments) CallUpdateAdjustmentsCB();
}

// Refreshes actual_pos and returns its address. The value is a snapshot that does not follow later
// moves until the next call.
Vector3d* Card::GetActualPos()
{
    GetActualPos(&actual_pos);
    return &actual_pos;
}

void Card::GetActualPos(Vector3d* out) const
{
    if (!out) return;
    *out = pos;
    // A card's pos is relative to its holder, so the holder's pos is added; a loose card's pos is
    // used as it is.
    if (holder) {
        out->x += holder->pos.x;
        out->y += holder->pos.y;
        out->z += holder->pos.z;
    }
}

void Card::SetExtraSpacingWithinGroup(float x, float y)
{
    extra_spacing_x = x;
    extra_spacing_y = y;
}

// World matrix = T x Rx x Rz x Ry x S: the scale acts on the card first.
void Card::UpdateMatrix()
{
    EngMatrix m;
    matrix.SetTranslateMatrix(pos.x, pos.y, pos.z);
    // Zero angles are skipped, since their matrix would be the identity.
    if (rot.x != 0) {
        m.SetRotateXMatrix(rot.x);
        matrix.PreMultiplyByMatrix(&m);
    }
    if (rot.z != 0) {
        m.SetRotateZMatrix(rot.z);
        matrix.PreMultiplyByMatrix(&m);
    }
    if (rot.y != 0) {
        m.SetRotateYMatrix(rot.y);
        matrix.PreMultiplyByMatrix(&m);
    }
    // Slots zeroed by SetMaxCards have a scale of 0 with has_scale off, so without this test they
    // would collapse to a point.
    if (has_scale) {
        m.SetScaleMatrix(scale.x, scale.y, scale.z);
        matrix.PreMultiplyByMatrix(&m);
    }
}

void Card::CallUpdateAdjustmentsCB()
{
    if (owner && owner->card_adjust_cb) owner->card_adjust_cb(this, owner->card_adjust_data);
}

// Jitter multipliers come from the system generator, never from the deal's.
void Card::InitRandomAligments()
{
    x_gap_mult = 0;
    y_gap_mult = 0;
    // The settings live in the owner, so a card without one keeps both multipliers at 0, meaning
    // off.
    if (!owner) return;
    float* mults[2] = {&x_gap_mult, &y_gap_mult};
    const char on[2] = {(char)owner->random_x_gap_on, (char)owner->random_y_gap_on};
    const float strength[2] = {owner->random_x_gap, owner->random_y_gap};
    for (int axis = 0; axis < 2; axis++) {
        // A strength of 1 or more is refused because the multiplier could reach 0 and have no
        // reciprocal.
        if (!on[axis] || !(strength[axis] > 0 && strength[axis] < 1)) continue;
        // With strength 0.2 a draw of 0.2 gives 0.8, and the reciprocal taken below would turn
        // that into 1.25, so gaps can shrink or grow.
        float m = 1.0f - EngMiscRandRangeFloat(0, strength[axis], 0);
        if (EngMiscRandChance(1)) m = 1.0f / m;
        *mults[axis] = m;
    }
}

char Card::IsPointInside(float x, float y) const
{
    if (!owner) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards class");
        return 0;
    }
    float cx = pos.x + (holder ? holder->pos.x : 0);
    float cy = pos.y + (holder ? holder->pos.y : 0);
    float hw = owner->half_w, hh = owner->half_h;
    // The lower edges count as inside and the upper ones do not, so cards that share an edge are
    // not both hit. With cx 10 and hw 2, x 8 is inside and 12 is outside.
    if (rot.z == 0) return x >= cx - hw && x < cx + hw && y >= cy - hh && y < cy + hh;

    // The corners lie at distance r from the centre, at angle a on either side of the width axis.
    // Half sizes 3 and 4 give r = 5. Three corners are enough: a, and its two neighbours b and d.
    float r = std::sqrt(hw * hw + hh * hh);
    float a = hw == 0 ? 0.0f : std::atan(hh / hw);
    float ax = cx + r * std::cos(rot.z + a), ay = cy + r * std::sin(rot.z + a);
    float bx = cx + r * std::cos(rot.z - a), by = cy + r * std::sin(rot.z - a);
    float dx = cx - r * std::cos(rot.z - a), dy = cy - r * std::sin(rot.z - a);
    float abx = bx - ax, aby = by - ay, adx = dx - ax, ady = dy - ay;
    float px = x - ax, py = y - ay;
    // Projects the point on the two edges that leave corner a and compares with their squared
    // lengths, so no root is needed. For unturned half sizes 3 and 4 the centre gives 32 of 64 and
    // 18 of 36.
    float pab = px * abx + py * aby, pad = px * adx + py * ady;
    return pab >= 0 && pab <= abx * abx + aby * aby && pad >= 0 && pad <= adx * adx + ady * ady;
}

char Card::IsCursorInside(int x, int y) const
{
    if (!owner) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards class");
        return 0;
    }
    // The cursor is projected at the card's own height, so the holder's z is added. Its x and y
    // are left to IsPointInside, which adds them itself.
    float z = pos.z;
    if (holder) {
        if (holder->set_up)
            z += holder->pos.z;
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "Parent Not Ok");
    }
    float tx = 0, ty = 0;
    if (!owner->Get3dPointUnderCursor(x, y, z, &tx, &ty)) return 0;
    return IsPointInside(tx, ty);
}

