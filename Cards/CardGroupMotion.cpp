// Dragging a pile, easing its cards back into shape, and the hit tests that
// find the pile area or the card under a point.
#include <cmath>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {
// Lets a pile be dragged while its cards trail behind, and finds the pile or card under a point.
// SetPosLoosely moves the pile but rewrites the card offsets so the cards stay put on the table,
// then turns easing on. TickAlignment computes the proper slots again on each call and lets
// EaseCards go part of the way, until nothing moves and easing goes off. The field eased_from_pos
// is scratch space with two meanings: table coordinates in SetPosLoosely, offsets from the pile
// during a tick.
const float kSwingRest = 0.0001f;  // radians
}

void CardGroup::SetPosLoosely(float x, float y, float z)
{
    if (!AreCardsAllocated()) return;
    for (int i = 0; i < num_cards; i++) {
        Card* c = &cards[i];
        c->eased_from_pos.x = pos.x + c->pos.x;
        c->eased_from_pos.y = pos.y + c->pos.y;
        c->eased_from_pos.z = pos.z + c->pos.z;
    }
    float d = x - pos.x;
    if (align == CARDS_ALIGN_VERT_FROM_TOP && d != 0) {
        // Moving right swings the pile to a negative angle and moving left to a positive one. A
        // swing left over from the opposite direction is dropped, so the new one starts from 0.
        if ((d < 0 && angle < 0) || (d > 0 && angle > 0)) angle = 0;
        // The square root tames big jumps: a move of 4 counts as 2, and one of 100 as 10. The
        // frame value is used as a time step, as in TickAlignment.
        float s = std::sqrt(std::fabs(d)) * (d < 0 ? -1.0f : 1.0f);
        angle += s * -1.5707964f * 0.5f * eng_main_frames_per_second;
        if (angle < -1) angle = -1;
        if (angle > 1) angle = 1;
    }
    pos.x = x;
    pos.y = y;
    pos.z = z;
    for (int i = 0; i < num_cards; i++) {
        Card* c = &cards[i];
        // Subtracting the new position cancels the move: a card at offset 1 in a pile going from 0
        // to 5 gets offset -4 and still lies at 1.
        c->pos.x = c->eased_from_pos.x - x;
        c->pos.y = c->eased_from_pos.y - y;
        c->pos.z = c->eased_from_pos.z - z;
        c->UpdateMatrix();
    }
    UpdateMatrix();
    easing = 1;
}

// One easing step. Each card keeps its offset to the card below it and moves
// a share of the way to its slot; the share is capped at the whole way so a
// long frame lands the cards instead of throwing them past their slots.
void CardGroup::EaseCards(float dt, char* moved)
{
    // On entry pos holds the target slot and eased_from_pos the place shown last; on exit pos
    // holds the new place to show. The loop must run upwards, because each card reads the already
    // eased position of the one below.
    for (int i = 0; i < num_cards; i++) {
        Card* c = &cards[i];
        const Vector3d e = c->eased_from_pos;
        float bx = e.x, by = e.y;
        if (i > 0) {
            bx = e.x - cards[i - 1].eased_from_pos.x + cards[i - 1].pos.x;
            by = e.y - cards[i - 1].eased_from_pos.y + cards[i - 1].pos.y;
        }
        float dx = c->pos.x - bx, dy = c->pos.y - by;
        // A card this close keeps its last place and does not count as moving, which is what lets
        // the easing end.
        if (std::fabs(dx) < 0.01f && std::fabs(dy) < 0.01f) {
            c->pos.x = e.x;
            c->pos.y = e.y;
        } else {
            // Cards nearer the start of the pile get a larger share, and part-filled piles a
            // larger one overall. With capacity 10 and 5 cards, the second card gets (0.9 * 0.8 +
            // 0.15) * 2 = 1.74; at a step of 1/60 that is 0.87 of the way.
            float f = ((float)(max_cards - i) / max_cards * 0.8f + 0.15f) * ((float)max_cards / num_cards);
            if (i == 0) f *= 0.7f;
            if (i == num_cards - 1) f *= 1.1f;
            float k = f * dt * 30;
            if (k > 1) k = 1;
            c->pos.x = e.x + dx * k;
            c->pos.y = e.y + dy * k;
            *moved = 1;
        }
        c->UpdateMatrix();
    }
}

void CardGroup::TickAlignment()
{
    if (!set_up || !easing || num_cards < 1 || max_cards < 1 || !cards) return;
    // Stacked piles skip the easing and go straight to their slots.
    if (align == CARDS_ALIGN_NONE || align == CARDS_ALIGN_STACKED) {
        UpdateAlignment(0, 0, 0, 0, 0);
        easing = 0;
        return;
    }
    float dt = eng_main_frames_per_second;
    // Must come before UpdateAlignment, which overwrites pos with the target slots.
    for (int i = 0; i < num_cards; i++) cards[i].eased_from_pos = cards[i].pos;
    UpdateAlignment(0, 0, 0, 0, 0);
    char moved = 0;
    EaseCards(dt, &moved);
    if (align == CARDS_ALIGN_VERT_FROM_TOP && angle != 0) {
        // The swing decays towards 0; an invisible remainder is dropped, as
        // the decay alone would only creep into the smallest floats and keep
        // the pile easing for ever.
        float next = angle - 6 * angle * dt;
        // The sign test catches long frames: with a step above 1/6 the decay would overshoot to
        // the other side, so the swing ends at 0 instead.
        angle = (next > 0) == (angle > 0) && std::fabs(next) >= kSwingRest ? next : 0;
        if (angle != 0) moved = 1;
        UpdateMatrix();
    }
    if (!moved) easing = 0;
}

// On a hit the outputs get the pile's position, except along the direction of a run, where fx or
// fy is passed through. On a miss they are not written, and either may be null.
char CardGroup::IsScreenPointInsideGroupArea(float x, float y, float fx, float fy, float* out_x,
                                             float* out_y) const
{
    if (!owner) {
        DebugAssertAlt(0, __PRETTY_FUNCTION__, "No cards_p");
        return 0;
    }
    if (!set_up || !cards) return 0;
    float px = pos.x, py = pos.y, hw = owner->half_w, hh = owner->half_h;
    float ox = px, oy = py;
    char inside = 0;
    switch (align) {
    case CARDS_ALIGN_STACKED:
        inside = px - hw <= x && x < px + hw && py - hh < y && y <= py + hh;
        break;
    case CARDS_ALIGN_VERT_FROM_TOP:
        inside = px - hw <= x && x < px + hw && y <= py + hh && (!bottom_limit_set || y > bottom_limit + hh);
        oy = fy;
        break;
    case CARDS_ALIGN_HORZ_FROM_LEFT:
        inside = py - hh <= y && y < py + hh && x >= px - hw && (!right_limit_set || x < right_limit - hw);
        ox = fx;
        break;
    case CARDS_ALIGN_HORZ_CENTRED:
        // The card count is tested before the first and last cards are read, so an empty centred
        // row is never hit.
        inside = py - hh <= y && y < py + hh && num_cards > 0 && px + cards[0].pos.x - hw <= x &&
                 x <= px + cards[num_cards - 1].pos.x + hw;
        ox = fx;
        break;
    case CARDS_ALIGN_HORZ_FROM_RIGHT:
    case CARDS_ALIGN_HAND_FAN:
    case CARDS_ALIGN_HAND_FAN_MIRRORED:
    case CARDS_ALIGN_VERT_8:
    case CARDS_ALIGN_VERT_9:
        DebugErrorAlt(__PRETTY_FUNCTION__, "Group alignment %d not implemented yet", (int)align);
        return 0;
    default:
        return 0;
    }
    if (!inside) return 0;
    if (out_x) *out_x = ox;
    if (out_y) *out_y = oy;
    return 1;
}

int CardGroup::GetCardNumberThatPointIsInside(float x, float y) const
{
    if (!set_up || num_cards < 1 || !cards) return -1;
    // The search goes from the last card down, so where cards overlap the upper one wins. In a
    // stack only the top card can be hit.
    int lowest = align == CARDS_ALIGN_STACKED ? num_cards - 1 : 0;
    for (int i = num_cards - 1; i >= lowest; i--)
        if (cards[i].IsPointInside(x, y)) return i;
    return -1;
}

int CardGroup::GetCardNumberThatCursorIsInside(int x, int y) const
{
    if (!set_up || num_cards < 1 || !cards) return -1;
    int lowest = align == CARDS_ALIGN_STACKED ? num_cards - 1 : 0;
    for (int i = num_cards - 1; i >= lowest; i--)
        if (cards[i].IsCursorInside(x, y)) return i;
    return -1;
}

// The caller gives the count, so a height can be asked for a pile size other than the current one.
// Five cards of thickness 0.02 on a base of 1 give 1.08, the height of the top card's slot.
float CardGroup::GetTopCardHeight(float base, short n) const
{
    if (n < 2 || !cards || !owner) return base;
    return (n - 1) * owner->card_thickness + base;
}

// Card offsets are relative to the pile, so its position is added; an empty pile answers with its
// own position.
float CardGroup::GetTopCardXPos() const
{
    if (num_cards < 1 || !cards) return pos.x;
    return cards[num_cards - 1].pos.x + pos.x;
}

float CardGroup::GetTopCardYPos() const
{
    if (num_cards < 1 || !cards) return pos.y;
    return cards[num_cards - 1].pos.y + pos.y;
}
