// Pile layouts: where each slot lies for every layout kind, and the squeeze
// that keeps long piles on the table.
#include <algorithm>
#include <cmath>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"

namespace {
// Works out where the slots of a pile lie, as offsets from the pile's own position.
// UpdateAlignment settles the two gaps, hands over to the layout for the pile's kind, then
// refreshes the slot matrices. The straight runs finish with a squeeze that shrinks their offsets
// when the last card would pass a limit. Layouts cover the full capacity, so empty slots have a
// place too, while the squeeze measures only the cards present. RefreshAlignment is the guarded
// way in, and UpdateAligmentAndSetOrigPosAndRots also stores the result as the cards' original
// places.
const float kDegToRad = 0.017453292f;
}

// Settles one gap from its relative and absolute parameters. Returns 0 for
// conflicting parameters; sets use_defaults when neither is given and the
// pile's defaults should take over the whole call.
char CardGroup::SettleGap(float rel, float abs_gap, float* gap, char* use_defaults) const
{
    if (rel > 0 && abs_gap > 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Specify only one gap parameter");
        return 0;
    }
    // A relative gap is a share of the card's height for downward piles and of its width for
    // sideways ones: 0.25 with a card 8 high gives 2. Other kinds ignore it. With no parameter and
    // no defaults, the gap keeps its earlier value.
    if (rel > 0) {
        if (align == CARDS_ALIGN_VERT_FROM_TOP)
            *gap = rel * owner->card_h;
        else if (align == 3 || align == 4 || align == 5 || align == 10)
            *gap = rel * owner->card_w;
    } else if (abs_gap > 0) {
        *gap = abs_gap;
    } else if (default_face_up_gap > 0 && default_face_down_gap > 0) {
        *use_defaults = 1;
    }
    return 1;
}

// g1 and g2 are the relative and absolute face-up gap, g3 and g4 the same for face-down. At most
// one of each pair may be positive.
char CardGroup::UpdateAlignment(short spacing, float g1, float g2, float g3, float g4)
{
    if (!owner) {
        DebugAssertAlt(0, __PRETTY_FUNCTION__, "No cards_p");
        return 0;
    }
    if (!set_up || !AreCardsAllocated()) return 0;
    char use_defaults = 0;
    if (!SettleGap(g1, g2, &face_up_gap, &use_defaults)) return 0;
    // The defaults go in as relative gaps and replace both gaps, even if the caller gave the other
    // one. Both are positive here, so the inner call cannot ask for defaults again and the
    // recursion stops after one level.
    if (use_defaults) return UpdateAlignment(spacing, default_face_up_gap, 0, default_face_down_gap, 0);
    if (!SettleGap(g3, g4, &face_down_gap, &use_defaults)) return 0;
    if (use_defaults) return UpdateAlignment(spacing, default_face_up_gap, 0, default_face_down_gap, 0);
    // Zero or less keeps the spacing count of an earlier call, which is how the easing code can
    // pass 0.
    if (spacing > 0) spacing_count = spacing;

    switch (align) {
    case CARDS_ALIGN_STACKED:
        LayoutStacked();
        break;
    case CARDS_ALIGN_VERT_FROM_TOP:
    case CARDS_ALIGN_HORZ_FROM_LEFT:
    case CARDS_ALIGN_HORZ_FROM_RIGHT:
        LayoutRunning((char)align);
        break;
    case CARDS_ALIGN_HORZ_CENTRED:
        if (!LayoutCentred()) return 0;
        break;
    case CARDS_ALIGN_HAND_FAN:
    case CARDS_ALIGN_HAND_FAN_MIRRORED:
        if (!LayoutHandFan(align == CARDS_ALIGN_HAND_FAN_MIRRORED)) return 0;
        break;
    case CARDS_ALIGN_SPREAD_FAN:
        if (!SetupHorzSpreadFanAlignment()) return 0;
        break;
    default:
        return 0;
    }
    // The matrices wait until here because a squeeze may still change the offsets.
    for (int i = 0; i < max_cards; i++) cards[i].UpdateMatrix();
    return 1;
}

void CardGroup::LayoutStacked()
{
    for (int i = 0; i < max_cards; i++) {
        cards[i].pos.x = 0;
        cards[i].pos.y = 0;
        cards[i].pos.z = i * owner->card_thickness;
    }
}

// Downward, rightward and leftward runs: each card's gap depends on its face
// and its own jitter multiplier.
void CardGroup::LayoutRunning(char kind)
{
    // The offset grows after a card is placed, so a card's own face sets the distance to the next
    // one. With gaps of 1 face-down and 3 face-up, two face-down cards and two face-up ones lie at
    // 0, -1, -2 and -5 in a downward pile.
    float run = 0;
    for (int i = 0; i < max_cards; i++) {
        Card* c = &cards[i];
        float gap = c->face_up ? face_up_gap : face_down_gap;
        if (kind == CARDS_ALIGN_VERT_FROM_TOP) {
            c->pos.x = 0;
            c->pos.y = run;
            c->pos.z = 0;
            // A multiplier of 0 means none is set; applying it would put the next card on top of
            // this one.
            if (c->y_gap_mult != 0) gap *= c->y_gap_mult;
            run -= gap;
        } else {
            c->pos.x = run;
            c->pos.y = 0;
            c->pos.z = 0;
            if (c->x_gap_mult != 0) gap *= c->x_gap_mult;
            run += kind == CARDS_ALIGN_HORZ_FROM_LEFT ? gap : -gap;
            if (c->extra_spacing_x != 0) run += c->extra_spacing_x;
        }
    }
    if (kind == CARDS_ALIGN_VERT_FROM_TOP)
        SetupVertFromTopAlignment();
    else if (kind == CARDS_ALIGN_HORZ_FROM_LEFT)
        SetupHorzFromLeftAlignment();
    else
        SetupHorzFromRightAlignment();
}

// Centres the row for spacing_count cards, not for the cards present. With width 2, gap 1 and a
// count of 3, the total is 4 and the slots lie at -1, 0 and 1.
char CardGroup::LayoutCentred()
{
    int n = spacing_count;
    if (n < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards for spacing");
        return 0;
    }
    float w = owner->card_w;
    float total = n <= 1 ? w : (n - 1) * face_up_gap + w;
    for (int i = 0; i < num_cards; i++) total += cards[i].extra_spacing_x;
    float extra = 0;
    for (int i = 0; i < max_cards; i++) {
        // The sum is running, so a card's extra space shifts that card and all those after it.
        extra += cards[i].extra_spacing_x;
        cards[i].pos.x = -total / 2 + w / 2 + i * face_up_gap + extra;
        cards[i].pos.y = 0;
        cards[i].pos.z = 0;
    }
    return 1;
}

char CardGroup::LayoutHandFan(char mirrored)
{
    int n = spacing_count;
    if (n <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards for spacing");
        return 0;
    }
    float w = owner->card_w, h = owner->card_h;
    for (int i = 0; i < max_cards; i++) {
        Card* c = &cards[i];
        // One card needs its own case, as the formula below would divide by (n - 1) / 2 = 0.
        if (n == 1) {
            c->pos.x = c->pos.y = c->pos.z = 0;
            c->rot.x = c->rot.y = c->rot.z = 0;
            continue;
        }
        // Turns slots evenly from one side to the other, wider for bigger hands. For n = 5 the
        // first slot gets 30 degrees, the middle one 0 and the last -30.
        float a = ((i + 0.5f - n / 2.0f) / ((n - 1) / 2.0f)) * n * -6.0f * kDegToRad;
        c->rot.x = c->rot.y = 0;
        c->rot.z = mirrored ? -a : a;
        float sn = std::sin(c->rot.z), cs = std::cos(c->rot.z);
        float dx = w * 0.4f * n * sn;
        float dy = (cs - 1) * h * 0.3f * n;
        // Mirroring has already flipped the sine, so the x sign is flipped back to keep the cards
        // in the same left-to-right order; only the tilt and the arc's y direction are reversed.
        c->pos.x = mirrored ? dx : -dx;
        c->pos.y = mirrored ? -dy : dy;
        c->pos.z = 0;
    }
    return 1;
}

char CardGroup::SetupHorzSpreadFanAlignment()
{
    if (spacing_count < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards for aligning");
        return 0;
    }
    // A spacing count of 0 spreads the fan over the whole capacity.
    int n = spacing_count < 1 ? max_cards : spacing_count;
    float a = fan_factor1;
    float radius = owner->card_h * fan_factor2;
    // The step is 5 degrees times the factor up to 30 cards; beyond that a total of 150 is shared
    // out, so 60 cards get 2.5 each.
    float step = std::min(5.0f * a, 150.0f * a / n);
    for (int i = 0; i < max_cards; i++) {
        Card* c = &cards[i];
        float u = (i - (n - 1) / 2.0f) * step * kDegToRad;
        c->pos.x = 2 * radius * std::sin(u);
        // Taking off 1.5 * radius puts the middle of the arc at y = 0, with the outer cards lower.
        c->pos.y = 1.5f * radius * std::cos(u) - 1.5f * radius;
        c->rot.x = c->rot.y = 0;
        c->rot.z = -u;
        c->two_sided = 0;
    }
    return 1;
}

void CardGroup::ScaleSlotsAxis(int axis, float f)
{
    for (int i = 0; i < max_cards; i++) {
        if (axis == 0)
            cards[i].pos.x *= f;
        else
            cards[i].pos.y *= f;
    }
}

void CardGroup::SetupVertFromTopAlignment()
{
    // The first limit that is set wins: the pile's own height, then the render limit, then the
    // table's end. With none, the flag stays 0 and the hit test treats the pile as unbounded
    // below.
    bottom_limit_set = 0;
    float limit;
    if (max_height != 0)
        limit = pos.y - max_height;
    else if (max_render_y_set)
        limit = max_render_y;
    else if (owner->end_of_table_y_set)
        limit = owner->end_of_table_y;
    else
        return;
    limit += owner->card_h;
    // Stored before the card count is tested, so that short piles also have a limit for the hit
    // test.
    bottom_limit = limit;
    bottom_limit_set = 1;
    if (num_cards < 2) return;
    float last = cards[num_cards - 1].pos.y;
    // With the pile at 10, the last offset at -20 and the limit at -5, the factor is -15 / -20 =
    // 0.75 and the last card lands on -5. The floor of 0.1 keeps the cards apart and in order even
    // if the pile itself starts past the limit.
    if (pos.y + last < limit && last < 0) ScaleSlotsAxis(1, std::max((limit - pos.y) / last, 0.1f));
}

void CardGroup::SetupHorzFromLeftAlignment()
{
    right_limit_set = 0;
    float limit;
    if (max_width != 0)
        limit = pos.x + max_width;
    else if (max_render_x_set)
        limit = max_render_x;
    else if (owner->end_of_table_x_set)
        limit = owner->end_of_table_x;
    else
        return;
    limit -= owner->card_w;
    right_limit = limit;
    right_limit_set = 1;
    if (num_cards < 2) return;
    float last = cards[num_cards - 1].pos.x;
    if (pos.x + last > limit && last > 0) ScaleSlotsAxis(0, std::max((limit - pos.x) / last, 0.1f));
}

// Stores no limit for the hit test, unlike the other two squeezes, so it can leave at once when
// there are fewer than two cards.
void CardGroup::SetupHorzFromRightAlignment()
{
    if (num_cards < 2) return;
    float limit;
    if (max_width != 0)
        limit = pos.x - max_width;
    else if (max_render_x_set)
        limit = max_render_x;
    else if (owner->end_of_table_x_set)
        limit = -owner->end_of_table_x;
    else
        return;
    limit -= owner->card_w;
    float last = cards[num_cards - 1].pos.x;
    if (pos.x + last < limit && last < 0) ScaleSlotsAxis(0, std::max((limit - pos.x) / last, 0.1f));
}

char CardGroup::RefreshAlignment(short spacing, char use_gaps, float g1, float g2, float g3, float g4)
{
    if (!set_up) return 0;
    // An empty pile counts as success, but no layout is run and the gaps and spacing count stay as
    // they were.
    if (num_cards < 1) return 1;
    if (!AreCardsAllocated()) return 0;
    if (use_gaps) return UpdateAlignment(spacing, g1, g2, g3, g4);
    return UpdateAlignment(spacing, 0, 0, 0, 0);
}

void CardGroup::UpdateAligmentAndSetOrigPosAndRots(short spacing)
{
    // A negative spacing stands for the current number of cards.
    RefreshAlignment(spacing < 0 ? num_cards : spacing, 0, 0, 0, 0, 0);
    if (!cards) return;
    for (int i = 0; i < max_cards; i++) {
        cards[i].orig_pos = cards[i].pos;
        cards[i].orig_rot = cards[i].rot;
        if (align != CARDS_ALIGN_STACKED) cards[i].CallUpdateAdjustmentsCB();
    }
}
